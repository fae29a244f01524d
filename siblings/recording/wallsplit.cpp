// WALLSPLIT.VMX: cutting walls.
#include "recorder.h"

VL_EXPORT int WallCut(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("WallCut", a0, a1, a2, a3);
}
