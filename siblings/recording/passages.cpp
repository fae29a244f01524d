// PASSAGES.VMX: passages through walls and ceilings.
#include "recorder.h"

VL_EXPORT int prostupy(HWND a0, const double* a1, int a2, int a3, double a4) {
  return recorder::record("prostupy", a0, a1, a2, a3, a4);
}
