// The host's entry into vlcore: the module object with the plug-in's
// callbacks and the interface version.
#include "dispatch/app/lifecycle.h"
#include "gced/GcRxModule.h"

namespace {

void nothing() {}

}  // namespace

VL_EXPORT void* gcrxCreateModuleObject(HINSTANCE* instance) {
  return getRxModule(instance ? *instance : nullptr, onModuleInit, onModuleUnload, onLoadDrawing,
                     nothing, onInvokeLisp, nothing, nothing);
}

VL_EXPORT void gcrxGetAPIVersion(int* a, int* b, int* c, int* d) {
  *a = 3;
  *b = 8;
  *c = 1;
  *d = 0;
}

VL_EXPORT int alt_wmfin() { return 0; }
