// The user's choice of one part database item out of a list, made by the
// sibling module KVZ_ROUTEV.VMX.
#pragma once

#include "kvzroutev/route_entries.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

// The out buffer holds at least this many bytes.
inline constexpr int kDatabaseItemIdSize = kvzroutev::kItemIdSize;

// Loads KVZ_ROUTEV.VMX from the folder of the host module
// (loadSiblingModule) and lets its selectDBItemID choose among the `count`
// ids: owner the main window (slot GetMainWindow), title the module's wide
// string 602, the part database of the first id's profession (slot
// GetDatabase). True with the chosen id in `out`, false when the user
// cancelled. Without the module or its entry the first id is taken (at
// most kDatabaseItemIdSize - 1 characters). The module is freed before the
// answer. False for an empty list or no buffer.
bool selectDatabaseItem(char** ids, int count, char* out, const Export2D* table = findExport2D());

// The same under the name the pipe connection knows it by.
inline bool chooseDatabaseItem(char** ids, int count, char* out,
                               const Export2D* table = findExport2D()) {
  return selectDatabaseItem(ids, count, out, table);
}
