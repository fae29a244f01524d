#include "shared/geometry/split.h"

#include "shared/geometry/curve_kit.h"
#include "shared/geometry/piece_index.h"

#include "gcge/GcGeCurveCurveInt2d.h"

#include <algorithm>
#include <cmath>

namespace geo {

static bool nearKept(const GcGePoint2d& p, const GcGePoint2dArray* keep) {
  if (!keep)
    return false;
  for (const GcGePoint2d& k : *keep)
    if (k.isEqualTo(p))
      return true;
  return false;
}

// The point is a free end of the curve: a curve that ends on another only
// touches it.
static bool atFreeEnd(const GcGeCurve2d& c, const GcGePoint2d& p) {
  if (!isBounded(c) || c.isClosed())
    return false;
  return startOf(c).isEqualTo(p) || endOf(c).isEqualTo(p);
}

void meetingParams(const GcGeCurve2d& a, const GcGeCurve2d& b, bool withContacts,
                   std::vector<double>& onA, std::vector<double>& onB, const GcGePoint2dArray* keep) {
  GcGeCurveCurveInt2d hits(a, b);
  for (int i = 0; i < hits.numIntPoints(); ++i) {
    if (!withContacts && (hits.isTangential(i) || atFreeEnd(a, hits.intPoint(i)) ||
                          atFreeEnd(b, hits.intPoint(i))))
      continue;
    if (nearKept(hits.intPoint(i), keep))
      continue;
    double pa, pb;
    hits.getIntParams(i, pa, pb);
    onA.push_back(pa);
    onB.push_back(pb);
  }
  if (!withContacts)
    return;
  for (int i = 0; i < hits.overlapCount(); ++i) {
    GcGeInterval ra, rb;
    hits.getOverlapRanges(i, ra, rb);
    for (double t : {ra.lowerBound(), ra.upperBound()})
      if (!nearKept(a.evalPoint(t), keep))
        onA.push_back(t);
    for (double t : {rb.lowerBound(), rb.upperBound()})
      if (!nearKept(b.evalPoint(t), keep))
        onB.push_back(t);
  }
}

std::vector<double> cutPlaces(const GcGeCurve2d& curve, std::vector<double> params) {
  double lo, hi;
  paramRange(curve, lo, hi);
  const double eps = GcGeContext::gTol.equalPoint();
  std::sort(params.begin(), params.end());
  std::vector<double> cuts{lo};
  for (double t : params) {
    if (t <= lo || t >= hi)
      continue;
    if (curve.length(cuts.back(), t) <= eps)
      continue;
    cuts.push_back(t);
  }
  if (cuts.size() > 1 && curve.length(cuts.back(), hi) <= eps)
    cuts.pop_back();
  cuts.push_back(hi);
  return cuts;
}

std::vector<GcGeCurve2d*> cutAtParams(const GcGeCurve2d& curve, std::vector<double> params) {
  std::vector<double> cuts = cutPlaces(curve, std::move(params));
  std::vector<GcGeCurve2d*> parts;
  if (cuts.size() == 2) {
    parts.push_back(curve.copy());
    return parts;
  }
  for (size_t i = 1; i < cuts.size(); ++i)
    if (GcGeCurve2d* part = curve.subCurve(cuts[i - 1], cuts[i]))
      parts.push_back(part);
  return parts;
}

} // namespace geo

void splitCurveByCurve(const GcGeCurve2d& curve, const GcGeCurve2d& other, GcGeCurve2dPtrArray& pieces) {
  if (!geo::isBounded(curve)) {
    pieces.append(curve.copy());
    return;
  }
  std::vector<double> onCurve, onOther;
  geo::meetingParams(curve, other, true, onCurve, onOther);
  for (GcGeCurve2d* part : geo::cutAtParams(curve, onCurve))
    pieces.append(part);
}

void splitCurvesAtIntersections(GcGeCurve2dPtrArray& curves, int cutAtContacts,
                                const GcGePoint2dArray* keep) {
  std::vector<const GcGeCurve2d*> all;
  for (const GcGeCurve2d* c : curves)
    all.push_back(c);
  std::vector<geo::BoxedPiece> boxes;
  for (const GcGeCurve2d* c : all) {
    if (c && geo::isBounded(*c))
      boxes.push_back(geo::boxed(c));
    else
      boxes.push_back({c, 1, 1, 0, 0}); // an empty box meets nothing
  }
  std::vector<std::vector<double>> cuts(all.size());
  double eps = GcGeContext::gTol.equalPoint();
  geo::forEachTouchingPair(boxes, boxes, true, eps, [&](int i, int j) {
    if (boxes[i].xmin > boxes[i].xmax || boxes[j].xmin > boxes[j].xmax)
      return;
    geo::meetingParams(*all[i], *all[j], cutAtContacts != 0, cuts[i], cuts[j], keep);
  });
  GcGeCurve2dPtrArray result;
  for (size_t i = 0; i < all.size(); ++i) {
    GcGeCurve2d* c = curves[(int)i];
    if (!c)
      continue;
    if (cuts[i].empty() || !geo::isBounded(*c)) {
      result.append(c);
      continue;
    }
    std::vector<GcGeCurve2d*> parts = geo::cutAtParams(*c, cuts[i]);
    for (GcGeCurve2d* p : parts)
      result.append(p);
    delete c;
  }
  curves = result;
}
