// INFOBOX.VMX: the about box.
#include "recorder.h"

VL_EXPORT int About(HWND a0) { return recorder::record("About", a0); }
