// ROOMS.VMX: rooms, their masks and hatched areas.
#include "recorder.h"

VL_EXPORT int room(HWND a0, int a1, int a2, double a3, double a4, double a5, const char* a6) {
  return recorder::record("room", a0, a1, a2, a3, a4, a5, a6);
}
VL_EXPORT int HatchArea(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("HatchArea", a0, a1, a2, a3);
}
VL_EXPORT int HatchEdit(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("HatchEdit", a0, a1, a2, a3);
}
