// What vlcore.irx hands the life cycle and the services before anything
// runs: the dispatcher, the steps of other parts of vlcore, and the hosts
// through which the services reach the configuration, the path store and
// the event log. Static initialisation only stores functions; none of them
// runs, and nothing reads the configuration, before the host loads the
// plug-in.
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/app/companion_module.h"
#include "dispatch/app/lifecycle_steps.h"
#include "dispatch/config/config_access.h"
#include "dispatch/diesel/diesel_compiler_lt.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/dispatcher/vl_command.h"
#include "dispatch/log/log_events.h"
#include "dispatch/paths/path_store.h"
#include "dispatch/remap/remap_keys.h"
#include "dispatch/roots/env_values.h"
#include "text/text_conversion.h"
#include "services/hatch/hatch_patterns.h"
#include "services/layers/layer_map_host.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layers/stored_layer_keys.h"
#include "services/builders/builders.h"
#include "services/builders/list_preparation.h"
#include "services/import/import_engine.h"
#include "dispatch/builtin/builtin_commands.h"
#include "dispatch/builtin/builtin_wiring.h"
#include "dispatch/lisp/lisp_functions.h"
#include "dispatch/manager/manager_hooks.h"
#include "dispatch/menus/first_run.h"
#include "dispatch/menus/menu_loading.h"
#include "dispatch/partdb/partdb_hooks.h"
#include "dispatch/remap/table_calls.h"
#include "dispatch/runner/error_box.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/resource_text.h"
#include "gced/gced.h"
#include "platform/ui.h"
#include "services/exports/small_exports.h"
#include "dispatch/selection/selection_wrappers.h"
#include "services/selection/buffer_load.h"
#include "services/selection/selection_slots.h"
#include "services/exports/host_environment.h"
#include "services/insert/block_insert.h"
#include "services/insert/insert_exports.h"
#include "services/layerslots/layer_slots.h"
#include "services/libraries/library_slots.h"
#include "services/linetypes/linetype_host.h"
#include "services/reactors/editor_reactor.h"
#include "services/settings/config_slots.h"
#include "services/textstyles/text_styles.h"
#include "services/variables/slot_host.h"
#include "services/variables/variable_slots.h"
#include "dispatch/wrappers/drawing_file_wrappers.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {


std::u16string profileFolder(int kind) { return loadConfig() ? cfgProfileFolder(kind) : std::u16string(); }

void installLinetypeHost() {
  linetypeHost host;
  host.lookupFile = [](const char16_t* fileName, const char16_t* list) {
    return pathStore::lookupFile(fileName, list, thePathStore());
  };
  host.findStdLinetypeFile = [] { return pathStore::lookupFile(u"ICADISO.LIN", u"SLB", thePathStore()); };
  host.logEvent = [](unsigned level, int category, int code, const char* text, const char* value) {
    if (value)
      logEvent(theEventLog(), int(level), category, code, 1, text, 1, value, 0);
    else
      logEvent(theEventLog(), int(level), category, code, 1, text, 0);
  };
  setLinetypeHost(std::move(host));
}

void installLayerMapHost() {
  layerMapHost host;
  host.profileFolder = [] { return narrowText(profileFolder(0)); };
  host.versions = [](std::uint32_t& version2D, std::uint32_t& versionKvz) {
    version2D = loadConfig() ? cfgVersion2D() : 0;
    versionKvz = loadConfig() ? cfgVersionKvz() : 0;
  };
  host.lockDocument = [] { lockDocument(true); };
  host.unlockDocument = [] { lockDocument(false); };
  host.readStoredLayerKeys = readStoredLayerKeys;
  host.writeStoredLayerKeys = writeStoredLayerKeys;
  setLayerMapHost(std::move(host));
}

void installHatchCatalogueHost() {
  hatchCatalogueHost host;
  host.allUsersDataRoot = [] { return profileFolder(1); };
  host.standardFileName = GetStandardFileName;
  setHatchCatalogueHost(std::move(host));
}

// The profile folder of RemapKey.map.
void installRemapProfileFolder() {
  setRemapProfileFolderSource([](std::string& folder) {
    if (!loadConfig()) return false;
    folder = narrowText(cfgProfileFolder(0));
    return true;
  });
}

// DIESEL's GETENV falls back to the process environment.
void installDieselReads() {
  static dieselHostReads reads;
  reads.getEnvValue = getEnvValue;
  reads.getAcadEnvStr = getAcadEnvStr;
  reads.getVar = getVarInto;
  setDieselHostReads(&reads);
}

