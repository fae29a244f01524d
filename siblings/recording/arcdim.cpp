// ARCDIM.VMX: arc dimensions.
#include "recorder.h"

VL_EXPORT int oblouk_kota(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("oblouk_kota", a0, a1, a2, a3);
}
VL_EXPORT int oblouk_kota2(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("oblouk_kota2", a0, a1, a2, a3);
}
VL_EXPORT int oblouk_kota3(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("oblouk_kota3", a0, a1, a2, a3);
}
VL_EXPORT int oblouk_kota4(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("oblouk_kota4", a0, a1, a2, a3);
}
VL_EXPORT int oblouk_delka(HWND a0, int a1, double a2) {
  return recorder::record("oblouk_delka", a0, a1, a2);
}
