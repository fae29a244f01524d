// LABELS.VMX: descriptions and their leaders.
#include "recorder.h"

VL_EXPORT int Popis(HWND a0, int a1, double a2, int a3, const char* a4, const char* a5) {
  return recorder::record("Popis", a0, a1, a2, a3, a4, a5);
}
VL_EXPORT int PopisOdkaz(HWND a0, int a1, double a2, int a3, const char* a4, const char* a5) {
  return recorder::record("PopisOdkaz", a0, a1, a2, a3, a4, a5);
}
VL_EXPORT int PopisEdit(HWND a0, int a1, double a2, int a3) {
  return recorder::record("PopisEdit", a0, a1, a2, a3);
}
