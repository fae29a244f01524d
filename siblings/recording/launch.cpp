// LAUNCH.VMX: the set-up dialog of a new drawing. Start records the units
// and scale it was given, then takes VL_LAUNCH_UNITS and VL_LAUNCH_SCALE
// when set; it answers VL_SIBLING_ANSWER (1: set up, 0: cancelled).
#include "recorder.h"

VL_EXPORT int Start(HWND parent, int* units, double* scale) {
  int answer = recorder::record("Start", parent, units ? *units : -1, scale ? *scale : -1.0);
  std::string u = recorder::envValue(u"VL_LAUNCH_UNITS");
  std::string s = recorder::envValue(u"VL_LAUNCH_SCALE");
  if (units && !u.empty()) *units = std::atoi(u.c_str());
  if (scale && !s.empty()) *scale = std::atof(s.c_str());
  return answer;
}
