// What the hand-over to the external manager takes from the rest of vlcore.
// Each member left unset does the default written beside it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "gcdb/gds.h"
#include "platform/win_types.h"

namespace kvzDatabase {
class Database;
}

// The item array the plumbing-cut module fills: bytes from the part-database
// library's shared allocator, given back to it by the caller.
struct plumbingItems {
  unsigned char* data = nullptr;
  std::size_t count = 0;
};
// The export "Kvz2Manager" of KvzPlumbingCut.VMX; 0 on success.
using kvz2ManagerProc = int (*)(kvzDatabase::Database* database, plumbingItems* items);

// Resource strings.
inline constexpr UINT kStrNoPartDatabase = 32000;
inline constexpr UINT kStrNoItems = 32005;
inline constexpr UINT kStrUnitsQuestion = 32008;

struct managerHooks {
  // The current part database. Default: the dispatcher's.
  std::function<kvzDatabase::Database*()> partDatabase;
  // The drawing units of the command. Default: the dispatcher's cache.
  std::function<int()> drawingUnits;
  // The user's selection into `set` (no prompt, no filter); an ADS code.
  // Default: the host's selection.
  std::function<int(gds_name set)> selectEntities;
  // Loads the set into a new selection buffer (no append). Default:
  // nothing.
  std::function<void(const gds_name set)> loadSelection;
  // KvzPlumbingCut.VMX in the module list, loaded on the first call; null
  // when it cannot be loaded (after the dispatcher's message). Default: the
  // dispatcher's sibling loader, kept in the module list.
  std::function<HMODULE()> plumbingCutModule;
  // A resource string. Default: the plug-in's resource module.
  std::function<std::u16string(UINT id)> loadString;
  // The application caption of the boxes. Default: what the function
  // table's GetCaption answers, "ERROR" without a table or slot.
  std::function<std::u16string()> caption;
  // The folder of the manager program: VL2DDir of HKEY_CURRENT_USER
  // "SOFTWARE\QM House\VARLEK LT". Default: read from the registry.
  std::function<std::u16string()> managerFolder;
  // How long a started manager may take to open its window.
  DWORD startTimeout = 10000;
};

void setManagerHooks(managerHooks hooks);
const managerHooks& theManagerHooks();
