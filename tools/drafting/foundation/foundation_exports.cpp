// The export through which another module has the strip foundations of a
// pipe route drawn into the route's longitudinal profile.
#include "app/command_entry.h"
#include "drafting/foundation/profile_painter.h"
#include "drafting/foundation/strip_foundation_dlg.h"
#include "platform/mfc.h"
#include "platform/win_types.h"
#include "table/find_export2d.h"

// segments: count doubles, 8 a segment (planStart, cutStart, planEnd,
// cutEnd, x and y each); builderOpen: the caller runs the binary builder.
VL_EXPORT void PAINT_STRIP_FOUNDATION(double* segments, unsigned int count, double factor,
                                      bool builderOpen) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  paintStripFoundation(findExport2D(), segments, count, factor, builderOpen);
}

// The command that places or edits a strip foundation part.
VLTOOLS_COMMAND(stripFoundation) {
  commandEntry entry(argc, argv);
  return stripFoundationCommand(entry.table());
}
