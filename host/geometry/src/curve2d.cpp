#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "gcge/GcGeRay2d.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double lowerOf(const GcGeInterval& r) { return r.isBoundedBelow() ? r.lowerBound() : -kInf; }
double upperOf(const GcGeInterval& r) { return r.isBoundedAbove() ? r.upperBound() : kInf; }

} // namespace

bool GcGeCurve2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kCurve2d || GcGeEntity2d::isKindOf(id);
}

void GcGeCurve2d::getInterval(GcGeInterval& range, GcGePoint2d& startPoint,
                              GcGePoint2d& endPoint) const {
  getInterval(range);
  if (range.isBoundedBelow())
    startPoint = evalPoint(range.lowerBound());
  if (range.isBoundedAbove())
    endPoint = evalPoint(range.upperBound());
}

bool GcGeCurve2d::setInterval(const GcGeInterval&) { return false; }

bool GcGeCurve2d::hasStartPoint(GcGePoint2d& point) const {
  GcGeInterval range;
  getInterval(range);
  if (!range.isBoundedBelow())
    return false;
  point = evalPoint(range.lowerBound());
  return true;
}

bool GcGeCurve2d::hasEndPoint(GcGePoint2d& point) const {
  GcGeInterval range;
  getInterval(range);
  if (!range.isBoundedAbove())
    return false;
  point = evalPoint(range.upperBound());
  return true;
}

bool GcGeCurve2d::isClosed(const GcGeTol& tol) const {
  GcGeInterval range;
  getInterval(range);
  if (!range.isBounded())
    return false;
  if (evalPoint(range.lowerBound()).distanceTo(evalPoint(range.upperBound())) > tol.equalPoint())
    return false;
  return lengthBetween(range.lowerBound(), range.upperBound()) > tol.equalPoint();
}

bool GcGeCurve2d::isPeriodic(double&) const { return false; }

GcGePoint2d GcGeCurve2d::evalPoint(double param, int numDeriv, GcGeVector2dArray& derivatives) const {
  derivatives.removeAll();
  for (int order = 1; order <= numDeriv && order <= 2; ++order)
    derivatives.append(evalDeriv(param, order));
  return evalPoint(param);
}

double GcGeCurve2d::length(double fromParam, double toParam, double) const {
  if (fromParam > toParam)
    std::swap(fromParam, toParam);
  return lengthBetween(fromParam, toParam);
}

double GcGeCurve2d::length() const {
  GcGeInterval range;
  getInterval(range);
  if (!range.isBounded())
    return 0.0;
  return lengthBetween(range.lowerBound(), range.upperBound());
}

GcGePoint2d GcGeCurve2d::closestPointTo(const GcGePoint2d& point, const GcGeTol& tol) const {
  return evalPoint(closestParam(point, tol));
}

void GcGeCurve2d::getClosestPointTo(const GcGePoint2d& point, GcGePointOnCurve2d& pointOnCurve,
                                    const GcGeTol& tol) const {
  pointOnCurve.setCurve(*this);
  pointOnCurve.setParameter(closestParam(point, tol));
}

