// SETUPKIT.VMX: the set-up kit.
#include "recorder.h"

VL_EXPORT int SetupKitDlg(HWND a0) { return recorder::record("SetupKitDlg", a0); }
