#include "piping/partdb/route_items.h"

#include <cstring>

#include "piping/partdb/kvz_xdata.h"

int routeItemPrefixMatch(const kvzDatabase::TRouteItem* item) {
  auto* search = item ? static_cast<routeItemSearch*>(item->user) : nullptr;
  if (!search || !search->database)
    return 0;
  if (search->database->GoIndexIDI(item->itemId) != kvzDatabase::Database::eOk)
    return 0;
  kvzDatabase::vlString id;
  if (search->database->GetIndexID(id) != kvzDatabase::Database::eOk)
    return 1;
  if (std::strncmp(id.c_str(), search->prefix, 3) != 0)
    return 1;
  search->result = id.c_str();
  return 0;
}

std::string findRouteItemId(const char* partId, const Export2D* table) {
  if (!partId || !*partId || !table || !table->GetDatabase)
    return {};
  routeItemSearch search;
  search.database = table->GetDatabase(partId[0]);
  if (!search.database)
    return {};
  for (int i = 0; i < 3 && partId[i]; ++i)
    search.prefix[i] = partId[i];
  const unsigned types[] = {unsigned(kKvzTypePipePiece)};
  int result = search.database->EnumRouteItems(nullptr, 0, nullptr, 0, nullptr, 0, types, 1,
                                               routeItemPrefixMatch, &search, false, false);
  if (result != kvzDatabase::Database::eOk && result != kvzDatabase::Database::eStopped)
    return {};
  return search.result;
}
