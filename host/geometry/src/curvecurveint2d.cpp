#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"

#include "intersect.h"
#include "numeric.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using gcge::RawHit;
using gcge::RawOverlap;

// A simple curve of a (possibly nested) composite with the linear map of
// its own parameter to the top curve's: global = offset + scale * local.
struct Part {
  const GcGeCurve2d* curve;
  double offset, scale;
  GcGeBoundBlock2d box;
};

void flatten(const GcGeCurve2d& curve, double offset, double scale, std::vector<Part>& parts) {
  if (curve.type() != GcGe::kCompositeCrv2d) {
    parts.push_back({&curve, offset, scale, curve.boundBlock()});
    return;
  }
  const auto& comp = static_cast<const GcGeCompositeCurve2d&>(curve);
  for (int i = 0; i < comp.numCurves(); ++i) {
    const GcGeCurve2d* piece = comp.curveAt(i);
    GcGeInterval range;
    piece->getInterval(range);
    double lo = range.lowerBound(), hi = range.upperBound();
    double span = comp.pieceStart(i + 1) - comp.pieceStart(i);
    double s = hi > lo ? span / (hi - lo) : 0.0;
    // global = start_i + (local - lo) * s, then the outer map.
    flatten(*piece, offset + scale * (comp.pieceStart(i) - lo * s), scale * s, parts);
  }
}

// The direction in which the curve arrives at param (before) and leaves
// it (after); at a joint of a composite the neighbouring pieces'.
void halfTangents(const GcGeCurve2d& curve, double param, GcGeVector2d& before, GcGeVector2d& after) {
  before = after = curve.evalDeriv(param, 1);
  if (curve.type() != GcGe::kCompositeCrv2d)
    return;
  const auto& comp = static_cast<const GcGeCompositeCurve2d&>(curve);
  int n = comp.numCurves();
  double eps = GcGeContext::gTol.equalPoint();
  for (int i = 0; i <= n; ++i) {
    if (std::fabs(comp.pieceStart(i) - param) > 1e3 * eps + 1e-9 * comp.pieceStart(n))
      continue;
    int prev = i - 1, next = i;
    if (prev < 0 && comp.isClosed())
      prev = n - 1;
    if (next >= n && comp.isClosed())
      next = 0;
    GcGeInterval range;
    if (prev >= 0) {
      comp.curveAt(prev)->getInterval(range);
      before = comp.curveAt(prev)->evalDeriv(range.upperBound(), 1);
    }
    if (next < n) {
      comp.curveAt(next)->getInterval(range);
      after = comp.curveAt(next)->evalDeriv(range.lowerBound(), 1);
    }
    return;
  }
}

// Whether two curves through one point cross there, from the directions
// in and out of the point: they cross when the second curve's two
// half-directions lie on different sides of the first curve's.
bool crossesAt(const GcGeCurve2d& c1, double t1, const GcGeCurve2d& c2, double t2, const GcGeTol& tol) {
  GcGeVector2d in1, out1, in2, out2;
  halfTangents(c1, t1, in1, out1);
  halfTangents(c2, t2, in2, out2);
  if (in1.isZeroLength() || out1.isZeroLength() || in2.isZeroLength() || out2.isZeroLength())
    return false;
  // Angles measured counter-clockwise from the first curve's way back.
  GcGeVector2d back1 = -in1, back2 = -in2;
  auto ccw = [](const GcGeVector2d& from, const GcGeVector2d& to) {
    return gcge::angleFrom(from.angleTo(to), 0.0);
  };
  double sector = ccw(back1, out1);
  double a = ccw(back1, back2), b = ccw(back1, out2);
  double angTol = std::max(tol.equalVector(), 1e-9);
  auto onEdge = [&](double x) {
    return x <= angTol || x >= gcge::kTwoPi - angTol || std::fabs(x - sector) <= angTol;
  };
  if (onEdge(a) || onEdge(b))
    return false; // a shared direction: touching
  return (a < sector) != (b < sector);
}

