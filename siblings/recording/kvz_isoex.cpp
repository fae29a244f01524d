// KVZ_ISOEX.VMX: insulation expert and numbering.
#include "recorder.h"

VL_EXPORT int ExpertDialog(HWND a0, void* a1, int a2, const double* a3, const char* a4) {
  return recorder::record("ExpertDialog", a0, a1, a2, a3, a4);
}
VL_EXPORT int IsoDialog(HWND a0) { return recorder::record("IsoDialog", a0); }
VL_EXPORT int KVZ_AUTONUM(HWND a0, void* a1, int a2, double a3) {
  return recorder::record("KVZ_AUTONUM", a0, a1, a2, a3);
}
VL_EXPORT int KVZ_2LIN(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_2LIN", a0, a1, a2);
}
VL_EXPORT int KVZ_CONLIN(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_CONLIN", a0, a1, a2);
}
VL_EXPORT int KVZ_CONVERT_DWG(HWND a0) { return recorder::record("KVZ_CONVERT_DWG", a0); }
