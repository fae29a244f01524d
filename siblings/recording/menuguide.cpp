// MENUGUIDE.VMX: menu wizards.
#include "recorder.h"

VL_EXPORT int menu_wizard1(HWND a0) { return recorder::record("menu_wizard1", a0); }
VL_EXPORT int menu_wizard2(HWND a0) { return recorder::record("menu_wizard2", a0); }
VL_EXPORT int menu_wizard4(HWND a0) { return recorder::record("menu_wizard4", a0); }