// Curve lengths between two parameters, treating the seam of a closed
// curve as one place.
bool sameParam(const GcGeCurve2d& c, double a, double b, double reach) {
  if (c.length(a, b) <= reach)
    return true;
  GcGeInterval range;
  c.getInterval(range);
  if (!range.isBounded() || !c.isClosed())
    return false;
  double lo = std::min(a, b), hi = std::max(a, b);
  return c.length(range.lowerBound(), lo) + c.length(hi, range.upperBound()) <= reach;
}

} // namespace

GcGeCurveCurveInt2d::GcGeCurveCurveInt2d(const GcGeCurve2d& curve1, const GcGeCurve2d& curve2,
                                         const GcGeTol& tol) {
  set(curve1, curve2, tol);
}

GcGeCurveCurveInt2d& GcGeCurveCurveInt2d::set(const GcGeCurve2d& curve1, const GcGeCurve2d& curve2,
                                              const GcGeTol& tol) {
  m_curve1 = &curve1;
  m_curve2 = &curve2;
  m_tol = tol;
  m_points.clear();
  m_overlaps.clear();
  std::vector<Part> parts1, parts2;
  flatten(curve1, 0.0, 1.0, parts1);
  flatten(curve2, 0.0, 1.0, parts2);
  const double eps = tol.equalPoint();

  struct Found {
    Point point;
    int part1, part2;
  };
  std::vector<Found> found;
  for (size_t i = 0; i < parts1.size(); ++i) {
    for (size_t j = 0; j < parts2.size(); ++j) {
      if (parts1[i].box.isDisjoint(parts2[j].box, tol))
        continue;
      std::vector<RawHit> hits;
      std::vector<RawOverlap> overlaps;
      gcge::intersectSimple(*parts1[i].curve, *parts2[j].curve, tol, hits, overlaps);
      const Part &p1 = parts1[i], &p2 = parts2[j];
      for (const RawHit& h : hits)
        found.push_back({{h.point, p1.offset + p1.scale * h.t1, p2.offset + p2.scale * h.t2, h.tangential},
                         static_cast<int>(i), static_cast<int>(j)});
      for (const RawOverlap& o : overlaps) {
        double a1 = p1.offset + p1.scale * o.lo1, b1 = p1.offset + p1.scale * o.hi1;
        double a2 = p2.offset + p2.scale * o.lo2, b2 = p2.offset + p2.scale * o.hi2;
        bool same = o.sameDirection == ((p1.scale >= 0) == (p2.scale >= 0));
        m_overlaps.push_back({std::min(a1, b1), std::max(a1, b1), std::min(a2, b2), std::max(a2, b2), same});
      }
    }
  }

  // Overlaps that continue one another (pieces of two composites lying on
  // each other) become one.
  std::sort(m_overlaps.begin(), m_overlaps.end(),
            [](const Overlap& a, const Overlap& b) { return a.lower1 < b.lower1; });
  std::vector<Overlap> merged;
  for (const Overlap& o : m_overlaps) {
    if (!merged.empty()) {
      Overlap& last = merged.back();
      bool joins1 = sameParam(curve1, last.upper1, o.lower1, 2 * eps);
      bool joins2 = last.sameDirection == o.sameDirection &&
                    (o.sameDirection ? sameParam(curve2, last.upper2, o.lower2, 2 * eps)
                                     : sameParam(curve2, o.upper2, last.lower2, 2 * eps));
      if (joins1 && joins2) {
        last.upper1 = o.upper1;
        last.lower2 = std::min(last.lower2, o.lower2);
        last.upper2 = std::max(last.upper2, o.upper2);
        continue;
      }
    }
    merged.push_back(o);
  }
  m_overlaps = std::move(merged);

  // Points: ordered along curve 1, one per place (a point at a joint is
  // found on both pieces), none inside an overlap.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.point.param1 < b.point.param1; });
  // The stretch of curve 1 that each overlap covers, to test points by
  // place (a closed curve's seam has two parameters).
  std::vector<std::unique_ptr<GcGeCurve2d>> stretches;
  for (const Overlap& o : m_overlaps)
    stretches.emplace_back(std::isfinite(o.lower1) && std::isfinite(o.upper1)
                               ? curve1.subCurve(o.lower1, o.upper1)
                               : nullptr);
  for (const Found& f : found) {
    bool inOverlap = false;
    for (size_t k = 0; k < m_overlaps.size() && !inOverlap; ++k) {
      const Overlap& o = m_overlaps[k];
      if (stretches[k]) {
        inOverlap = stretches[k]->distanceTo(f.point.point, tol) <= 2 * eps;
      } else {
        double t1 = std::clamp(f.point.param1, o.lower1, o.upper1);
        inOverlap = curve1.evalPoint(t1).distanceTo(f.point.point) <= 2 * eps;
      }
    }
    if (inOverlap)
      continue;
    bool duplicate = false;
    for (Point& kept : m_points) {
      if (kept.point.distanceTo(f.point.point) > 2 * eps)
        continue;
      if (!sameParam(curve1, kept.param1, f.point.param1, 4 * eps) ||
          !sameParam(curve2, kept.param2, f.point.param2, 4 * eps))
        continue;
      duplicate = true;
      // Found on two pieces of a composite: decide from the directions
      // around the joint whether the curves cross there.
      kept.tangential = !crossesAt(curve1, kept.param1, curve2, kept.param2, tol);
      break;
    }
    if (!duplicate)
      m_points.push_back(f.point);
  }
  return *this;
}

