// The built-in cases that do more than the common pattern.
#pragma once

#include "dispatch/builtin/builtin_cases.h"
#include "platform/win_types.h"

// The drawing set-up check once more; false when the user cancelled it.
bool setupCheckPasses();
// An export of the case's module, the module loaded into the list when its
// place is -1; null (and the place -1 again) when the module or the export
// is missing. `quiet`: no message for a missing module.
FARPROC caseExport(const builtinCase& c, const char* name, bool quiet);

// 44: the library block of XFACTOR, BLNAME and LAYERNAME inserted.
void insertLibraryBlock();
// 10017, 10018: the first run drags a block reference, later ones call
// KVZ_INS.VMX's insertItem.
void placeParts(const builtinCase& c, unsigned number);
// 131: VARLEKLT.HLP under VLROOT through the help library.
void openLegacyHelp();
// 122: the module loaded by name at every run, not kept in the list.
void runCompanionEachRun(const builtinCase& c, unsigned number);
