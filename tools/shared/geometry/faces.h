// Closed loops from pieces that meet end to start: the directed tracing of
// a region's kept boundary pieces, and the faces of an arrangement of
// undirected pieces. At a vertex where several pieces leave, the one that
// turns most to the left is taken, so that each loop keeps its area on its
// left and touching loops stay apart.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"

#include <vector>

namespace geo {

// Takes over the directed pieces and appends the closed loops they form to
// loops as composites; pieces that close no loop are deleted.
void traceDirectedLoops(std::vector<GcGeCurve2d*>& pieces, GcGeCurve2dPtrArray& loops);

// The bounded faces of the arrangement of the pieces (each usable in both
// directions), as counter-clockwise composites of copies. Pieces with a
// free end are left out first.
void traceFaces(const std::vector<GcGeCurve2d*>& pieces, GcGeCurve2dPtrArray& faces);

} // namespace geo