void GcGeCurveCurveInt2d::getIntParams(int intNum, double& param1, double& param2) const {
  param1 = m_points[intNum].param1;
  param2 = m_points[intNum].param2;
}

double GcGeCurveCurveInt2d::intPointTol(int intNum) const {
  const Point& p = m_points[intNum];
  return m_curve1->evalPoint(p.param1).distanceTo(m_curve2->evalPoint(p.param2));
}

void GcGeCurveCurveInt2d::getOverlapRanges(int overlapNum, GcGeInterval& range1,
                                           GcGeInterval& range2) const {
  const Overlap& o = m_overlaps[overlapNum];
  range1 = GcGeInterval(m_tol.equalPoint());
  range2 = GcGeInterval(m_tol.equalPoint());
  if (std::isfinite(o.lower1) && std::isfinite(o.upper1))
    range1.set(o.lower1, o.upper1);
  else if (std::isfinite(o.lower1))
    range1.set(true, o.lower1);
  else if (std::isfinite(o.upper1))
    range1.set(false, o.upper1);
  if (std::isfinite(o.lower2) && std::isfinite(o.upper2))
    range2.set(o.lower2, o.upper2);
  else if (std::isfinite(o.lower2))
    range2.set(true, o.lower2);
  else if (std::isfinite(o.upper2))
    range2.set(false, o.upper2);
}

GcGe::GcGeXOverlapDirection GcGeCurveCurveInt2d::overlapDirection(int overlapNum) const {
  return m_overlaps[overlapNum].sameDirection ? GcGe::kSameDirection : GcGe::kOppositeDirection;
}

GcGeCurveCurveInt2d& GcGeCurveCurveInt2d::swapCurves() {
  std::swap(m_curve1, m_curve2);
  for (Point& p : m_points)
    std::swap(p.param1, p.param2);
  for (Overlap& o : m_overlaps) {
    std::swap(o.lower1, o.lower2);
    std::swap(o.upper1, o.upper2);
  }
  std::stable_sort(m_points.begin(), m_points.end(),
                   [](const Point& a, const Point& b) { return a.param1 < b.param1; });
  std::stable_sort(m_overlaps.begin(), m_overlaps.end(),
                   [](const Overlap& a, const Overlap& b) { return a.lower1 < b.lower1; });
  return *this;
}
