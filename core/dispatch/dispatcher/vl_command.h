// The dispatcher: every command of vlcore runs through VLCommand. Numbers
// below 0x10000 are built-in cases, 0 runs only the common steps around a
// command, 10000 repeats the drawing set-up check, and 0x10000 + k runs the
// command with key k of the command table.
//
// Around every command (also one that throws) the dispatcher sets the
// thread locale to the user's default, marks itself busy, holds CMDECHO and
// DYNMODE guards and a highlight set, refreshes the text defaults and caches
// the drawing's values (command_values.h); before a command proper it checks
// the drawing set-up, loads GATE.VMX once, reloads the drawing's layer map
// and runs the auto-save check. Anything a command throws is reported with
// the assertion report and VLCommand returns normally.
#pragma once

#include <platform/win_types.h>

VL_EXPORT void VLCommand(unsigned number);
