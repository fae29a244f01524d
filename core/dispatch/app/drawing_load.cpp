// The host's drawing-load and LISP callbacks.
#include "dispatch/app/lifecycle.h"
#include "dispatch/app/lifecycle_state.h"
#include "dispatch/app/lifecycle_steps.h"
#include "gcdb/gds.h"
#include "dispatch/wrappers/host_context.h"

void onLoadDrawing() {
  HostCallGuard guard;  // the captured module state and locale, restored on every way out
  const lifecycleSteps& steps = currentLifecycleSteps();
  if (!appState().drawingLoaded) {
    if (steps.loadMenus) steps.loadMenus();
    if (steps.setupFirstRunProfile) steps.setupFirstRunProfile();
    appState().drawingLoaded = true;
  }
  if (steps.setupOnEachDrawing) steps.setupOnEachDrawing();
}

int onInvokeLisp() {
  const auto dispatch = currentLifecycleSteps().dispatchLispFunction;
  return dispatch ? dispatch() : RTERROR;
}
