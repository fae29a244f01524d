// Steps of start-up, drawing load and shut-down that other parts of vlcore
// provide. The module fills them in (module_steps.cpp); a step left null is
// skipped, and the LISP call then answers RTERROR.
#pragma once

#include "dispatch/runner/entry_points.h"

struct lifecycleSteps {
  // The dispatcher that the command table's entry points call, installed
  // before the table is registered.
  commandDispatcher dispatcher = nullptr;
  // initApp, in its order.
  void (*registerBuiltinCommands)() = nullptr;
  // After initApp: the editor reactor, then the LISP functions.
  void (*installEditorReactor)() = nullptr;
  void (*registerLispFunctions)() = nullptr;
  // The host's LISP invoke callback.
  int (*dispatchLispFunction)() = nullptr;
  // The first drawing load: menus, then the first-run profile set-up;
  // every drawing load: the per-drawing set-up.
  void (*loadMenus)() = nullptr;
  void (*setupFirstRunProfile)() = nullptr;
  void (*setupOnEachDrawing)() = nullptr;
  // exitApp, in its order.
  void (*destroyLibraryLocks)() = nullptr;
  void (*deleteBuilders)() = nullptr;  // the selection buffer, the text and the binary builder
  void (*freeKeptLayerRecord)() = nullptr;
  void (*freeKeptVariable)() = nullptr;
  void (*freeFontListCache)() = nullptr;
  // After exitApp.
  void (*removeEditorReactor)() = nullptr;
};

void setLifecycleSteps(const lifecycleSteps& steps);
const lifecycleSteps& currentLifecycleSteps();
