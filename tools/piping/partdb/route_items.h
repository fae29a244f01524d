// The straight pipe of a part's family: the first route item of the pipe
// type (387) in the part database of the part's profession whose item id
// begins with the same three characters as the part's (its family).
#pragma once

#include <string>

#include "kvzdbase/kvz_database.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

// What routeItemPrefixMatch works with: the database it selects items in,
// the family prefix (up to three characters) and the id found.
struct routeItemSearch {
  kvzDatabase::Database* database = nullptr;
  char prefix[4] = {};
  std::string result;
};

// The callback of the route item enumeration; its user pointer is a
// routeItemSearch. Selects the item by its numeric id (0, stop, when that
// fails) and reads its text id: 1 (go on) when the id does not begin with
// the prefix, else the id becomes the result and 0 (stop). 0 without a
// search.
int routeItemPrefixMatch(const kvzDatabase::TRouteItem* item);

// The item id of the first route item of type 387 (in the order of the
// database's enumeration) of the part's family, from the database of the
// id's first character (slot GetDatabase); empty when there is none, when
// the enumeration fails or there is no database. The enumeration leaves the
// items it looked at current in the database.
std::string findRouteItemId(const char* partId, const Export2D* table = findExport2D());

// The same, under the name the connection command knows it by.
inline std::string findStraightPipeId(const char* partId, const Export2D* table = findExport2D()) {
  return findRouteItemId(partId, table);
}
