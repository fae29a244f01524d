// VLMACRO.VMX: macros.
#include "recorder.h"

VL_EXPORT int vlmakra_v(HWND a0, int a1, int a2, int a3, const char* a4) {
  return recorder::record("vlmakra_v", a0, a1, a2, a3, a4);
}
VL_EXPORT int vlmakra_l(HWND a0, int a1, int a2, int a3, const char* a4) {
  return recorder::record("vlmakra_l", a0, a1, a2, a3, a4);
}
VL_EXPORT int vlmakra_i(HWND a0, int a1, int a2) {
  return recorder::record("vlmakra_i", a0, a1, a2);
}
VL_EXPORT int vlmakra_e(HWND a0, int a1, int a2) {
  return recorder::record("vlmakra_e", a0, a1, a2);
}
VL_EXPORT int vlmakra_x(HWND a0, int a1) { return recorder::record("vlmakra_x", a0, a1); }
VL_EXPORT int vlmakra_w(HWND a0, int a1) { return recorder::record("vlmakra_w", a0, a1); }
