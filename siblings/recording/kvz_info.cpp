// KVZ_INFO.VMX: building-services item information.
#include "recorder.h"

VL_EXPORT int KVZ_SHOW_INFO(HWND a0, void* a1) { return recorder::record("KVZ_SHOW_INFO", a0, a1); }
VL_EXPORT int KVZ_DESC(HWND a0, void* a1, int a2, double a3, const char* a4) {
  return recorder::record("KVZ_DESC", a0, a1, a2, a3, a4);
}
VL_EXPORT int KVZ_LIN(HWND a0, void* a1, int a2, double a3) {
  return recorder::record("KVZ_LIN", a0, a1, a2, a3);
}
VL_EXPORT int KVZ_CUT(HWND a0, void* a1, int a2, double a3, const char* a4) {
  return recorder::record("KVZ_CUT", a0, a1, a2, a3, a4);
}
VL_EXPORT int KVZ_INFO(HWND a0, int a1) { return recorder::record("KVZ_INFO", a0, a1); }
VL_EXPORT int KVZ_SET(HWND a0) { return recorder::record("KVZ_SET", a0); }
VL_EXPORT int KVZ_FLANGE(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("KVZ_FLANGE", a0, a1, a2, a3);
}
VL_EXPORT int KVZ_ZLEVEL1(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_ZLEVEL1", a0, a1, a2);
}
VL_EXPORT int KVZ_ZLEVEL2(HWND a0) { return recorder::record("KVZ_ZLEVEL2", a0); }
VL_EXPORT int KVZ_RASTR(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_RASTR", a0, a1, a2);
}
VL_EXPORT int KVZ_DESCLIN(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_DESCLIN", a0, a1, a2);
}
VL_EXPORT int KVZ_PLEAT(HWND a0) { return recorder::record("KVZ_PLEAT", a0); }
VL_EXPORT int KVZ_DESC_EX(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("KVZ_DESC_EX", a0, a1, a2, a3);
}
