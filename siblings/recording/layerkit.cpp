// LAYERKIT.VMX: layer commands by selected entities.
#include "recorder.h"

VL_EXPORT int layers(HWND a0, const char* a1, int a2, int a3) {
  return recorder::record("layers", a0, a1, a2, a3);
}
