// Small geometric edits: the solid hatch of boundary curves for other
// modules, aligning dimension lines, the horizontal direction of
// dimensions and reversing lines and polylines.
#pragma once

#include "resbuf/resbuf16.h"
#include "table/export2d.h"

// The HATCH data (pattern SOLID) of the closed loops that the curves of the
// entity-data chains form, with the first chain's properties; null when a
// chain array is missing, no chain is a curve, or no loop closes (the last
// shows "Unable to create hatch"). The result stays the module's until the
// next call, which frees it.
resbuf_16* solidHatchOfChains(const Export2D* table, const resbuf_16* const* chains, unsigned count);
// Frees the last result of solidHatchOfChains.
void releaseSolidHatch();

// Moves the dimension lines of selected aligned dimensions parallel to a
// picked reference onto the reference's line (strings 586, 585; 603 when
// some were not parallel). -1 when a selection step failed.
int alignDimensions(const Export2D* table);

// Sets the horizontal direction (51) of the selected dimensions to the
// current UCS (string 624). -1 when a selection step failed.
int updateDimensionBase(const Export2D* table);

// Reverses the selected lines and polylines (string 117); a polyline whose
// extrusion points down is left as it runs. -1 when a selection step failed.
int reverseCurves(const Export2D* table);
