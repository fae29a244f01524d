// JOINER.VMX: joining lines.
#include "recorder.h"

VL_EXPORT int connect(HWND a0, const char* a1) { return recorder::record("connect", a0, a1); }
