// How the host loads a plug-in: the module exports
//   extern "C" void* gcrxCreateModuleObject(HINSTANCE* instance);
// which returns the module object that getRxModule makes from the plug-in's
// callbacks. The host calls them on its messages: initialise (after the
// load), drawing load (every drawing opened or created), LISP invoke (a
// call of one of the plug-in's LISP functions) and unload (before the
// module is freed).
#pragma once

#include "platform/win_types.h"

using GcRxModuleCallback = void (*)();
using GcRxLispCallback = int (*)();

struct GcRxModule {
  HINSTANCE instance;
  GcRxModuleCallback initialise;
  GcRxModuleCallback unload;
  GcRxModuleCallback loadDrawing;
  GcRxModuleCallback unloadDrawing;
  GcRxLispCallback invokeLisp;
  GcRxModuleCallback reserved1;
  GcRxModuleCallback reserved2;
};

// A new module object (the host owns it). Null callbacks are skipped.
void* getRxModule(HINSTANCE instance, GcRxModuleCallback initialise, GcRxModuleCallback unload,
                  GcRxModuleCallback loadDrawing, GcRxModuleCallback unloadDrawing,
                  GcRxLispCallback invokeLisp, GcRxModuleCallback reserved1,
                  GcRxModuleCallback reserved2);

using GcRxCreateModuleObjectFn = void* (*)(HINSTANCE* instance);
