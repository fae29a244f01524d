// VL_INSULSEG.VMX: insulation segments and floor structures.
#include <cstdio>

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

// The floor library: VL_FLOOR_LIB_SELECT records its call and answers as
// every recording stand-in does; on an answer of 1 the chosen description
// (VL_FLOOR_LIB_TEXT, else "a\Pb") is left in VL_FLOOR_LIB_SELECTED_DESC.
extern "C" __attribute__((visibility("default"))) char VL_FLOOR_LIB_SELECTED_DESC[1024];
char VL_FLOOR_LIB_SELECTED_DESC[1024] = {};
VL_EXPORT int VL_FLOOR_LIB_SELECT(char* buffer, HWND parent) {
  int answer = recorder::record("VL_FLOOR_LIB_SELECT", buffer, parent);
  std::string text = recorder::envValue(u"VL_FLOOR_LIB_TEXT");
  if (text.empty()) text = "a\\Pb";
  VL_FLOOR_LIB_SELECTED_DESC[0] = 0;
  if (answer == 1) std::snprintf(VL_FLOOR_LIB_SELECTED_DESC, sizeof VL_FLOOR_LIB_SELECTED_DESC, "%s", text.c_str());
  return answer;
}
VL_EXPORT void VL_FLOOR_LIB_DONE() { recorder::record("VL_FLOOR_LIB_DONE"); }
