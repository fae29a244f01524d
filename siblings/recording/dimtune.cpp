// DIMTUNE.VMX: dimension lines tuned to the dimension scale.
#include "recorder.h"

VL_EXPORT int dim(HWND a0, double a1, int a2, double a3) {
  return recorder::record("dim", a0, a1, a2, a3);
}
