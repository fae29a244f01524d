#include "dispatch/builtin/dispatcher_parts.h"

#include "dispatch/autosave/auto_save.h"
#include "dispatch/builtin/builtin_cases.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/setup/drawing_setup.h"
#include "dispatch/setup/drawing_variables.h"

void installDispatcherParts() {
  dispatcherHooks hooks = theDispatcherHooks();
  hooks.setupDrawing = setupDrawing;
  hooks.runBuiltinCase = runBuiltinCase;
  hooks.autoSaveCheck = autoSaveCheck;
  hooks.saveOsmode = saveOsmode;
  setDispatcherHooks(std::move(hooks));
}
