// SKYLIGHT.VMX: roof windows.
#include "recorder.h"

VL_EXPORT int RoofWind(HWND a0, int a1, const char* a2, int a3) {
  return recorder::record("RoofWind", a0, a1, a2, a3);
}
VL_EXPORT int EditRoofWind(HWND a0, int a1, int a2) {
  return recorder::record("EditRoofWind", a0, a1, a2);
}
