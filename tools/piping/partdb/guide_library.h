// The binding of the part generator library GUIDE.DLL for one generation:
// the module and its five entries. It lives on the stack of one call and
// frees the module at its end.
#pragma once

#include "guide/guide_entries.h"
#include "platform/win_types.h"

struct guideLibrary {
  HMODULE module = nullptr;
  guide::PPDlgProc ppDlg = nullptr;
  guide::PPGetResbufExProc ppGetResbufEx = nullptr;
  guide::PPFreeProc ppFree = nullptr;
  guide::SetPPDataProc setPPData = nullptr;
  guide::SetPP2DateProc setPP2Date = nullptr;

  guideLibrary() = default;
  ~guideLibrary() { unload(); }
  guideLibrary(const guideLibrary&) = delete;
  guideLibrary& operator=(const guideLibrary&) = delete;

  // When no module is held, loads GUIDE.DLL by its full path from the
  // folder of this module's own file (never searched for). True when a
  // module is held.
  bool load();
  // Binds the five entries by name; true only when all are found (the
  // entries found are kept either way).
  bool bind();
  // load, then bind.
  bool open();
  // Forgets the module and the entries (without freeing anything).
  void clear();
  // Frees the module when one is held, then clears the record.
  void unload();

  // PPGetResbufEx of a binding record: its answer, or -1 without the record
  // or the entry.
  static int callGetResbufEx(const guideLibrary* binding, kvzDatabase::Database* database,
                             int variant, resbuf_16** geometry, resbuf_16** xdata,
                             const unsigned char* propertyFlags, int flagCount, const char* keys,
                             const char* values, const char* qprod, const char* slope,
                             const char* branch);
};
