#include "shared/geometry/point_in.h"

#include "shared/geometry/curve_kit.h"
#include "shared/geometry/piece_index.h"
#include "shared/geometry/split.h"

#include <memory>
#include <vector>

static int placeAmong(const GcGePoint2d& point, const std::vector<const GcGeCurve2d*>& pieces) {
  const GcGeTol& tol = GcGeContext::gTol;
  int crossings = 0;
  for (const GcGeCurve2d* c : pieces) {
    if (c->distanceTo(point, tol) <= tol.equalPoint())
      return 2;
    crossings += geo::rayCrossings(*c, point);
  }
  return crossings % 2;
}

int pointInCurves(const GcGePoint2d& point, const GcGeCurve2dPtrArray& curves) {
  std::vector<const GcGeCurve2d*> pieces;
  for (const GcGeCurve2d* c : curves)
    if (c)
      geo::collectPieces(*c, pieces);
  return placeAmong(point, pieces);
}

int pointInCurve(const GcGePoint2d& point, const GcGeCurve2d& closedCurve) {
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(closedCurve, pieces);
  return placeAmong(point, pieces);
}

int classifyCurve(const GcGeCurve2d& a, const GcGeCurve2d& b) {
  std::vector<const GcGeCurve2d*> piecesB;
  geo::collectPieces(b, piecesB);
  geo::PlaceIndex index(piecesB);
  if (!geo::isBounded(a)) {
    // An unbounded curve reaches out of every closed curve.
    std::vector<double> onA, onB;
    geo::meetingParams(a, b, true, onA, onB);
    return onA.empty() ? kCurveOutside : kCurveCrossing;
  }
  std::vector<double> onA, onB;
  geo::meetingParams(a, b, true, onA, onB);
  bool meets = !onA.empty();
  bool in = false, out = false, on = false;
  for (GcGeCurve2d* part : geo::cutAtParams(a, onA)) {
    std::unique_ptr<GcGeCurve2d> owned(part);
    switch (index.place(geo::midOf(*part))) {
    case 0: out = true; break;
    case 1: in = true; break;
    default: on = true; break;
    }
  }
  if (in && out)
    return kCurveCrossing;
  if (in)
    return meets || on ? kCurveInsideTouching : kCurveInside;
  if (out)
    return meets || on ? kCurveOutsideTouching : kCurveOutside;
  return kCurveOn;
}
