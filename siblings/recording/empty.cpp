// EMPTY.VMX: a module without exports, for a module whose export is missing.
#include "platform/win_types.h"

VL_EXPORT int vl_empty_module() { return 0; }
