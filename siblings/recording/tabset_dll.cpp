// TABSET.DLL: the table settings' library; TABSET.VMX reads slOnly.
#include "recorder.h"

VL_EXPORT int slOnly;
int slOnly = 0;
// The flag as the library holds it.
VL_EXPORT int vl_tabset_sl_only() { return slOnly; }
