// The host program's side of the editor: running command-line words, LISP
// calls and the callbacks of plug-in modules.
#pragma once

#include <string>
#include <string_view>

#include "gcdb/gds.h"
#include "gced/GcRxModule.h"

namespace vl::editor {

// A word typed at the command line: a command with its prefixes ("_", ".",
// "'"), a host command or a LISP command "C:NAME". RTNORM when it ran to
// its end, RTCAN when cancelled, RTERROR when unknown (logged) or failed.
int executeCommand(std::u16string_view word);
// A command that a command call (gcedCmdS) left waiting at the command line
// takes its further answers from the session's input; the host program
// runs this before it reads the next command line.
void finishWaitingCommands(bool fromUser = true);
// Calls a LISP function with the arguments; the value goes to result (a new
// chain the caller releases). RTERROR when there is no such function or it
// answered an error.
int invokeLispFunction(const std::u16string& name, const gds_resbuf* args, gds_resbuf** result);
// Runs one callback of a module as that module (its gcedDefun calls
// register for it). Unloading also forgets its LISP functions.
enum class ModuleMessage { Initialise, LoadDrawing, Unload };
void sendModuleMessage(GcRxModule* module, ModuleMessage message);

}  // namespace vl::editor