// The dispatcher loads the built-in cases' modules beside the product.
void installDispatcherHooks() {
  dispatcherHooks hooks;
  hooks.loadCompanionModule = [](const char16_t* name) { return loadCompanionModule(name); };
  hooks.readHostEnv = [](const char* name, std::size_t size) {
    std::string value(size ? size : 1, '\0');
    getAcadEnvStr(name, value.data(), value.size());
    value.resize(std::char_traits<char>::length(value.c_str()));
    return value;
  };
  hooks.writeHostEnv = [](const char* name, const char* value) { WriteAcadEnvStr(name, value); };
  setDispatcherHooks(std::move(hooks));
}

// The variable and command slots reach the data roots' environment values
// and the drawing-file wrappers.
void installVariableSlotHost() {
  variableSlotHost host;
  host.getEnvValue = getEnvValue;
  host.putEnvValue = putEnvValue;
  host.getHostEnv = getAcadEnvStr;
  host.setHostEnv = WriteAcadEnvStr;
  host.insertDwgEntities = [](const WCHAR* file, double x, double y) {
    const double point[3] = {x, y, 0.0};
    return util_insertDwgEntities(file, point);
  };
  host.wblockToFile = util_wblockToFile;
  setVariableSlotHost(host);
}

// Block insertion resolves its layer through the layer map, then makes a
// layer of the resolved name when the drawing still lacks it.
void installInsertLayerResolver() {
  setInsertLayerResolver([](const char* keyOrName, std::string& name, bool& created) {
    bool mappedCreated = false;
    std::string mapped = mapLayerKey(keyOrName, true, &mappedCreated);
    bool resolved = resolvePlainLayer(mapped.c_str(), name, created);
    created = created || mappedCreated;
    return resolved;
  });
}

// The plumbing cut selects and loads through the selection services.
void installManagerHooks() {
  managerHooks hooks;
  hooks.selectEntities = [](gds_name set) { return util_acedSSGet(nullptr, nullptr, nullptr, nullptr, set); };
  hooks.loadSelection = [](const gds_name set) { loadSelectionBuffer(set, false, false); };
  setManagerHooks(std::move(hooks));
}

// The part databases load kvzDBase.dll as the other sibling modules are
// loaded and report what fails in the product's boxes: the missing library
// in the error box of err_message, a database that cannot be made with its
// path, over the host's main window and under the table's caption.
void installPartDbHooks() {
  partDbHooks hooks;
  hooks.profileFolder = [] { return profileFolder(0); };
  hooks.loadLibrary = [] { return loadCompanionModule(u"kvzDBase.dll"); };
  hooks.errMessage = [](int stringId) { err_message(util_loadStringNarrow(UINT(stringId)).c_str()); };
  hooks.pathErrorBox = [](int stringId, const std::string& path) {
    std::u16string widePath = wideText(path);
    std::u16string text = fillInserts(util_loadString(UINT(stringId)), {widePath});
    HWND owner;
    {
      HostCallGuard guard;
      owner = gdsw_cadMainWnd();
    }
    MessageBoxW(owner, text.c_str(), wideText(getAppCaption()).c_str(), MB_ICONERROR);
  };
  setPartDbHooks(std::move(hooks));
}

struct moduleSteps {
  moduleSteps() {
    lifecycleSteps steps;
    steps.dispatcher = VLCommand;
    steps.registerBuiltinCommands = registerBuiltinCommands;
    steps.registerLispFunctions = [] { registerLispFunctions(); };
    steps.dispatchLispFunction = dispatchLispFunction;
    steps.installEditorReactor = installEditorReactor;
    steps.removeEditorReactor = removeEditorReactor;
    steps.destroyLibraryLocks = releaseLibraryLocks;
    steps.freeKeptLayerRecord = [] { keepLayerRecord(nullptr); };
    steps.freeKeptVariable = freeKeptVariable;
    steps.freeFontListCache = freeFontListCache;
    steps.loadMenus = loadMenus;
    steps.setupFirstRunProfile = setupFirstRunProfile;
    steps.setupOnEachDrawing = setupOnEachDrawing;
    steps.deleteBuilders = [] {
      releaseBuilders();
      releaseSelectionState();
    };
    setLifecycleSteps(steps);
    installDispatcherHooks();
    installBuiltinParts();
    installLinetypeHost();
    installLayerMapHost();
    installHatchCatalogueHost();
    installRemapProfileFolder();
    installDieselReads();
    installVariableSlotHost();
    installInsertLayerResolver();
    setBuilderPreparation(prepareBuiltLists);
    // VL_KEY and VL_KEY_NC prepare the drawing with the dispatcher's common
    // steps (set-up check, layer maps) before they resolve keys.
    setLayerKeyDrawingPreparation([] { VLCommand(static_cast<unsigned>(-1)); });
    installImportEngine();
    installManagerHooks();
    installPartDbHooks();
  }
} installed;

}  // namespace
