// The part generator library GUIDE.DLL as its callers see it: the names and
// the call forms of its entries. The library draws a database part from the
// current item of the part database it is given, the part's variant and its
// values, and answers two narrow result-buffer chains: the entities of the
// part's block and the XData of its insert. The chains stay the library's;
// callers keep copies.
//
// The callers load the library by path at run time, bind the entries by
// name and free the library after each use.
#pragma once

#include "platform/win_types.h"

struct resbuf_16;

namespace kvzDatabase {
class Database;
}

namespace guide {

inline constexpr char16_t kModuleName[] = u"GUIDE.DLL";

// The generation without a dialog: database (its current item is the part),
// variant, out geometry, out XData, the property flag bytes and their count,
// the parameter key text ("#A/#B"), the value text ("1/2"), the "_QPROD",
// "_SLOPE" and "_BRANCH" values; texts may be null. 1: both chains set.
using PPGetResbufExProc = int (*)(kvzDatabase::Database* database, int variant,
                                  resbuf_16** geometry, resbuf_16** xdata,
                                  const unsigned char* propertyFlags, int flagCount,
                                  const char* keys, const char* values, const char* qprod,
                                  const char* slope, const char* branch);
// The part dialog: parent window, database, variant, out geometry, out
// XData, the property flag bytes and their count, drawing units per metre,
// two reserved zeros, the current connection counted from 1, the "_QPROD",
// "_BRANCH", "_GROUP" and "_QTYPE" values. 1: confirmed, both chains set;
// 2: cancelled.
using PPDlgProc = int (*)(HWND parent, kvzDatabase::Database* database, int variant,
                          resbuf_16** geometry, resbuf_16** xdata,
                          const unsigned char* propertyFlags, int flagCount, int unitsPerMetre,
                          int reserved1, int reserved2, int connection, const char* qprod,
                          const char* branch, const char* group, const char* qtype);
// Releases the chains of the last answer.
using PPFreeProc = void (*)();
// The values the dialog shows: key, value and flag texts as PPGetResbufEx
// takes them; three nulls clear them.
using SetPPDataProc = void (*)(const char* keys, const char* values, const char* flags);
// The "_QDATE" value of the next call; null clears it.
using SetPP2DateProc = void (*)(const char* date);
// The store the library keeps its last choices in; null ends its use.
using SetPPLastStoreExtProc = void (*)(const char* storeName);

inline constexpr char kPPDlg[] = "PPDlg";
inline constexpr char kPPGetResbufEx[] = "PPGetResbufEx";
inline constexpr char kPPFree[] = "PPFree";
inline constexpr char kSetPPData[] = "SetPPData";
inline constexpr char kSetPP2Date[] = "SetPP2Date";
inline constexpr char kSetPPLastStoreExt[] = "SetPPLastStoreExt";

// What the generation answers.
inline constexpr int kGenerated = 1;
inline constexpr int kCancelled = 2;

}  // namespace guide
