// PIPECOLOR.VMX: pipe colours and flexible piping.
#include "recorder.h"

VL_EXPORT int KVZ_ChangeColorBlk(HWND a0) { return recorder::record("KVZ_ChangeColorBlk", a0); }
VL_EXPORT int KVZ_DrawFlexPiping(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("KVZ_DrawFlexPiping", a0, a1, a2, a3);
}
VL_EXPORT int KVZ_DEL_FLEX_PIPING(int a0, double a1, const char* a2) {
  return recorder::record("KVZ_DEL_FLEX_PIPING", a0, a1, a2);
}
