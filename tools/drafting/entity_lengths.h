// The length listing: the total length of the selected curves, shown in
// drawing units and in metres.
#pragma once

#include "table/export2d.h"

// Lets the user select entities (prompt string 627) and copies the
// selection into the selection buffer, leaving it in the drawing; adds up
// the lengths of the curves among them (lines, polylines, arcs, circles,
// ellipses; rays and construction lines have no length). Splines are not
// measured: string 628 tells the user so first. The result dialog (360,
// owned by the host's main window) shows string 577 with the total and
// string 588 with the total in metres, both with the drawing's LUPREC
// decimals (3 when it cannot be read). 0 when the result was shown, -1 when
// a selection step failed (nothing shown).
int listEntityLengths(const Export2D* table);
