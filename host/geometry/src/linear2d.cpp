#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeRay2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The extent of one coordinate c0 + t * dc for t from a to b, either of
// them possibly infinite.
void coordRange(double c0, double dc, double a, double b, double& lo, double& hi) {
  auto at = [&](double t) {
    if (std::isinf(t))
      return dc == 0.0 ? c0 : (dc > 0.0) == (t > 0.0) ? kInf : -kInf;
    return c0 + t * dc;
  };
  double u = at(a), v = at(b);
  lo = std::min(u, v);
  hi = std::max(u, v);
}

} // namespace

// --- Mirroring, which needs a line

GcGeMatrix2d& GcGeMatrix2d::setToMirroring(const GcGeLine2d& line) {
  GcGeVector2d d = line.direction();
  GcGePoint2d p = line.pointOnLine();
  setToIdentity();
  if (d.lengthSqrd() == 0.0)
    return setToMirroring(p);
  // Reflection matrix 2 d d^T - I about a line through p.
  entry[0][0] = 2.0 * d.x * d.x - 1.0;
  entry[0][1] = 2.0 * d.x * d.y;
  entry[1][0] = 2.0 * d.x * d.y;
  entry[1][1] = 2.0 * d.y * d.y - 1.0;
  entry[0][2] = p.x - (entry[0][0] * p.x + entry[0][1] * p.y);
  entry[1][2] = p.y - (entry[1][0] * p.x + entry[1][1] * p.y);
  return *this;
}

GcGeMatrix2d GcGeMatrix2d::mirroring(const GcGeLine2d& line) {
  GcGeMatrix2d m;
  return m.setToMirroring(line);
}

GcGePoint2d& GcGePoint2d::mirror(const GcGeLine2d& line) {
  return transformBy(GcGeMatrix2d::mirroring(line));
}

// --- Common straight-curve operations

bool GcGeLinearEnt2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kLinearEnt2d || GcGeCurve2d::isKindOf(id);
}

GcGeVector2d GcGeLinearEnt2d::direction() const {
  double len = m_vector.length();
  return len > 0.0 ? m_vector / len : GcGeVector2d::kIdentity;
}

void GcGeLinearEnt2d::getLine(GcGeLine2d& line) const { line.set(m_point, m_vector); }

void GcGeLinearEnt2d::getPerpLine(const GcGePoint2d& point, GcGeLine2d& perpLine) const {
  perpLine.set(point, m_vector.perpVector());
}

bool GcGeLinearEnt2d::intersectWith(const GcGeLinearEnt2d& other, GcGePoint2d& point,
                                    const GcGeTol& tol) const {
  if (isParallelTo(other, tol))
    return false;
  double denom = m_vector.crossProduct(other.m_vector);
  if (denom == 0.0)
    return false;
  GcGeVector2d w = other.m_point - m_point;
  double t = w.crossProduct(other.m_vector) / denom;
  double s = w.crossProduct(m_vector) / denom;
  GcGePoint2d p = evalPoint(t);
  if (!isOn(t, tol) || !other.isOn(s, tol))
    return false;
  point = p;
  return true;
}

bool GcGeLinearEnt2d::overlap(const GcGeLinearEnt2d& other, GcGeLinearEnt2d*& overlapCurve,
                              const GcGeTol& tol) const {
  overlapCurve = nullptr;
  if (!isColinearTo(other, tol))
    return false;
  GcGeInterval mine, theirs;
  getInterval(mine);
  other.getInterval(theirs);
  // The other's interval in this entity's parameter.
  double len2 = m_vector.lengthSqrd();
  auto mapped = [&](double s) { return (other.evalPoint(s) - m_point).dotProduct(m_vector) / len2; };
  double lo = -kInf, hi = kInf;
  bool sameDirection = m_vector.dotProduct(other.m_vector) > 0.0;
  if (theirs.isBoundedBelow())
    (sameDirection ? lo : hi) = mapped(theirs.lowerBound());
  if (theirs.isBoundedAbove())
    (sameDirection ? hi : lo) = mapped(theirs.upperBound());
  if (mine.isBoundedBelow())
    lo = std::max(lo, mine.lowerBound());
  if (mine.isBoundedAbove())
    hi = std::min(hi, mine.upperBound());
  if (hi < lo || (std::isfinite(lo) && std::isfinite(hi) &&
                  evalPoint(lo).distanceTo(evalPoint(hi)) <= tol.equalPoint()))
    return false;
  if (std::isfinite(lo) && std::isfinite(hi))
    overlapCurve = new GcGeLineSeg2d(evalPoint(lo), evalPoint(hi));
  else if (std::isfinite(lo))
    overlapCurve = new GcGeRay2d(evalPoint(lo), m_vector);
  else if (std::isfinite(hi))
    overlapCurve = new GcGeRay2d(evalPoint(hi), -m_vector);
  else
    overlapCurve = new GcGeLine2d(m_point, m_vector);
  return true;
}

