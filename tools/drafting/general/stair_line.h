// The walking line of a stair: the path with a small circle where the
// walk starts, the path beginning at the circle's rim and an open arrow
// head where it ends; 100 mm circle radius, 200 mm arrow legs.
#pragma once

#include "gcge/GcGeCompositeCurve2d.h"
#include "table/export2d.h"

// Draws the walking line along the path, which runs from the start of the
// walk to its end; the path is reversed in place. Always 0.
int stairsOutputLine(const Export2D* table, GcGeCompositeCurve2d& path);

// The path from the selected curves (string 101), which it replaces; -1
// when the selection is cancelled or the curves form no chain (message 170)
// or several (171), the selection then left as it was.
int stairsLineByCurves(const Export2D* table);

// The path from points picked one after another (strings 175 and 111),
// ended by Enter after at least two. Always 0.
int stairsLineByPoints(const Export2D* table);
