// STEPS.VMX: stairs.
#include "recorder.h"

VL_EXPORT int MakeStair(HWND a0, int a1, int a2, int a3) {
  return recorder::record("MakeStair", a0, a1, a2, a3);
}
VL_EXPORT int EditStair(HWND a0, int a1, int a2) {
  return recorder::record("EditStair", a0, a1, a2);
}
VL_EXPORT int EraseStair(HWND a0) { return recorder::record("EraseStair", a0); }
