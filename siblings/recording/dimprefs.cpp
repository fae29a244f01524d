// DIMPREFS.VMX: dimension settings.
#include "recorder.h"

VL_EXPORT int DimSettingDlg(HWND a0, int a1, int a2, double a3, double a4, double a5, double a6,
                            double a7, double a8, double a9) {
  return recorder::record("DimSettingDlg", a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}
