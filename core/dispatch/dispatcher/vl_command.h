// The dispatcher: every command of vlcore runs through VLCommand. Numbers
// below 0x10000 are built-in cases, 0 runs only the common steps around a
// command, and 0x10000 + k runs the command with key k of the command table.
#pragma once

#include <platform/win_types.h>

VL_EXPORT void VLCommand(unsigned number);
