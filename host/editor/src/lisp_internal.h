// LISP functions of plug-ins, and the plug-ins (modules) the host loaded.
#pragma once

#include <string>

#include "gcdb/gds.h"
#include "gced/GcRxModule.h"

namespace vl::editor {

// The module whose callback runs now (its gcedDefun calls register for it).
void setCurrentModule(GcRxModule* module);
GcRxModule* currentModule();

bool hasLispFunction(const std::u16string& name);
// Calls the function with the arguments (not taken). The returned value
// goes to result (a new chain the caller releases) when it is not null.
// RTNORM when the function ran and returned, RTERROR when there is no such
// function or its module answered an error.
int invokeLisp(const std::u16string& name, const gds_resbuf* args, gds_resbuf** result);
// Forgets the functions of a module (it is unloading).
void forgetModule(GcRxModule* module);

}  // namespace vl::editor
