// Start-up wiring of everything the built-in commands and the LISP
// functions take from the other parts of vlcore: the dispatcher's parts
// (installDispatcherParts), the menu, toolbar and external-manager commands
// and the LISP handlers of the menus and the toolbars. Run once the
// dispatcher's own hooks are set.
#pragma once

void installBuiltinParts();
