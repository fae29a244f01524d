// Splitting drawn lines along a path of picked points: the parts of each
// line segment that lie on the path and the parts that do not, and, for
// every segment of the path, the stretches that no line covers yet.
//
// The path's segments are (path[i-1], path[i]) for i = 1 .. n-1. The
// coverage record holds one interval array per path segment, in the
// segment's own parameter (0 at path[i-1], 1 at path[i]); each starts as
// [0, 1] (startPathCoverage) and loses what the split lines cover.
// Line directions, on-line tests and equal points use the working
// tolerance; intervals are built with tolerance 1e-12.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeInterval.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGePoint2d.h"

namespace insulation {

using intervalArray = GcArray<GcGeInterval>;
using pathCoverage = GcArray<intervalArray>;

// The tolerance of the coverage intervals.
inline constexpr double kCoverageTolerance = 1e-12;

// One array holding [0, 1] for every segment of the path (none for a path
// of fewer than two points).
void startPathCoverage(const GcGePoint2dArray& path, pathCoverage& coverage);

// Appends to onPath the parts of the segment that lie on segments of the
// path and to offPath the other parts, as new segments in the segment's
// direction (parts that touch are one, zero-length parts are dropped), and
// takes the covered stretches out of the coverage record.
void splitSegmentByPathOverlap(const GcGeLineSeg2d& segment, const GcGePoint2dArray& path,
                               GcGeCurve2dPtrArray& onPath, GcGeCurve2dPtrArray& offPath,
                               pathCoverage& coverage);

// splitSegmentByPathOverlap for every line segment of curves; a copy of
// every other curve goes to offPath. Returns the number of curves visited.
int splitCurvesByPathOverlap(const GcGeCurve2dPtrArray& curves, const GcGePoint2dArray& path,
                             GcGeCurve2dPtrArray& onPath, GcGeCurve2dPtrArray& offPath, pathCoverage& coverage);

// Appends a new line segment for every uncovered interval of every path
// segment (intervals whose ends coincide give none).
void remainingPathSegments(const GcGePoint2dArray& path, const pathCoverage& coverage, GcGeCurve2dPtrArray& out);

}  // namespace insulation
