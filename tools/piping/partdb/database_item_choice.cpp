#include "piping/partdb/database_item_choice.h"

#include <cstring>
#include <iterator>

#include "app/sibling_module.h"
#include "platform/mfc.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "table/export2d_calls.h"

namespace {

constexpr UINT kTitleString = 602;

void copyId(char* out, const char* id) {
  std::size_t length = id ? std::strlen(id) : 0;
  if (length > std::size_t(kDatabaseItemIdSize - 1))
    length = kDatabaseItemIdSize - 1;
  if (length)
    std::memcpy(out, id, length);
  out[length] = '\0';
}

}  // namespace

bool selectDatabaseItem(char** ids, int count, char* out, const Export2D* table) {
  if (!ids || count <= 0 || !out)
    return false;
  HMODULE module = loadSiblingModule(kvzroutev::kModuleName);
  FARPROC entry = module ? GetProcAddress(module, kvzroutev::kSelectDBItemID) : nullptr;
  if (!entry) {
    if (module)
      FreeLibrary(module);
    copyId(out, ids[0]);
    return true;
  }
  auto select = reinterpret_cast<kvzroutev::SelectDBItemIDProc>(
      reinterpret_cast<void (*)()>(entry));
  WCHAR title[256] = {};
  LoadStringW(AfxGetResourceHandle(), kTitleString, title, int(std::size(title)));
  kvzDatabase::Database* database =
      ids[0] && table && table->GetDatabase ? table->GetDatabase(ids[0][0]) : nullptr;
  bool chosen = select(export2d::getMainWindow(table), title, database, out, ids, count);
  FreeLibrary(module);
  return chosen;
}
