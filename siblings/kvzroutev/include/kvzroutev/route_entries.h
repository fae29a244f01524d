// The sibling module KVZ_ROUTEV.VMX as its callers see it: the name and the
// call form of its entry selectDBItemID, with which the user chooses one
// item of a list of part database items. The callers load the module by
// name and free it after the call.
#pragma once

#include "platform/win_types.h"

namespace kvzDatabase {
class Database;
}

namespace kvzroutev {

inline constexpr char kModuleName[] = "KVZ_ROUTEV.VMX";

// The out buffer of the chosen id holds at least this many bytes.
inline constexpr int kItemIdSize = 256;

// The choice: owner window, title, the part database of the items, the out
// buffer of the chosen id, the list of item ids and its count. True when
// the user chose (the id is in the buffer), false when the user cancelled.
using SelectDBItemIDProc = bool (*)(HWND owner, LPCWSTR title, kvzDatabase::Database* database,
                                    char* out, char** ids, int count);

inline constexpr char kSelectDBItemID[] = "selectDBItemID";

}  // namespace kvzroutev
