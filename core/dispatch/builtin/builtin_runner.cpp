// The one runner over the case table: preparation, the case's module
// loaded once into the module list with its exports, the GATE step, the
// set-up check, the call and the finishing rule.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "dispatch/builtin/builtin_cases.h"
#include "dispatch/builtin/builtin_hooks.h"
#include "dispatch/builtin/case_calls.h"
#include "dispatch/builtin/special_cases.h"
#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/dispatcher/dispatcher_messages.h"
#include "dispatch/modules/module_table.h"
#include "dispatch/setup/drawing_setup.h"
#include "dispatch/setup/drawing_variables.h"
#include "dispatch/setup/gate_selection.h"
#include "platform/modules.h"
#include "resbuf/resbuf16.h"
#include "services/builders/builders.h"
#include "services/exports/command_sending.h"
#include "services/exports/finish_builders.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {

struct moduleState {
  int position = -1;
  std::map<std::string, FARPROC> exports;
};

std::map<unsigned, moduleState>& states() {
  static std::map<unsigned, moduleState> s;
  return s;
}

std::u16string wideName(const char* name) { return std::u16string(name, name + std::strlen(name)); }

// Loads the module when its place is -1 and looks up every export the case
// names, each name once (cases of a group share the module); a missing
// required export takes the module out of the list again. A module that
// cannot be loaded leaves the exports null too, so both messages show.
bool loadCaseModule(const builtinCase& c, moduleState& state) {
  if (state.position == -1) {
    HMODULE module = theDispatcherHooks().loadCompanionModule(wideName(c.module).c_str());
    state.position = moduleTable::append(module);
    state.exports.clear();
    if (state.position < 0) {
      if (module) FreeLibrary(module);
      state.position = -1;
      showDispatcherMessage(kCannotLoadModuleText);
      showDispatcherMessage(kCannotLoadFunctionText);
      return false;
    }
  }
  HMODULE module = moduleTable::get(state.position);
  auto lookUp = [&](const char* name) {
    if (name && !state.exports.count(name)) state.exports[name] = GetProcAddress(module, name);
  };
  lookUp(c.exportName);
  lookUp(c.fallbackExport);
  for (const char* name : c.required) lookUp(name);
  for (const char* name : c.optional) lookUp(name);

  bool complete =
      state.exports[c.exportName] || (c.fallbackExport && state.exports[c.fallbackExport]);
  for (const char* name : c.required) complete = complete && state.exports[name];
  if (!complete) {
    moduleTable::remove(state.position);
    state.position = -1;
    state.exports.clear();
    showDispatcherMessage(kCannotLoadFunctionText);
    return false;
  }
  return true;
}

void undoWithEmptyAnswer() { util_command(RTSTR, "_UNDO", RTSTR, "", RTNONE); }

void applyFinish(caseFinish finish, int result) {
  switch (finish) {
    case caseFinish::None:
      break;
    case caseFinish::Result:
      finishBuilders(result);
      break;
    case caseFinish::One:
      finishBuilders(1);
      break;
    case caseFinish::OneIfNonZero:
      if (result != 0) finishBuilders(1);
      break;
    case caseFinish::OneIfPositive:
      if (result > 0) finishBuilders(1);
      break;
    case caseFinish::UndoIfZeroElseOne:
      if (result == 0)
        undoWithEmptyAnswer();
      else
        finishBuilders(1);
      break;
    case caseFinish::UndoIfNotPositiveElseOne:
      if (result <= 0)
        undoWithEmptyAnswer();
      else
        finishBuilders(1);
      break;
  }
}

// OSMODE 0 for the case, the value cached at the start back on every way out.
class objectSnapOff {
 public:
  explicit objectSnapOff(bool active) : active_(active) {
    if (active_) restoreOsmode(0);
  }
  ~objectSnapOff() {
    if (active_) restoreOsmode(cachedObjectSnap());
  }
  objectSnapOff(const objectSnapOff&) = delete;
  objectSnapOff& operator=(const objectSnapOff&) = delete;

 private:
  bool active_;
};

void prepare(const builtinCase& c) {
  if (c.prepare & kPrepUndoEnd) ext_send("_UNDO\n_END\n");
  if (c.prepare & kPrepUndoMark) util_command(RTSTR, "_UNDO", RTSTR, "_MARK", RTNONE);
  if (c.prepare & kPrepUcsWorld) ext_send("_UCS\n_WORLD\n");
  if (c.prepare & kPrepResetBuffer) replaceSelectionBuffer();
}

