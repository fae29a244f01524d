// The 1600 entry points of the command table. The host calls a command
// through a function without arguments, so entry point k stands for the
// command with key k: it calls trampolineTarget with k, and
// dispatchRegisteredCommand hands the dispatcher the command number
// 0x10000 + k.
#pragma once

#include <array>
#include <cstddef>

class cmdStack;

inline constexpr std::size_t kEntryPointCount = 1600;
inline constexpr int kTableCommandBase = 0x10000;

using entryPoint = void (*)();
extern const std::array<entryPoint, kEntryPointCount> trampolineTable;

// Null until cmdStack::registerCmds sets it; being set marks the table as
// registered.
extern void (*trampolineTarget)(int key);

// Passes command number 0x10000 + key to the dispatcher.
void dispatchRegisteredCommand(int key);

// The dispatcher that command numbers go to. Null (the default) runs the
// registered table's command directly: cmdStack::run with number - 0x10000.
using commandDispatcher = void (*)(unsigned number);
void setCommandDispatcher(commandDispatcher dispatcher);

// The table whose registerCmds set the entry points up; null before.
cmdStack* registeredCommandTable();
void setRegisteredCommandTable(cmdStack* table);
