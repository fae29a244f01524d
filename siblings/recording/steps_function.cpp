// STEPSFN.VMX: an older stairs module with one entry for every stairs
// command, loaded in place of STEPS.VMX by tests; the stairs form (the
// stairs number, then "stairs").
#include "recorder.h"

VL_EXPORT int DoFunction(HWND w, int units, int scale, int stairs, const char* what) {
  return recorder::record("DoFunction", w, units, scale, stairs, what);
}