void setFlag(FARPROC flag, int value) {
  if (flag) *reinterpret_cast<int*>(reinterpret_cast<void*>(flag)) = value;
}

// The second module of a case: loaded once, its integer export required.
FARPROC siblingFlag(const builtinCase& c) {
  moduleState& state = states()[c.group + 0x80000000u];
  builtinCase sibling;
  sibling.module = c.siblingModule;
  sibling.exportName = c.siblingFlag;
  if (!loadCaseModule(sibling, state)) return nullptr;
  return state.exports[c.siblingFlag];
}

void runCall(const builtinCase& c, unsigned number) {
  if ((c.prepare & kPrepNeedsDatabase) && !currentPartDatabase()) return;
  prepare(c);
  objectSnapOff snap((c.prepare & kPrepObjectSnapOff) != 0);
  moduleState& state = states()[c.group];
  if (!loadCaseModule(c, state)) return;
  FARPROC flag = nullptr;
  if (c.kind == caseKind::WithSiblingFlag && !(flag = siblingFlag(c))) return;
  if (c.gate && !callGate(c.gate, c.append, c.keepLayerNames, c.warnLocked)) return;

  FARPROC function = state.exports[c.exportName];
  const std::vector<caseArg>* args = &c.args;
  if (!function && c.fallbackExport) {
    function = state.exports[c.fallbackExport];
    args = &c.fallbackArgs;
  }
  if (!function) return;
  if ((c.prepare & kPrepSetupCheck) && !setupCheckPasses()) return;

  FARPROC partial =
      c.kind == caseKind::DimensionScale ? state.exports["dim_scale_partial"] : nullptr;
  setFlag(partial, number == 10002 ? 1 : 0);
  setFlag(flag, 1);
  int result = 0;
  callExport(function, evaluateArguments(*args, number), result);
  setFlag(partial, 0);
  applyFinish(c.finish, result);
  if (c.prepare & kPrepRegenAfter) util_regen();
}

}  // namespace

bool setupCheckPasses() {
  if (cachedSetupMarker() == kSetupMarker) return true;
  if (theDispatcherHooks().setupDrawing() == 0) return false;
  refreshSetupMarker();
  return true;
}

FARPROC caseExport(const builtinCase& c, const char* name, bool quiet) {
  moduleState& state = states()[c.group];
  if (state.position == -1) {
    HMODULE module = theDispatcherHooks().loadCompanionModule(wideName(c.module).c_str());
    state.position = moduleTable::append(module);
    state.exports.clear();
    if (state.position < 0) {
      if (module) FreeLibrary(module);
      state.position = -1;
      if (!quiet) {
        showDispatcherMessage(kCannotLoadModuleText);
        showDispatcherMessage(kCannotLoadFunctionText);
      }
      return nullptr;
    }
  }
  if (!state.exports.count(name))
    state.exports[name] = GetProcAddress(moduleTable::get(state.position), name);
  FARPROC found = state.exports[name];
  if (!found) {
    moduleTable::remove(state.position);
    state.position = -1;
    state.exports.clear();
    if (!quiet) showDispatcherMessage(kCannotLoadFunctionText);
  }
  return found;
}

void runBuiltinCase(unsigned number) {
  const builtinCase* c = findBuiltinCase(number);
  if (!c) return;
  switch (c->kind) {
    case caseKind::Call:
    case caseKind::DimensionScale:
    case caseKind::WithSiblingFlag:
      if (c->kind == caseKind::DimensionScale) deleteSelectionBuffer();
      runCall(*c, number);
      break;
    case caseKind::GateOnly:
      callGate(c->gate, c->append, c->keepLayerNames, c->warnLocked);
      break;
    case caseKind::SetupCheck:
      setupCheckPasses();
      break;
    case caseKind::LibraryBlock:
      insertLibraryBlock();
      break;
    case caseKind::PlaceParts:
      placeParts(*c, number);
      break;
    case caseKind::Help:
      openLegacyHelp();
      break;
    case caseKind::Manager:
      theBuiltinHooks().plumbingCut();
      break;
    case caseKind::CompanionEachRun:
      runCompanionEachRun(*c, number);
      break;
  }
}

void forgetBuiltinModules() { states().clear(); }
