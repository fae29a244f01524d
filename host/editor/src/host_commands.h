// The host's own commands (LINE, ERASE, -LAYER, ...). Each asks for its
// input with the editor's get functions and answers RTNORM, RTCAN or
// RTERROR.
#pragma once

#include <string>
#include <string_view>

namespace vl::editor {

using HostCommand = int (*)();
// By global name without "_" (upper case); null when the host has none.
HostCommand findHostCommand(std::u16string_view name);
// The commands that have a file of their own.
HostCommand purgeHostCommand();
HostCommand explodeHostCommand();
HostCommand fontHostCommand();
HostCommand hatchHostCommand();
// A system variable's name typed as a command sets the variable.
bool isSystemVariable(const std::u16string& name);
int variableCommand(const std::u16string& name);
// Forgets the undo marks (a new session).
void resetHostCommands();

}  // namespace vl::editor
