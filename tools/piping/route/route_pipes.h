// Parallel pipes of a route: the offset of a curve network with its corners
// closed, and the switch of joining pieces end to end.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "piping/route/route_data.h"

// Read by pipeDrawData::joinPieces; set at start. The selection reader
// clears it when it keeps a piece split between two risers, so that later
// joins leave such pieces apart.
extern bool joinPiecesEnabled;

// Offsets every input curve by the distance (positive to the left; a
// distance below the equal-point tolerance copies) and closes the corners
// where input curves meet: both offsets trimmed or extended to their
// corner, or, where one end is already joined, only the free one. On
// success (0) the offsets (new curves, the caller's) and their sources are
// appended in parallel. 1 when some curve does not give exactly one
// offset: nothing is appended and nothing made is kept.
int offsetCurves(const double* distance, const GcGeCurve2dPtrArray& input,
                 GcGeCurve2dPtrArray& offsets, GcGeCurve2dPtrArray& sources);