bool GcGeLinearEnt2d::isParallelTo(const GcGeLinearEnt2d& other, const GcGeTol& tol) const {
  return m_vector.isParallelTo(other.m_vector, tol);
}

bool GcGeLinearEnt2d::isPerpendicularTo(const GcGeLinearEnt2d& other, const GcGeTol& tol) const {
  return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool GcGeLinearEnt2d::isColinearTo(const GcGeLinearEnt2d& other, const GcGeTol& tol) const {
  if (!isParallelTo(other, tol))
    return false;
  GcGeVector2d d = direction();
  return std::fabs(d.crossProduct(other.m_point - m_point)) <= tol.equalPoint();
}

GcGePoint2d GcGeLinearEnt2d::evalPoint(double param) const { return m_point + m_vector * param; }

GcGeVector2d GcGeLinearEnt2d::evalDeriv(double, int order) const {
  return order == 1 ? m_vector : GcGeVector2d::kIdentity;
}

double GcGeLinearEnt2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double) const {
  double len = m_vector.length();
  if (len == 0.0)
    return datumParam;
  return datumParam + (posParamDir ? length : -length) / len;
}

double GcGeLinearEnt2d::closestParam(const GcGePoint2d& point, const GcGeTol&) const {
  double len2 = m_vector.lengthSqrd();
  if (len2 == 0.0)
    return clampParam(0.0);
  return clampParam((point - m_point).dotProduct(m_vector) / len2);
}

double GcGeLinearEnt2d::lengthBetween(double a, double b) const {
  return std::fabs(b - a) * m_vector.length();
}

GcGeBoundBlock2d GcGeLinearEnt2d::boundsBetween(double a, double b) const {
  double x0, x1, y0, y1;
  coordRange(m_point.x, m_vector.x, a, b, x0, x1);
  coordRange(m_point.y, m_vector.y, a, b, y0, y1);
  return GcGeBoundBlock2d({x0, y0}, {x1, y1});
}

GcGeLinearEnt2d& GcGeLinearEnt2d::transformBy(const GcGeMatrix2d& m) {
  m_point.transformBy(m);
  m_vector.transformBy(m);
  return *this;
}

bool GcGeLinearEnt2d::isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol) const {
  if (other.type() != type())
    return false;
  const auto& o = static_cast<const GcGeLinearEnt2d&>(other);
  if (type() == GcGe::kLine2d)
    return isColinearTo(o, tol);
  return m_point.isEqualTo(o.m_point, tol) && (m_point + m_vector).isEqualTo(o.m_point + o.m_vector, tol);
}

void GcGeLinearEnt2d::sampleBetween(double a, double b, double, GcGePoint2dArray& points,
                                    GcGeDoubleArray& params, bool includeEnd) const {
  points.append(evalPoint(a));
  params.append(a);
  if (includeEnd) {
    points.append(evalPoint(b));
    params.append(b);
  }
}

// --- Line

const GcGeLine2d GcGeLine2d::kXAxis({0.0, 0.0}, GcGeVector2d(1.0, 0.0));
const GcGeLine2d GcGeLine2d::kYAxis({0.0, 0.0}, GcGeVector2d(0.0, 1.0));

GcGeLine2d::GcGeLine2d() : GcGeLinearEnt2d({0.0, 0.0}, {1.0, 0.0}) {}
GcGeLine2d::GcGeLine2d(const GcGePoint2d& point, const GcGeVector2d& vector)
    : GcGeLinearEnt2d(point, vector) {}
GcGeLine2d::GcGeLine2d(const GcGePoint2d& point1, const GcGePoint2d& point2)
    : GcGeLinearEnt2d(point1, point2 - point1) {}

GcGeLine2d& GcGeLine2d::set(const GcGePoint2d& point, const GcGeVector2d& vector) {
  m_point = point;
  m_vector = vector;
  return *this;
}

GcGeLine2d& GcGeLine2d::set(const GcGePoint2d& point1, const GcGePoint2d& point2) {
  return set(point1, point2 - point1);
}

bool GcGeLine2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kLine2d || GcGeLinearEnt2d::isKindOf(id);
}

void GcGeLine2d::getInterval(GcGeInterval& range) const { range.set(); }

