// The sibling module SETUPKIT.VMX as its callers see it: its name and the
// call form of extensionColorProc, which gives the colour value of a colour
// number. The module is loaded by name and kept loaded.
#pragma once

#include "platform/win_types.h"

namespace setupkit {

inline constexpr char kModuleName[] = "Setupkit.vmx";

// (0, 0, the colour number, the colour value out (0x00BBGGRR), 0, 0). The
// number is the low byte of a colour record widened as a signed byte, so
// 128 to 255 come as -128 to -1.
using ExtensionColorProc = int (*)(void* reserved1, void* reserved2, const int* color, DWORD* value,
                                   void* reserved3, void* reserved4);

inline constexpr char kExtensionColorProc[] = "extensionColorProc";

}  // namespace setupkit
