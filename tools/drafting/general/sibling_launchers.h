// Commands that hand their work to other files of the product: the
// openings modules (HolesEntry), the cladding library (FacingInputCurves),
// the bulletin program (vlNews) and the help file (QTRN_HELP). The modules
// and the library are taken from the folder of the product's modules only.
#pragma once

#include <string>

#include "table/export2d.h"

// One opening of the kind (0 to 13): the input of its group, then the
// export of OPENINGS.VMX or OPENINGS_ARC.VMX. A door, window or niche
// answers what the export answered (the caller repeats the kind for 4); a
// filling 0; -1 when the module or export is missing or the input was
// cancelled.
int holesEntryOnce(const Export2D* table, int kind);

// Joins the selected curves into one boundary and calls FacingSub of
// CLADDING.DLL; without the library, its export, or when FacingSub
// answers non-zero the curves are put back. -1 when a selection step
// failed, else 0.
int facingInputCurves(const Export2D* table);

// The path of the bulletin program beside the module at modulePath:
// the path cut at its last "\" or "/" (kept whole without one) and
// "\START\BULLETIN.EXE".
std::string bulletinProgramPath(const std::string& modulePath);
// The help topic of the module at modulePath: from its last separator on
// "\HELP\KVZ2D_KVZ.CHM::/zdroje\uvod.htm"; empty without a separator.
std::string helpTopicPath(const std::string& modulePath);

// vlNews and QTRN_HELP for this module.
void startBulletin(const Export2D* table);
void openQuickHelp(const Export2D* table);
