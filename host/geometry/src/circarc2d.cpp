#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLinearEnt2d.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>

using gcge::kPi;
using gcge::kTwoPi;
using gcge::normaliseAngles;
using gcge::shiftIntoFirstTurn;


GcGeCircArc2d::GcGeCircArc2d() = default;

GcGeCircArc2d::GcGeCircArc2d(const GcGePoint2d& center, double radius) { set(center, radius); }

GcGeCircArc2d::GcGeCircArc2d(const GcGePoint2d& center, double radius, double startAng,
                             double endAng, const GcGeVector2d& refVec, bool isClockWise) {
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

GcGeCircArc2d::GcGeCircArc2d(const GcGePoint2d& startPoint, const GcGePoint2d& point,
                             const GcGePoint2d& endPoint) {
  set(startPoint, point, endPoint);
}

GcGeCircArc2d::GcGeCircArc2d(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint,
                             double bulge, bool bulgeFlag) {
  set(startPoint, endPoint, bulge, bulgeFlag);
}

GcGeCircArc2d& GcGeCircArc2d::set(const GcGePoint2d& center, double radius) {
  return set(center, radius, 0.0, kTwoPi);
}

GcGeCircArc2d& GcGeCircArc2d::set(const GcGePoint2d& center, double radius, double startAng,
                                  double endAng, const GcGeVector2d& refVec, bool isClockWise) {
  m_center = center;
  m_radius = std::fabs(radius);
  setRefVec(refVec);
  m_clockwise = isClockWise;
  return setAngles(startAng, endAng);
}

GcGeCircArc2d& GcGeCircArc2d::set(const GcGePoint2d& startPoint, const GcGePoint2d& point,
                                  const GcGePoint2d& endPoint) {
  GcGe::ErrorCondition error;
  return set(startPoint, point, endPoint, error);
}

GcGeCircArc2d& GcGeCircArc2d::set(const GcGePoint2d& p1, const GcGePoint2d& p2,
                                  const GcGePoint2d& p3, GcGe::ErrorCondition& error) {
  const GcGeTol& tol = GcGeContext::gTol;
  if (p1.isEqualTo(p2, tol)) {
    error = GcGe::kEqualArg1Arg2;
    return *this;
  }
  if (p1.isEqualTo(p3, tol)) {
    error = GcGe::kEqualArg1Arg3;
    return *this;
  }
  if (p2.isEqualTo(p3, tol)) {
    error = GcGe::kEqualArg2Arg3;
    return *this;
  }
  GcGeVector2d a = p2 - p1, b = p3 - p1;
  double cross = a.crossProduct(b);
  if (std::fabs(cross) <= tol.equalVector() * a.length() * b.length()) {
    error = GcGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }
  // Centre relative to p1 from the two perpendicular bisectors.
  double a2 = a.lengthSqrd(), b2 = b.lengthSqrd();
  GcGeVector2d rel((b.y * a2 - a.y * b2) / (2.0 * cross), (a.x * b2 - b.x * a2) / (2.0 * cross));
  GcGePoint2d center = p1 + rel;
  bool clockwise = cross < 0.0; // p1 -> p2 -> p3 turns right
  GcGeVector2d from = p1 - center, to = p3 - center;
  double sweep = from.angleTo(to);
  if (clockwise)
    sweep = -sweep;
  if (sweep <= 0.0)
    sweep += kTwoPi;
  error = GcGe::kOk;
  return set(center, rel.length(), 0.0, sweep, from, clockwise);
}

GcGeCircArc2d& GcGeCircArc2d::set(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint,
                                  double bulge, bool bulgeFlag) {
  double included = bulgeFlag ? 4.0 * std::atan(bulge) : bulge;
  GcGeVector2d chord = endPoint - startPoint;
  double len = chord.length();
  if (included == 0.0 || len == 0.0 || std::fabs(included) > kTwoPi)
    return *this;
  double offset = 0.5 * len / std::tan(0.5 * included);
  GcGePoint2d center = startPoint + chord * 0.5 + chord.perpVector() / len * offset;
  return set(center, center.distanceTo(startPoint), 0.0, std::fabs(included), startPoint - center,
             included < 0.0);
}

double GcGeCircArc2d::worldAngleAt(double param) const { return (evalPoint(param) - m_center).angle(); }

bool GcGeCircArc2d::isInside(const GcGePoint2d& point, const GcGeTol& tol) const {
  return point.distanceTo(m_center) < m_radius - tol.equalPoint();
}

GcGeCircArc2d& GcGeCircArc2d::setAngles(double startAng, double endAng) {
  normaliseAngles(startAng, endAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

GcGeCircArc2d& GcGeCircArc2d::setRefVec(const GcGeVector2d& refVec) {
  double len = refVec.length();
  m_refVec = len > 0.0 ? refVec / len : GcGeVector2d::kXAxis;
  return *this;
}

GcGeCircArc2d& GcGeCircArc2d::setToComplement() {
  double start = m_endAng, end = m_startAng + kTwoPi;
  shiftIntoFirstTurn(start, end);
  return setAngles(start, end);
}

bool GcGeCircArc2d::intersectWith(const GcGeLinearEnt2d& line, int& intn, GcGePoint2d& p1,
                                  GcGePoint2d& p2, const GcGeTol& tol) const {
  GcGeCurveCurveInt2d hits(*this, line, tol);
  intn = std::min(2, hits.numIntPoints());
  if (intn > 0)
    p1 = hits.intPoint(0);
  if (intn > 1)
    p2 = hits.intPoint(1);
  return intn > 0;
}

bool GcGeCircArc2d::intersectWith(const GcGeCircArc2d& arc, int& intn, GcGePoint2d& p1,
                                  GcGePoint2d& p2, const GcGeTol& tol) const {
  GcGeCurveCurveInt2d hits(*this, arc, tol);
  intn = std::min(2, hits.numIntPoints());
  if (intn > 0)
    p1 = hits.intPoint(0);
  if (intn > 1)
    p2 = hits.intPoint(1);
  return intn > 0;
}

bool GcGeCircArc2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kCircArc2d || GcGeCurve2d::isKindOf(id);
}

bool GcGeCircArc2d::isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol) const {
  if (other.type() != GcGe::kCircArc2d)
    return false;
  const auto& o = static_cast<const GcGeCircArc2d&>(other);
  return m_center.isEqualTo(o.m_center, tol) && std::fabs(m_radius - o.m_radius) <= tol.equalPoint() &&
         startPoint().isEqualTo(o.startPoint(), tol) && endPoint().isEqualTo(o.endPoint(), tol) &&
         evalPoint(0.5 * (m_startAng + m_endAng))
             .isEqualTo(o.evalPoint(0.5 * (o.m_startAng + o.m_endAng)), tol);
}

bool GcGeCircArc2d::canTransformBy(const GcGeMatrix2d& m) const {
  return !m.isSingular() && m.isUniScaledOrtho();
}

GcGeCircArc2d& GcGeCircArc2d::transformBy(const GcGeMatrix2d& m) {
  if (!canTransformBy(m))
    return *this;
  GcGeVector2d ref = m * m_refVec;
  double scale = ref.length();
  m_center.transformBy(m);
  m_radius *= scale;
  m_refVec = ref / scale;
  if (m.det() < 0.0)
    m_clockwise = !m_clockwise;
  return *this;
}

void GcGeCircArc2d::getInterval(GcGeInterval& range) const { range.set(m_startAng, m_endAng); }

bool GcGeCircArc2d::setInterval(const GcGeInterval& range) {
  if (!range.isBounded())
    return false;
  setAngles(range.lowerBound(), range.upperBound());
  return true;
}

bool GcGeCircArc2d::isClosed(const GcGeTol& tol) const {
  return (kTwoPi - (m_endAng - m_startAng)) * m_radius <= tol.equalPoint() && m_radius > tol.equalPoint();
}

bool GcGeCircArc2d::isPeriodic(double& period) const {
  if (!isClosed())
    return false;
  period = kTwoPi;
  return true;
}

GcGeCircArc2d& GcGeCircArc2d::gcReverseParam() {
  double start = -m_endAng, end = -m_startAng;
  shiftIntoFirstTurn(start, end);
  m_startAng = start;
  m_endAng = end;
  m_clockwise = !m_clockwise;
  return *this;
}

GcGeVector2d GcGeCircArc2d::sideVec() const {
  GcGeVector2d side = m_refVec.perpVector();
  return m_clockwise ? -side : side;
}

GcGePoint2d GcGeCircArc2d::evalPoint(double param) const {
  return m_center + (m_refVec * std::cos(param) + sideVec() * std::sin(param)) * m_radius;
}

GcGeVector2d GcGeCircArc2d::evalDeriv(double param, int order) const {
  double c = std::cos(param), s = std::sin(param);
  if (order == 1)
    return (m_refVec * -s + sideVec() * c) * m_radius;
  return (m_refVec * c + sideVec() * s) * -m_radius;
}

double GcGeCircArc2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const {
  if (m_radius == 0.0)
    return datumParam;
  return datumParam + (posParamDir ? length : -length) / m_radius;
}

void GcGeCircArc2d::getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                                     GcGe::OffsetCrvExtType, const GcGeTol& tol) const {
  // The centre lies to the left of a counter-clockwise arc.
  double radius = m_clockwise ? m_radius + distance : m_radius - distance;
  if (radius <= tol.equalPoint())
    return;
  auto* arc = new GcGeCircArc2d(*this);
  arc->m_radius = radius;
  offsetCurveList.append(arc);
}

