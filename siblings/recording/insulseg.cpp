// VL_INSULSEG.VMX: insulation segments and floor structures.
#include "recorder.h"

VL_EXPORT int VL_ISOL2SEG(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("VL_ISOL2SEG", a0, a1, a2, a3);
}
VL_EXPORT int VL_DELISOL(int a0, double a1, const char* a2) {
  return recorder::record("VL_DELISOL", a0, a1, a2);
}
VL_EXPORT int VL_FLOORSTRUCT(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("VL_FLOORSTRUCT", a0, a1, a2, a3);
}
VL_EXPORT int VL_FLOOR_TAB(HWND a0, int a1, double a2) {
  return recorder::record("VL_FLOOR_TAB", a0, a1, a2);
}
VL_EXPORT int VL_SETS(HWND a0) { return recorder::record("VL_SETS", a0); }
