// Shut-down: the host's unload message and exitApp.
#include "dispatch/app/lifecycle.h"
#include "dispatch/app/lifecycle_state.h"
#include "dispatch/app/lifecycle_steps.h"
#include "dispatch/commands/cmd_stack.h"
#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "dispatch/partdb/db_pointer_store.h"
#include "dispatch/paths/path_store.h"
#include "dispatch/roots/data_roots.h"
#include "dispatch/runner/entry_points.h"
#include "platform/mfc.h"
#include "platform/modules.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "services/layers/layer_map_services.h"
#include "services/linetypes/linetype_services.h"
#include "table/export_cast.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {

// The dialog the installation module may still hold open.
void destroyInstallationDialog() {
  HMODULE installation = GetModuleHandleW(u"KVZ_INS.VMX");
  if (!installation) return;
  using destroyProc = void (*)();
  if (auto destroy = vl::exportAs<destroyProc>(GetProcAddress(installation, "DestroyDlg"))) destroy();
}

void releaseCommandTable() {
  cmdStack*& table = appState().commandTable;
  if (!table) return;
  table->unregisterCmds();
  if (registeredCommandTable() == table) {
    setRegisteredCommandTable(nullptr);
    trampolineTarget = nullptr;
  }
  delete table;
  table = nullptr;
}

void deleteMachinePluginFolderValue() {
  if (!loadConfig()) return;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVarlekRegistryKey, 0, KEY_ALL_ACCESS | cfgRegHiveVarlek(),
                    &key) != ERROR_SUCCESS)
    return;
  RegDeleteValueA(key, kPluginFolderValue);
  RegCloseKey(key);
}

}  // namespace

void exitApp() {
  const lifecycleSteps& steps = currentLifecycleSteps();
  destroyInstallationDialog();
  DBPointerStore::releaseDatabases();
  util_removeCommandGroup();
  releaseCommandTable();
  if (steps.destroyLibraryLocks) steps.destroyLibraryLocks();
  deleteMachinePluginFolderValue();
  if (steps.deleteBuilders) steps.deleteBuilders();
  releaseLayerMaps();
  deletePathStore();
  releaseLinetypeLibrary();
  if (steps.freeKeptLayerRecord) steps.freeKeptLayerRecord();
  if (steps.freeKeptVariable) steps.freeKeptVariable();
  if (steps.freeFontListCache) steps.freeFontListCache();
  if (HANDLE& event = appState().runningEvent) {
    CloseHandle(event);
    event = nullptr;
  }
}

void onModuleUnload() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  exitApp();
  if (const auto remove = currentLifecycleSteps().removeEditorReactor) remove();
  logEvent(theEventLog(), 3, 3, 6, 1, "", 0);
  appState().initialised = false;
}