GcGePoint2d GcGeCurve2d::closestPointTo(const GcGeCurve2d& other, GcGePoint2d& pntOnOther,
                                        const GcGeTol& tol) const {
  GcGeCurveCurveInt2d hits(*this, other, tol);
  if (hits.numIntPoints() > 0) {
    double p1, p2;
    hits.getIntParams(0, p1, p2);
    pntOnOther = other.evalPoint(p2);
    return evalPoint(p1);
  }
  if (hits.overlapCount() > 0) {
    GcGeInterval r1, r2;
    hits.getOverlapRanges(0, r1, r2);
    GcGePoint2d p = evalPoint(r1.lowerBound());
    pntOnOther = other.closestPointTo(p, tol);
    return p;
  }

  GcGeInterval range1, range2;
  getInterval(range1);
  other.getInterval(range2);
  double bestDistance = kInf;
  GcGePoint2d bestHere, bestThere;
  auto consider = [&](const GcGePoint2d& here, const GcGePoint2d& there) {
    double d = here.distanceTo(there);
    if (d < bestDistance) {
      bestDistance = d;
      bestHere = here;
      bestThere = there;
    }
  };
  // Ends of either curve against the other.
  if (range1.isBoundedBelow()) {
    GcGePoint2d p = evalPoint(range1.lowerBound());
    consider(p, other.closestPointTo(p, tol));
  }
  if (range1.isBoundedAbove()) {
    GcGePoint2d p = evalPoint(range1.upperBound());
    consider(p, other.closestPointTo(p, tol));
  }
  if (range2.isBoundedBelow()) {
    GcGePoint2d q = other.evalPoint(range2.lowerBound());
    consider(closestPointTo(q, tol), q);
  }
  if (range2.isBoundedAbove()) {
    GcGePoint2d q = other.evalPoint(range2.upperBound());
    consider(closestPointTo(q, tol), q);
  }
  // Interior minima: walk the bounded curve (this one by preference) and
  // refine the best sample.
  const GcGeCurve2d* walked = nullptr;
  const GcGeCurve2d* fixed = nullptr;
  GcGeInterval walkRange;
  bool thisIsLinear = isKindOf(GcGe::kLinearEnt2d), otherIsLinear = other.isKindOf(GcGe::kLinearEnt2d);
  if (range1.isBounded() && !(thisIsLinear && !otherIsLinear && range2.isBounded())) {
    walked = this, fixed = &other, walkRange = range1;
  } else if (range2.isBounded()) {
    walked = &other, fixed = this, walkRange = range2;
  }
  if (walked && !(thisIsLinear && otherIsLinear)) {
    auto distanceAt = [&](double t) { return fixed->distanceTo(walked->evalPoint(t), tol); };
    const int samples = 64;
    double lo = walkRange.lowerBound(), hi = walkRange.upperBound();
    double step = (hi - lo) / samples;
    int bestIndex = 0;
    double bestSample = kInf;
    for (int i = 0; i <= samples; ++i) {
      double d = distanceAt(lo + step * i);
      if (d < bestSample) {
        bestSample = d;
        bestIndex = i;
      }
    }
    double a = lo + step * std::max(0, bestIndex - 1), b = lo + step * std::min(samples, bestIndex + 1);
    double fmin;
    double t = a < b ? gcge::findMinimum(distanceAt, a, b, fmin) : a;
    GcGePoint2d w = walked->evalPoint(t);
    GcGePoint2d f = fixed->closestPointTo(w, tol);
    if (walked == this)
      consider(w, f);
    else
      consider(f, w);
  }
  if (bestDistance == kInf) {
    // Two unbounded straight curves that do not meet: parallel lines.
    GcGePoint2d p = evalPoint(range1.isBoundedBelow() ? range1.lowerBound() : 0.0);
    consider(p, other.closestPointTo(p, tol));
  }
  pntOnOther = bestThere;
  return bestHere;
}

double GcGeCurve2d::distanceTo(const GcGePoint2d& point, const GcGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}

double GcGeCurve2d::distanceTo(const GcGeCurve2d& other, const GcGeTol& tol) const {
  GcGePoint2d there;
  GcGePoint2d here = closestPointTo(other, there, tol);
  return here.distanceTo(there);
}

double GcGeCurve2d::paramOf(const GcGePoint2d& point, const GcGeTol& tol) const {
  return closestParam(point, tol);
}

bool GcGeCurve2d::isOn(const GcGePoint2d& point, const GcGeTol& tol) const {
  double param;
  return isOn(point, param, tol);
}

bool GcGeCurve2d::isOn(const GcGePoint2d& point, double& param, const GcGeTol& tol) const {
  double t = closestParam(point, tol);
  if (evalPoint(t).distanceTo(point) > tol.equalPoint())
    return false;
  param = t;
  return true;
}

bool GcGeCurve2d::isOn(double param, const GcGeTol& tol) const {
  GcGeInterval range;
  getInterval(range);
  if (range.isBoundedBelow() && param < range.lowerBound() &&
      evalPoint(param).distanceTo(evalPoint(range.lowerBound())) > tol.equalPoint())
    return false;
  if (range.isBoundedAbove() && param > range.upperBound() &&
      evalPoint(param).distanceTo(evalPoint(range.upperBound())) > tol.equalPoint())
    return false;
  return true;
}

void GcGeCurve2d::getSamplePoints(int numSample, GcGePoint2dArray& points) const {
  GcGeDoubleArray params;
  getSamplePoints(numSample, points, params);
}

void GcGeCurve2d::getSamplePoints(int numSample, GcGePoint2dArray& points,
                                  GcGeDoubleArray& params) const {
  GcGeInterval range;
  getInterval(range);
  if (!range.isBounded() || numSample < 2)
    return;
  double lo = range.lowerBound(), hi = range.upperBound();
  for (int i = 0; i < numSample; ++i) {
    double t = i + 1 == numSample ? hi : lo + (hi - lo) * i / (numSample - 1);
    points.append(evalPoint(t));
    params.append(t);
  }
}

void GcGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  GcGePoint2dArray& points, GcGeDoubleArray& params) const {
  if (approxEps <= 0.0)
    approxEps = GcGeContext::gTol.equalPoint();
  if (fromParam == toParam) {
    points.append(evalPoint(fromParam));
    params.append(fromParam);
    return;
  }
  bool backwards = fromParam > toParam;
  int firstNew = points.length();
  sampleBetween(std::min(fromParam, toParam), std::max(fromParam, toParam), approxEps, points,
                params, true);
  if (backwards) {
    for (int i = firstNew, j = points.length() - 1; i < j; ++i, --j) {
      points.swap(i, j);
      params.swap(i, j);
    }
  }
}

void GcGeCurve2d::sampleBetween(double a, double b, double approxEps, GcGePoint2dArray& points,
                                GcGeDoubleArray& params, bool includeEnd) const {
  // Split each of a few starting panels until the chord stays within the
  // deviation at its quarter points.
  struct Span {
    double t0, t1;
    int depth;
  };
  const int panels = 8;
  for (int p = 0; p < panels; ++p) {
    double p0 = a + (b - a) * p / panels, p1 = p + 1 == panels ? b : a + (b - a) * (p + 1) / panels;
    std::vector<Span> stack{{p0, p1, 0}};
    while (!stack.empty()) {
      Span s = stack.back();
      stack.pop_back();
      GcGePoint2d q0 = evalPoint(s.t0), q1 = evalPoint(s.t1);
      GcGeVector2d chord = q1 - q0;
      double len = chord.length();
      double worst = 0.0;
      for (double f : {0.25, 0.5, 0.75}) {
        GcGePoint2d q = evalPoint(s.t0 + (s.t1 - s.t0) * f);
        double d = len > 0.0 ? std::fabs(chord.crossProduct(q - q0)) / len : q.distanceTo(q0);
        worst = std::max(worst, d);
      }
      if (worst > approxEps && s.depth < 20) {
        double m = 0.5 * (s.t0 + s.t1);
        stack.push_back({m, s.t1, s.depth + 1}); // the lower half is handled first
        stack.push_back({s.t0, m, s.depth + 1});
        continue;
      }
      points.append(q0);
      params.append(s.t0);
    }
  }
  if (includeEnd) {
    points.append(evalPoint(b));
    params.append(b);
  }
}

void GcGeCurve2d::getSplitCurves(double param, GcGeCurve2d*& piece1, GcGeCurve2d*& piece2) const {
  piece1 = piece2 = nullptr;
  GcGeInterval range;
  getInterval(range);
  double eps = GcGeContext::gTol.equalPoint();
  bool atStart = range.isBoundedBelow() &&
                 (param <= range.lowerBound() || length(range.lowerBound(), param) <= eps);
  bool atEnd = range.isBoundedAbove() &&
               (param >= range.upperBound() || length(param, range.upperBound()) <= eps);
  if (atStart) {
    piece2 = copy();
    return;
  }
  if (atEnd) {
    piece1 = copy();
    return;
  }
  if (isKindOf(GcGe::kLinearEnt2d) && !range.isBounded()) {
    const auto& linear = static_cast<const GcGeLinearEnt2d&>(*this);
    GcGePoint2d p = evalPoint(param);
    GcGeVector2d v = linear.paramVector();
    if (range.isBoundedBelow())
      piece1 = new GcGeLineSeg2d(evalPoint(range.lowerBound()), p);
    else
      piece1 = new GcGeRay2d(p, -v); // a ray can only point away from its base
    piece2 = new GcGeRay2d(p, v);
    return;
  }
  piece1 = subCurve(lowerOf(range), param);
  piece2 = subCurve(param, upperOf(range));
}

bool GcGeCurve2d::explode(GcGeCurve2dPtrArray&, GcGeIntArray&) const { return false; }

GcGeBoundBlock2d GcGeCurve2d::boundBlock() const {
  GcGeInterval range;
  getInterval(range);
  return boundsBetween(lowerOf(range), upperOf(range));
}

GcGeBoundBlock2d GcGeCurve2d::boundBlock(const GcGeInterval& range) const {
  return boundsBetween(lowerOf(range), upperOf(range));
}
