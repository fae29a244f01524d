// The built-in commands of the host command group "VARLEK2D": eight fixed
// commands and the commands named by the resource strings 1 to 305.
#pragma once

#include "gced/GcEdCommandStack.h"

// Registers the fixed commands in table order, then the resource-named ones
// in ascending id order. A string that is missing or empty is skipped; a
// failed registration is reported and the next command follows.
void registerBuiltinCommands();

// What the resource-named command of an id runs: a dispatcher number, help
// or nothing, with an optional host environment value written first.
inline constexpr unsigned kEmptyEntry = 0;
inline constexpr unsigned kHelpEntry = 0xFFFFFFFFu;
struct builtinEntry {
  unsigned id;
  unsigned number;
  const char* envName = nullptr;
  const char* envValue = nullptr;
};
inline constexpr unsigned kBuiltinIds = 305;
// The ids the commands are registered for, ascending.
const builtinEntry* builtinEntries(unsigned& count);
const builtinEntry* findBuiltinEntry(unsigned id);
// The handler of an id (null for ids without a command).
GcRxFunctionPtr builtinHandler(unsigned id);
// What the handler of an id does.
void runBuiltinEntry(unsigned id);

// The fixed commands.
struct fixedCommand {
  const char* globalName;
  const char* localName;
  int flags;
  GcRxFunctionPtr handler;
};
const fixedCommand* fixedCommands(unsigned& count);

int cmdTransAbort();
void cmdTestVarlek();

// The group of every built-in command.
inline constexpr char kBuiltinGroup[] = "VARLEK2D";
