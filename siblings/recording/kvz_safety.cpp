// KVZ_SAFETY.VMX: safety lengths.
#include "recorder.h"

VL_EXPORT int Kvz_Length(int a0) { return recorder::record("Kvz_Length", a0); }
VL_EXPORT int Kvz_Safety_M(HWND a0) { return recorder::record("Kvz_Safety_M", a0); }