GcGeLine2d& GcGeLine2d::gcReverseParam() {
  m_vector = -m_vector;
  return *this;
}

void GcGeLine2d::getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                                  GcGe::OffsetCrvExtType, const GcGeTol&) const {
  offsetCurveList.append(new GcGeLine2d(m_point + direction().perpVector() * distance, m_vector));
}

GcGeCurve2d* GcGeLine2d::subCurve(double a, double b) const {
  if (!std::isfinite(a) && !std::isfinite(b))
    return copy();
  if (!std::isfinite(a))
    return new GcGeRay2d(evalPoint(b), -m_vector);
  if (!std::isfinite(b))
    return new GcGeRay2d(evalPoint(a), m_vector);
  return new GcGeLineSeg2d(evalPoint(a), evalPoint(b));
}

// --- Ray

GcGeRay2d::GcGeRay2d() : GcGeLinearEnt2d({0.0, 0.0}, {1.0, 0.0}) {}
GcGeRay2d::GcGeRay2d(const GcGePoint2d& point, const GcGeVector2d& vector)
    : GcGeLinearEnt2d(point, vector) {}
GcGeRay2d::GcGeRay2d(const GcGePoint2d& point1, const GcGePoint2d& point2)
    : GcGeLinearEnt2d(point1, point2 - point1) {}

GcGeRay2d& GcGeRay2d::set(const GcGePoint2d& point, const GcGeVector2d& vector) {
  m_point = point;
  m_vector = vector;
  return *this;
}

GcGeRay2d& GcGeRay2d::set(const GcGePoint2d& point1, const GcGePoint2d& point2) {
  return set(point1, point2 - point1);
}

bool GcGeRay2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kRay2d || GcGeLinearEnt2d::isKindOf(id);
}

void GcGeRay2d::getInterval(GcGeInterval& range) const { range.set(true, 0.0); }

void GcGeRay2d::getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                                 GcGe::OffsetCrvExtType, const GcGeTol&) const {
  offsetCurveList.append(new GcGeRay2d(m_point + direction().perpVector() * distance, m_vector));
}

GcGeCurve2d* GcGeRay2d::subCurve(double a, double b) const {
  if (!std::isfinite(b))
    return new GcGeRay2d(evalPoint(a), m_vector);
  return new GcGeLineSeg2d(evalPoint(a), evalPoint(b));
}

// --- Line segment

GcGeLineSeg2d::GcGeLineSeg2d() : GcGeLinearEnt2d({0.0, 0.0}, {1.0, 0.0}) {}
GcGeLineSeg2d::GcGeLineSeg2d(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint)
    : GcGeLinearEnt2d(startPoint, endPoint - startPoint) {}
GcGeLineSeg2d::GcGeLineSeg2d(const GcGePoint2d& point, const GcGeVector2d& vector)
    : GcGeLinearEnt2d(point, vector) {}

GcGeLineSeg2d& GcGeLineSeg2d::set(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint) {
  m_point = startPoint;
  m_vector = endPoint - startPoint;
  return *this;
}

GcGeLineSeg2d& GcGeLineSeg2d::set(const GcGePoint2d& point, const GcGeVector2d& vector) {
  m_point = point;
  m_vector = vector;
  return *this;
}

void GcGeLineSeg2d::getBisector(GcGeLine2d& line) const { line.set(midPoint(), m_vector.perpVector()); }

bool GcGeLineSeg2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kLineSeg2d || GcGeLinearEnt2d::isKindOf(id);
}

void GcGeLineSeg2d::getInterval(GcGeInterval& range) const { range.set(0.0, 1.0); }

bool GcGeLineSeg2d::setInterval(const GcGeInterval& range) {
  if (!range.isBounded())
    return false;
  GcGePoint2d a = evalPoint(range.lowerBound()), b = evalPoint(range.upperBound());
  set(a, b);
  return true;
}

GcGeLineSeg2d& GcGeLineSeg2d::gcReverseParam() {
  m_point = m_point + m_vector;
  m_vector = -m_vector;
  return *this;
}

void GcGeLineSeg2d::getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                                     GcGe::OffsetCrvExtType, const GcGeTol& tol) const {
  if (m_vector.length() <= tol.equalPoint())
    return;
  GcGeVector2d shift = direction().perpVector() * distance;
  offsetCurveList.append(new GcGeLineSeg2d(m_point + shift, m_vector));
}

GcGeCurve2d* GcGeLineSeg2d::subCurve(double a, double b) const {
  return new GcGeLineSeg2d(evalPoint(a), evalPoint(b));
}