double GcGeCircArc2d::angleParamOf(const GcGePoint2d& point) const {
  GcGeVector2d d = point - m_center;
  double local = std::atan2(d.dotProduct(sideVec()), d.dotProduct(m_refVec));
  return gcge::angleFrom(local, m_startAng);
}

double GcGeCircArc2d::closestParam(const GcGePoint2d& point, const GcGeTol& tol) const {
  if (point.distanceTo(m_center) == 0.0)
    return m_startAng;
  double t = angleParamOf(point);
  if (isClosed(tol)) {
    // The seam belongs to the start.
    return (m_endAng - t) * m_radius <= tol.equalPoint() ? m_startAng : t;
  }
  if (t <= m_endAng)
    return t;
  double toStart = point.distanceTo(startPoint()), toEnd = point.distanceTo(endPoint());
  return toEnd < toStart ? m_endAng : m_startAng;
}

double GcGeCircArc2d::lengthBetween(double a, double b) const { return std::fabs(b - a) * m_radius; }

GcGeBoundBlock2d GcGeCircArc2d::boundsBetween(double a, double b) const {
  GcGeBoundBlock2d box(evalPoint(a), evalPoint(b));
  if (b - a >= kTwoPi) {
    GcGeVector2d r(m_radius, m_radius);
    return GcGeBoundBlock2d(m_center - r, m_center + r);
  }
  const GcGeVector2d axes[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (const GcGeVector2d& w : axes) {
    double local = std::atan2(w.dotProduct(sideVec()), w.dotProduct(m_refVec));
    double t = gcge::angleFrom(local, a);
    if (t <= b)
      box.extend(m_center + w * m_radius);
  }
  return box;
}

GcGeCurve2d* GcGeCircArc2d::subCurve(double a, double b) const {
  auto* arc = new GcGeCircArc2d(*this);
  arc->m_startAng = a;
  arc->m_endAng = std::min(b, a + kTwoPi);
  return arc;
}

void GcGeCircArc2d::sampleBetween(double a, double b, double approxEps, GcGePoint2dArray& points,
                                  GcGeDoubleArray& params, bool includeEnd) const {
  double step = kPi / 2.0;
  if (approxEps < m_radius)
    step = std::min(step, 2.0 * std::acos(1.0 - approxEps / m_radius));
  int n = std::max(1, static_cast<int>(std::ceil((b - a) / step - 1e-9)));
  for (int i = 0; i < n; ++i) {
    double t = a + (b - a) * i / n;
    points.append(evalPoint(t));
    params.append(t);
  }
  if (includeEnd) {
    points.append(evalPoint(b));
    params.append(b);
  }
}
