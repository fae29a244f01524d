// SHEETFMT.VMX: sheet formats.
#include "recorder.h"

VL_EXPORT int Set_formats(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("Set_formats", a0, a1, a2, a3);
}
