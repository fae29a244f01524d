// The length setting of construction lines, XRAYLENGTH, set at the command
// line (clinelength).
#pragma once

#include "table/export2d.h"

// Only for a host whose table answers host kind 0 (a non-zero kind, as
// vlcore's 3, answers 0 at once). Shows the current value in string 648
// ("0" when there is none), asks with GetString and the default "0" and
// stores the answer as typed with WriteEnvString: 1 then; 0 when nothing
// was stored (cancelled, no table).
int setConstructionLineLength(const Export2D* table);
