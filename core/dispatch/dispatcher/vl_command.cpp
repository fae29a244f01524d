#include "dispatch/dispatcher/vl_command.h"

#include <cstdio>
#include <memory>

#include "dispatch/commands/cmd_stack.h"
#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/dispatcher/dispatcher_messages.h"
#include "dispatch/dispatcher/profession_database.h"
#include "dispatch/dispatcher/text_defaults.h"
#include "dispatch/modules/module_table.h"
#include "dispatch/runner/entry_points.h"
#include "platform/afx/cfile.h"
#include "platform/modules.h"
#include "platform/system.h"
#include "report/assert_report.h"
#include "services/layers/layer_map_services.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/scope_guards.h"

namespace {

constexpr LCID kUserDefaultLocale = 0x0400;
constexpr unsigned kSetupCheckOnly = 10000;
constexpr char16_t kGateModule[] = u"GATE.VMX";

class threadLocaleScope {
 public:
  threadLocaleScope() : saved_(GetThreadLocale()) { SetThreadLocale(kUserDefaultLocale); }
  ~threadLocaleScope() { SetThreadLocale(saved_); }
  threadLocaleScope(const threadLocaleScope&) = delete;
  threadLocaleScope& operator=(const threadLocaleScope&) = delete;

 private:
  LCID saved_;
};

class busyScope {
 public:
  busyScope() : saved_(commandBusy()) { setCommandBusy(true); }
  ~busyScope() { setCommandBusy(saved_); }
  busyScope(const busyScope&) = delete;
  busyScope& operator=(const busyScope&) = delete;

 private:
  bool saved_;
};

// A drawing not marked as prepared is set up first; false when the user
// cancelled that.
bool drawingSetUp() {
  if (cachedSetupMarker() == kSetupMarker) return true;
  if (theDispatcherHooks().setupDrawing() == 0) return false;
  refreshSetupMarker();
  return true;
}

// GATE.VMX joins the module list once and stays for the life of the process.
bool gateLoaded() {
  if (gateModulePosition() != -1) return true;
  HMODULE gate = theDispatcherHooks().loadCompanionModule(kGateModule);
  int position = moduleTable::append(gate);
  if (position < 0) {
    if (gate) FreeLibrary(gate);
    showDispatcherMessage(kCannotLoadModuleText);
    return false;
  }
  setGateModulePosition(position);
  return true;
}

void reloadLayerMap() {
  DWORD start = GetTickCount();
  LoadLayerMap(1);
  char line[64];
  std::snprintf(line, sizeof line, "ReloadLayerInfo time: %i [ms]\n",
                static_cast<int>(GetTickCount() - start));
  OutputDebugStringA(line);
}

void reportFailure() {
  assertFailed(u"VARLEK2D", __LINE__, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__, u"VLCommand");
}

// The scope objects are undone in reverse order on every way out: the
// highlight set, the current guard, DYNMODE, CMDECHO, the busy flag and the
// thread locale.
void runCommand(unsigned number) {
  captureHostContext();
  threadLocaleScope locale;
  busyScope busy;
  cmdEchoGuard commandEcho;
  dynModeGuard dynamicInput(0);
  CurrentDynModeGuardScope currentGuard(&dynamicInput);
  auto highlighted = std::make_unique<vlOnStackHighlight>();

  refreshTextDefaults();
  cacheCommandValues();
  if (number == 0) return;
  if (!drawingSetUp()) return;
  if (!gateLoaded()) return;
  if (number == kSetupCheckOnly) {
    refreshSetupMarker();
    if (!drawingSetUp()) return;
  }
  reloadLayerMap();
  theDispatcherHooks().autoSaveCheck();

  const unsigned tableBase = static_cast<unsigned>(kTableCommandBase);
  if (number >= tableBase) {
    if (cmdStack* table = registeredCommandTable())
      table->run(static_cast<int>(number - tableBase));
    return;
  }
  commandEcho.saveAndClear();
  selectProfessionDatabase(number);
  theDispatcherHooks().runBuiltinCase(number);
}

}  // namespace

VL_EXPORT void VLCommand(unsigned number) {
  try {
    if (!hasWorkingDatabase()) return;
    runCommand(number);
  } catch (CException* e) {
    reportFailure();
    e->Delete();
  } catch (...) {
    reportFailure();
  }
}
