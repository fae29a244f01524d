// Start-up: the host's initialise message and initApp.
#include <cstdio>
#include <string>

#include "dispatch/app/lifecycle.h"
#include "dispatch/app/lifecycle_state.h"
#include "dispatch/app/lifecycle_steps.h"
#include "dispatch/app/companion_module.h"
#include "dispatch/app/varlek_app.h"
#include "dispatch/commands/cmd_stack.h"
#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "dispatch/paths/path_store.h"
#include "dispatch/roots/data_roots.h"
#include "dispatch/runner/entry_points.h"
#include "dispatch/runner/folders.h"
#include "gcdb/gcads.h"
#include "platform/mfc.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "services/layers/layer_map_services.h"
#include "services/linetypes/linetype_services.h"
#include "report/assert_report.h"
#include "dispatch/wrappers/host_context.h"

namespace {

constexpr std::size_t kFolderUnits = 4096;
constexpr DWORD kOffsetUnits = 128;  // at most 127 characters

lifecycleSteps g_steps;

// The older runtime libraries some sibling modules still want loaded.
constexpr const char16_t* kOlderRuntimes[] = {u"MSVCR70.DLL", u"MSVCP70.DLL", u"MSCVI70.DLL",
                                              u"MFC70.DLL", u"MFC70U.DLL"};

void loadCommandTable() {
  std::u16string path = cfgProfileFolder(1);
  if (path.empty() || (path.back() != u'\\' && path.back() != u'/')) path += u'\\';
  path += u"regCmds.dat";
  auto* table = new cmdStack(pluginInstance());
  appState().commandTable = table;
  table->load(path.c_str());
  setCommandDispatcher(g_steps.dispatcher);
  table->registerCmds();
}

void createRunningInstanceEvent() {
  std::u16string name = runningInstanceEventName(cfgVersion2D(), cfgVersionKvz());
  appState().runningEvent = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
}

// LtExecDir: the folder of the command groups that name none.
void publishExecFolder() {
  WCHAR folder[kFolderUnits] = {0};
  if (!getModuleFolder(nullptr, folder, kFolderUnits)) {
    assertFailed(u"VARLEK2D", __LINE__, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__, u"initApp");
    folder[0] = 0;
  }
  SetEnvironmentVariableW(u"LtExecDir", folder);
}

}  // namespace

lifecycleState& appState() {
  static lifecycleState state;
  return state;
}

void setLifecycleSteps(const lifecycleSteps& steps) { g_steps = steps; }
const lifecycleSteps& currentLifecycleSteps() { return g_steps; }

cmdStack* commandTable() { return appState().commandTable; }
HANDLE runningInstanceEvent() { return appState().runningEvent; }

std::u16string runningInstanceEventName(DWORD version2D, DWORD versionKvz) {
  char name[96];
  std::snprintf(name, sizeof name, "DORORUZA_QMHOUSE_VARLEK_2D_%i_KVZ_%i", int(version2D),
                int(versionKvz));
  return std::u16string(name, name + std::char_traits<char>::length(name));
}

void setBuildingServicesOffset() {
  std::u16string file = cfgProfileFolder(0) + u"\\DAT\\KVZ.INI";
  WCHAR offset[kOffsetUnits] = {0};
  GetPrivateProfileStringW(u"ENVVAR", u"KVZ_OFFSET", u"100.0", offset, kOffsetUnits, file.c_str());
  HostCallGuard guard;
  gcedSetEnv(u"KVZ_OFFSET", offset);
}

void initApp() {
  setupDataRoots();
  if (g_steps.registerBuiltinCommands) g_steps.registerBuiltinCommands();
  for (const char16_t* runtime : kOlderRuntimes) loadCompanionModule(runtime);

  createPathStore();
  addStartupPaths(*thePathStore());
  loadLinetypeLibrary();
  LoadLayerMap(0);

  loadCommandTable();
  setBuildingServicesOffset();
  createRunningInstanceEvent();
  publishExecFolder();
}

void onModuleInit() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  captureHostContext();
  logEvent(theEventLog(), 3, 3, 2, 1, "", 0);
  // The host initialises a loaded plug-in once; a repeated message while it
  // is initialised must not make and register everything a second time.
  if (appState().initialised) return;
  initApp();
  appState().initialised = true;
  if (g_steps.installEditorReactor) g_steps.installEditorReactor();
  if (g_steps.registerLispFunctions) g_steps.registerLispFunctions();
}
