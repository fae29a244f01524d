// TABLEROWS.VMX: table rows.
#include "recorder.h"

VL_EXPORT int TABS_ROOM(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("TABS_ROOM", a0, a1, a2, a3);
}
VL_EXPORT int TABS_FLOOR_STRUCT(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("TABS_FLOOR_STRUCT", a0, a1, a2, a3);
}
VL_EXPORT int TABS_BUBBLE(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("TABS_BUBBLE", a0, a1, a2, a3);
}
VL_EXPORT int TABS_LINTEL(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("TABS_LINTEL", a0, a1, a2, a3);
}
