// Loading the product's sibling modules (other VMX modules, helper
// libraries) by name.
#pragma once

#include <string>

#include "platform/win_types.h"

// The product's program folder: the folder of the host module (VARLEKLT.EXE
// when it is loaded, else VARLEK2D.ARX) with its trailing separator; empty
// when neither is loaded.
std::u16string hostModuleFolder();

// Loads a module with the framework's library loader under vltools' own
// module state. A bare name (no "\" or "/") is taken from the folder of the
// host module only: the stand-alone host program VARLEKLT.EXE when it is
// loaded, else VARLEK2D.ARX. It is never searched elsewhere (not in the
// current folder): with neither host module loaded the answer is null with
// ERROR_MOD_NOT_FOUND. A name with a folder is loaded as given. A module
// already loaded gives the same handle with one more reference; the caller
// frees it with FreeLibrary or keeps it. The name is code page 1250.
HMODULE loadSiblingModule(const char* name);
