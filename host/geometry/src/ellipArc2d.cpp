#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeEllipArc2d.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>

using gcge::kPi;
using gcge::kTwoPi;
using gcge::normaliseAngles;
using gcge::shiftIntoFirstTurn;

namespace {


GcGeVector2d unitOr(const GcGeVector2d& v, const GcGeVector2d& fallback) {
  double len = v.length();
  return len > 0.0 ? v / len : fallback;
}

} // namespace

GcGeEllipArc2d::GcGeEllipArc2d() = default;

GcGeEllipArc2d::GcGeEllipArc2d(const GcGeCircArc2d& arc) { set(arc); }

GcGeEllipArc2d::GcGeEllipArc2d(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                               const GcGeVector2d& minorAxis, double majorRadius, double minorRadius) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

GcGeEllipArc2d::GcGeEllipArc2d(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                               const GcGeVector2d& minorAxis, double majorRadius, double minorRadius,
                               double startAng, double endAng) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

GcGeEllipArc2d& GcGeEllipArc2d::set(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                                    const GcGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius) {
  return set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kTwoPi);
}

GcGeEllipArc2d& GcGeEllipArc2d::set(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                                    const GcGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius, double startAng, double endAng) {
  m_center = center;
  setAxes(majorAxis, minorAxis);
  m_majorRadius = std::fabs(majorRadius);
  m_minorRadius = std::fabs(minorRadius);
  return setAngles(startAng, endAng);
}

GcGeEllipArc2d& GcGeEllipArc2d::set(const GcGeCircArc2d& arc) {
  GcGeVector2d side = arc.refVec().perpVector();
  if (arc.isClockWise())
    side = -side;
  return set(arc.center(), arc.refVec(), side, arc.radius(), arc.radius(), arc.startAng(), arc.endAng());
}

bool GcGeEllipArc2d::isClockWise() const { return m_majorAxis.crossProduct(m_minorAxis) < 0.0; }

bool GcGeEllipArc2d::isCircular(const GcGeTol& tol) const {
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

bool GcGeEllipArc2d::isInside(const GcGePoint2d& point, const GcGeTol& tol) const {
  if (m_majorRadius == 0.0 || m_minorRadius == 0.0)
    return false;
  GcGeVector2d d = point - m_center;
  double u = d.dotProduct(m_majorAxis) / m_majorRadius, v = d.dotProduct(m_minorAxis) / m_minorRadius;
  if (u * u + v * v >= 1.0)
    return false;
  return distanceTo(point, tol) > tol.equalPoint() || !isClosed(tol);
}

GcGeEllipArc2d& GcGeEllipArc2d::setAxes(const GcGeVector2d& majorAxis, const GcGeVector2d& minorAxis) {
  m_majorAxis = unitOr(majorAxis, GcGeVector2d::kXAxis);
  m_minorAxis = unitOr(minorAxis, m_majorAxis.perpVector());
  return *this;
}

GcGeEllipArc2d& GcGeEllipArc2d::setAngles(double startAng, double endAng) {
  normaliseAngles(startAng, endAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

bool GcGeEllipArc2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kEllipArc2d || GcGeCurve2d::isKindOf(id);
}

bool GcGeEllipArc2d::isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol) const {
  if (other.type() != GcGe::kEllipArc2d)
    return false;
  const auto& o = static_cast<const GcGeEllipArc2d&>(other);
  if (!m_center.isEqualTo(o.m_center, tol))
    return false;
  for (int i = 0; i <= 4; ++i) {
    double f = i / 4.0;
    GcGePoint2d p = evalPoint(m_startAng + (m_endAng - m_startAng) * f);
    GcGePoint2d q = o.evalPoint(o.m_startAng + (o.m_endAng - o.m_startAng) * f);
    if (!p.isEqualTo(q, tol))
      return false;
  }
  return true;
}

bool GcGeEllipArc2d::canTransformBy(const GcGeMatrix2d& m) const { return !m.isSingular(); }

GcGeEllipArc2d& GcGeEllipArc2d::transformBy(const GcGeMatrix2d& m) {
  if (!canTransformBy(m))
    return *this;
  // The images of the axes are conjugate diameters; turn them into the
  // principal axes by shifting the parameter by t0.
  GcGeVector2d a = m * axisA(), b = m * axisB();
  double t0 = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.lengthSqrd() - b.lengthSqrd());
  double c = std::cos(t0), s = std::sin(t0);
  GcGeVector2d major = a * c + b * s, minor = b * c - a * s;
  m_center.transformBy(m);
  m_majorRadius = major.length();
  m_minorRadius = minor.length();
  m_majorAxis = unitOr(major, GcGeVector2d::kXAxis);
  m_minorAxis = unitOr(minor, m_majorAxis.perpVector());
  double start = m_startAng - t0, end = m_endAng - t0;
  shiftIntoFirstTurn(start, end);
  m_startAng = start;
  m_endAng = end;
  return *this;
}

