#include "dispatch/builtin/builtin_wiring.h"

#include "dispatch/builtin/builtin_hooks.h"
#include "dispatch/builtin/dispatcher_parts.h"
#include "dispatch/lisp/lisp_functions.h"
#include "dispatch/manager/start_manager.h"
#include "dispatch/menus/menu_loading.h"
#include "dispatch/menus/vl2d_path.h"
#include "dispatch/toolbars/toolbars.h"

void installBuiltinParts() {
  installDispatcherParts();
  builtinHooks hooks;
  hooks.testLoadCui = cmdTestLoadCui;
  hooks.toolbarPos = cmdToolbarPos;
  hooks.plumbingCut = cmdPlumbingCut;
  setBuiltinHooks(std::move(hooks));
  setLispHandlerHooks({lispGetVl2DPath, lispToolbar});
}
