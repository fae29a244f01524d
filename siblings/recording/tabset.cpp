// TABSET.VMX: table settings.
#include "recorder.h"

VL_EXPORT int TABSET(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("TABSET", a0, a1, a2, a3);
}
