// MARKERS.VMX: item markers (bubbles).
#include "recorder.h"

VL_EXPORT int Bubble(HWND a0, int a1, double a2, int a3, const char* a4, const char* a5, int a6) {
  return recorder::record("Bubble", a0, a1, a2, a3, a4, a5, a6);
}
VL_EXPORT int BubbleEdit(HWND a0, int a1, double a2, int a3, const char* a4, const char* a5) {
  return recorder::record("BubbleEdit", a0, a1, a2, a3, a4, a5);
}
