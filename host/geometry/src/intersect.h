// Intersections of two simple curves (straight curves, circular and
// elliptical arcs), the kernels behind GcGeCurveCurveInt2d.
#pragma once

#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeTol.h"

#include <vector>

namespace gcge {

struct RawHit {
  GcGePoint2d point;
  double t1, t2; // each curve's own parameter
  bool tangential;
};

struct RawOverlap {
  double lo1, hi1, lo2, hi2;
  bool sameDirection;
};

// Neither curve may be a composite.
void intersectSimple(const GcGeCurve2d& c1, const GcGeCurve2d& c2, const GcGeTol& tol,
                     std::vector<RawHit>& hits, std::vector<RawOverlap>& overlaps);

// Parallel unit tangents (either direction) within the angular tolerance
// used for contacts.
bool tangentsParallel(const GcGeVector2d& a, const GcGeVector2d& b, const GcGeTol& tol);

} // namespace gcge
