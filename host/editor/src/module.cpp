// Module objects of plug-ins.
#include "gced/GcRxModule.h"

void* getRxModule(HINSTANCE instance, GcRxModuleCallback initialise, GcRxModuleCallback unload,
                  GcRxModuleCallback loadDrawing, GcRxModuleCallback unloadDrawing,
                  GcRxLispCallback invokeLisp, GcRxModuleCallback reserved1,
                  GcRxModuleCallback reserved2) {
  return new GcRxModule{instance, initialise, unload, loadDrawing, unloadDrawing, invokeLisp,
                        reserved1, reserved2};
}
