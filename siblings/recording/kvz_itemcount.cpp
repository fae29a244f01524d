// KVZ_ITEMCOUNT.VMX: item counts.
#include "recorder.h"

VL_EXPORT int KVZ_TABS(HWND a0, int a1, double a2, const char* a3, int a4) {
  return recorder::record("KVZ_TABS", a0, a1, a2, a3, a4);
}
