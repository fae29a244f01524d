// SOLIDS.VMX: solid fills along lines.
#include "recorder.h"

VL_EXPORT int solid(HWND a0, int a1, int a2) { return recorder::record("solid", a0, a1, a2); }