void GcGeEllipArc2d::getInterval(GcGeInterval& range) const { range.set(m_startAng, m_endAng); }

bool GcGeEllipArc2d::setInterval(const GcGeInterval& range) {
  if (!range.isBounded())
    return false;
  setAngles(range.lowerBound(), range.upperBound());
  return true;
}

bool GcGeEllipArc2d::isClosed(const GcGeTol& tol) const {
  double r = std::max(m_majorRadius, m_minorRadius);
  return (kTwoPi - (m_endAng - m_startAng)) * r <= tol.equalPoint() && r > tol.equalPoint();
}

bool GcGeEllipArc2d::isPeriodic(double& period) const {
  if (!isClosed())
    return false;
  period = kTwoPi;
  return true;
}

GcGeEllipArc2d& GcGeEllipArc2d::gcReverseParam() {
  // With the minor axis negated the point at -t is the old point at t.
  m_minorAxis = -m_minorAxis;
  double start = -m_endAng, end = -m_startAng;
  shiftIntoFirstTurn(start, end);
  m_startAng = start;
  m_endAng = end;
  return *this;
}

GcGePoint2d GcGeEllipArc2d::evalPoint(double param) const {
  return m_center + axisA() * std::cos(param) + axisB() * std::sin(param);
}

GcGeVector2d GcGeEllipArc2d::evalDeriv(double param, int order) const {
  double c = std::cos(param), s = std::sin(param);
  if (order == 1)
    return axisA() * -s + axisB() * c;
  return axisA() * -c + axisB() * -s;
}

double GcGeEllipArc2d::lengthBetween(double a, double b) const {
  if (a > b)
    std::swap(a, b);
  if (a == b)
    return 0.0;
  double ra = m_majorRadius, rb = m_minorRadius;
  if (std::fabs(ra - rb) <= 1e-15 * std::max(ra, rb))
    return (b - a) * ra;
  auto speed = [&](double t) { return std::hypot(ra * std::sin(t), rb * std::cos(t)); };
  return gcge::integrate(speed, a, b, 1e-13 * (ra + rb) * (1.0 + (b - a)));
}

double GcGeEllipArc2d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const {
  double mean = 0.5 * (m_majorRadius + m_minorRadius);
  if (mean == 0.0 || length == 0.0)
    return datumParam;
  double sign = posParamDir ? 1.0 : -1.0;
  // Newton's method on the arc length, kept inside a bracket.
  double lo = datumParam, hi = datumParam + sign * length / std::min(m_majorRadius, m_minorRadius);
  if (std::min(m_majorRadius, m_minorRadius) == 0.0)
    hi = datumParam + sign * kTwoPi * std::ceil(length / (4.0 * mean) + 1.0);
  double t = datumParam + sign * length / mean;
  for (int i = 0; i < 60; ++i) {
    double reached = lengthBetween(datumParam, t) - length;
    if (std::fabs(reached) <= std::max(tol * 1e-3, 1e-15 * length))
      break;
    if (reached > 0.0)
      hi = t;
    else
      lo = t;
    double speed = evalDeriv(t, 1).length();
    double next = speed > 0.0 ? t - sign * reached / speed : 0.5 * (lo + hi);
    if ((next - lo) * (next - hi) > 0.0) // outside the bracket
      next = 0.5 * (lo + hi);
    t = next;
  }
  return t;
}

