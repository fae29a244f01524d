// The part of the application framework that every module carries itself:
// its own module state and the library entry that runs its application
// object (see platform/mfc.h).
#include "platform/mfc.h"
#include "platform/modules.h"

namespace {
AFX_MODULE_STATE g_moduleState;
}

// Hidden, so that each module's calls bind to its own copy.
__attribute__((visibility("hidden"))) AFX_MODULE_STATE* AfxGetStaticModuleState() {
  return &g_moduleState;
}

VL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  return vlRunModuleEntry(&g_moduleState, instance, reason);
}
