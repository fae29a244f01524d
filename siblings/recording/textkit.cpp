// TEXTKIT.VMX: text heights.
#include "recorder.h"

VL_EXPORT int settexth(HWND a0, const char* a1, double a2, int a3, double a4, int a5,
                       const char* a6) {
  return recorder::record("settexth", a0, a1, a2, a3, a4, a5, a6);
}
