// Loading the product's sibling modules (tool modules, resource modules,
// helper libraries) by file name.
#pragma once

#include "platform/win_types.h"

// Loads `name`. A name with "\" or "/" is loaded as it stands; a bare file
// name is taken from the folder of the loaded stand-alone host program
// "VARLEKLT.EXE", else of the loaded "VARLEK2D.ARX", and when neither is
// loaded (or its path has no folder) by the system's search. Loaded with the
// framework's library loader under the plug-in's own module state. The
// handle, or null (never a message); a null name gives null.
HMODULE loadCompanionModule(const WCHAR* name);

// Whether a sibling module was asked for after start-up: only then can the
// list of modules loaded on demand hold any.
bool companionModulesLoadedOnDemand();
