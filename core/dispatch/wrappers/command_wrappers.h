// Registering the product's commands, running host commands, the counted
// lock of the current document and the host's environment values.
#pragma once

#include <cstddef>

#include "gced/GcEdCommandStack.h"
#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

// The group of all of the product's commands.
inline constexpr char kCommandGroup[] = "VARLEK2D";
// Room for a global name with its underscore and terminator.
inline constexpr int kCommandNameUnits = 130;

// Registers the command under "_" + global name (unless it begins with "_").
// A name that does not fit the name buffer is refused with -5001 without
// asking the host; a host that throws gives the report box and -5001.
int util_add_command(const char* globalName, GcRxFunctionPtr function, const char* groupName,
                     const char* localName, int flags);
int util_removeCommandGroup();

// The host's command stack, replaceable by tests (null puts the host's back).
using CommandStackSource = GcEdCommandStack* (*)();
void setCommandStackSource(CommandStackSource source);

// Runs a typed list (pairs of a type and a value ending with 0 or 5000):
// 5001 double, 5002 and 5009 a pointer to three doubles (5002 sends z = 0),
// 5003 an int (low 16 bits), 5005 a narrow string, 5006 an entity name,
// 5010 a 32-bit int. Any other type shows "Unknown command-build code" and
// gives -1 without running anything. The host's code otherwise.
int util_acedCommand(int type, ...);
// The same, with anything the build or the host throws turned into -5001.
int util_command(int type, ...);
// Runs a narrow chain as a command.
int util_acedCmdS(const resbuf_16* chain);
// Queues the text on the current document's command line.
bool util_sendToCommandLine(const char* text);
// Regenerates the drawing (the host bridge's gds_regen).
int util_regen();

// Counted lock of the current document: the first lock locks it for write,
// the matching last unlock unlocks it. 3 when the host kind needs no lock.
VL_EXPORT int lockDocument(bool lock);
int documentLockCount();

// Environment values. The answer is cut to answerSize - 1 bytes and always
// terminated; it is empty when the host has no value.
int util_acedGetEnv(const char* name, char* answer, std::size_t answerSize);
int util_acedSetEnv(const char* name, const char* value);
