// LEGENDBOX.VMX: legends.
#include "recorder.h"

VL_EXPORT int LegendDlg2D(HWND a0, int a1, const double* a2, const char* a3) {
  return recorder::record("LegendDlg2D", a0, a1, a2, a3);
}
VL_EXPORT int LegendDlg(HWND a0, int a1, const double* a2, const char* a3) {
  return recorder::record("LegendDlg", a0, a1, a2, a3);
}
