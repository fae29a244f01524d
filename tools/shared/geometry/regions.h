// Cutting, trimming and combining closed regions bounded by segments and
// arcs. Results keep the pieces exact (no polygons) and are new curves
// owned by the caller. A region of several loops counts a point inside
// when it lies inside an odd number of them (holes inside outlines).
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"

// The closed parts into which the cutter divides the closed curve: the
// bounded faces that the closed curve and the pieces of the cutter between
// its meetings with it form (parts outside the closed curve included, when
// the cutter leaves it and comes back), counter-clockwise. Cutter ends
// that lead nowhere do not cut. False, parts unchanged, when the cutter
// does not divide the curve.
bool cutClosedCurve(const GcGeCurve2d& cutter, const GcGeCurve2d& closedCurve, GcGeCurve2dPtrArray& parts);

// Appends the parts of curve inside the closed boundary (keepInside
// non-zero; stretches on the boundary count as inside) or outside it, in
// the curve's order and direction: a part that only touches the boundary
// stays whole, and a closed curve's parts that meet at its seam are one.
// Returns the number of parts appended.
int trimCurveByBoundary(const GcGeCurve2d& curve, const GcGeCurve2d& boundary, GcGeCurve2dPtrArray& out,
                        int keepInside);

enum RegionOperation {
  kRegionUnion,
  kRegionIntersection,
  kRegionDifference, // the first region less the second
};

// Combines two regions, each given by its closed loops: the boundary
// pieces are cut where the regions meet, each piece is kept when the
// result lies on one side of it only, and the kept pieces are chained into
// closed loops, each with the result on its left (outlines
// counter-clockwise, holes clockwise). Appends the loops to out; returns
// their number.
int combineRegionLoops(const GcGeCurve2dPtrArray& first, const GcGeCurve2dPtrArray& second,
                       RegionOperation operation, GcGeCurve2dPtrArray& out);

// The closed curve clipped to the closed boundary: its part inside the
// boundary (keepInside non-zero) or outside it, chained into closed curves.
// Returns the number of closed curves appended.
int combineRegions(const GcGeCurve2d& closedCurve, const GcGeCurve2d& boundary, GcGeCurve2dPtrArray& out,
                   int keepInside);
