// The LISP functions of vlcore: registered once at start-up, served by the
// host's invoke message through their function codes.
#pragma once

#include <functional>

struct lispFunction {
  const char* name;
  short code;
};
// The table in registration order.
const lispFunction* lispFunctions(int& count);

// Registers every function with the host under the plug-in's module state
// and start-up locale; a failed definition is ignored. 5100.
int registerLispFunctions();
// The function of the current code: its handler's result; a negative code
// returns nothing to LISP and -5001; an unknown code 5100.
int dispatchLispFunction();

// GETVL2DPATH and VL_TOOLBAR live with the menus and the toolbars; they
// come in at start-up. Unset: the call answers 5100 and does nothing.
struct lispHandlerHooks {
  std::function<int()> getVl2DPath;
  std::function<int()> toolbar;
};
void setLispHandlerHooks(lispHandlerHooks hooks);