void GcGeEllipArc2d::getTrimmedOffset(double, GcGeCurve2dPtrArray&, GcGe::OffsetCrvExtType,
                                      const GcGeTol&) const {}

double GcGeEllipArc2d::closestParam(const GcGePoint2d& point, const GcGeTol& tol) const {
  double a = m_startAng, b = m_endAng;
  if (b <= a)
    return a;
  auto dist2 = [&](double t) { return (evalPoint(t) - point).lengthSqrd(); };
  // Sample, then refine the two best local minima of the samples.
  int samples = std::max(8, static_cast<int>(std::ceil(48.0 * (b - a) / kTwoPi)));
  std::vector<double> d(samples + 1);
  for (int i = 0; i <= samples; ++i)
    d[i] = dist2(a + (b - a) * i / samples);
  double best = a, bestD = d[0];
  if (d[samples] < bestD) {
    best = b;
    bestD = d[samples];
  }
  std::vector<std::pair<double, int>> minima;
  for (int i = 0; i <= samples; ++i) {
    bool left = i == 0 || d[i] <= d[i - 1];
    bool right = i == samples || d[i] <= d[i + 1];
    if (left && right)
      minima.push_back({d[i], i});
  }
  std::sort(minima.begin(), minima.end());
  for (size_t k = 0; k < minima.size() && k < 2; ++k) {
    int i = minima[k].second;
    double lo = a + (b - a) * std::max(0, i - 1) / samples;
    double hi = a + (b - a) * std::min(samples, i + 1) / samples;
    double fmin;
    double t = gcge::findMinimum(dist2, lo, hi, fmin);
    if (fmin < bestD) {
      bestD = fmin;
      best = t;
    }
  }
  // Newton steps on the derivative of the squared distance give the full
  // precision that the minimum search cannot (it finds t only to about the
  // square root of the machine precision).
  for (int i = 0; i < 8; ++i) {
    GcGeVector2d r = evalPoint(best) - point, d1 = evalDeriv(best, 1), d2 = evalDeriv(best, 2);
    double g = r.dotProduct(d1), dg = d1.dotProduct(d1) + r.dotProduct(d2);
    if (dg <= 0.0)
      break;
    double next = std::clamp(best - g / dg, a, b);
    double nextD = dist2(next);
    if (nextD > bestD || next == best)
      break;
    best = next;
    bestD = nextD;
  }
  if (isClosed(tol) && evalPoint(best).distanceTo(evalPoint(a)) <= tol.equalPoint())
    return a; // the seam belongs to the start
  return best;
}

GcGeBoundBlock2d GcGeEllipArc2d::boundsBetween(double a, double b) const {
  GcGeBoundBlock2d box(evalPoint(a), evalPoint(b));
  GcGeVector2d A = axisA(), B = axisB();
  // x(t) and y(t) are extreme where their derivatives vanish.
  const double roots[2] = {std::atan2(B.x, A.x), std::atan2(B.y, A.y)};
  for (double root : roots)
    for (double t0 : {root, root + kPi}) {
      double t = gcge::angleFrom(t0, a);
      if (t <= b)
        box.extend(evalPoint(t));
    }
  return box;
}

GcGeCurve2d* GcGeEllipArc2d::subCurve(double a, double b) const {
  auto* arc = new GcGeEllipArc2d(*this);
  arc->m_startAng = a;
  arc->m_endAng = std::min(b, a + kTwoPi);
  return arc;
}
