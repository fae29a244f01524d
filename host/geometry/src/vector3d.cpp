#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePlane.h"
#include "gcge/GcGeVector3d.h"

#include <cmath>
#include <numbers>

const GcGeVector3d GcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const GcGeVector3d GcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const GcGeVector3d GcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const GcGeVector3d GcGeVector3d::kZAxis(0.0, 0.0, 1.0);

GcGeVector3d operator*(const GcGeMatrix3d& m, const GcGeVector3d& v) {
  const auto& e = m.entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
          e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

GcGeVector3d& GcGeVector3d::setToProduct(const GcGeMatrix3d& m, const GcGeVector3d& v) {
  return *this = m * v;
}

GcGeVector3d& GcGeVector3d::transformBy(const GcGeMatrix3d& m) { return *this = m * *this; }

GcGeVector3d& GcGeVector3d::rotateBy(double angle, const GcGeVector3d& axis) {
  return transformBy(GcGeMatrix3d::rotation(angle, axis));
}

double GcGeVector3d::length() const { return std::sqrt(lengthSqrd()); }

double GcGeVector3d::angleTo(const GcGeVector3d& v) const {
  if (lengthSqrd() == 0.0 || v.lengthSqrd() == 0.0)
    return 0.0;
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double GcGeVector3d::angleTo(const GcGeVector3d& v, const GcGeVector3d& reference) const {
  double a = angleTo(v);
  if (crossProduct(v).dotProduct(reference) < 0.0)
    a = 2.0 * std::numbers::pi - a;
  if (a >= 2.0 * std::numbers::pi)
    a = 0.0;
  return a;
}

double GcGeVector3d::angleOnPlane(const GcGeVector3d& planeNormal) const {
  GcGeVector3d n = planeNormal.normal(GcGeTol(0.0, 0.0));
  if (n.lengthSqrd() == 0.0)
    return 0.0;
  GcGeVector3d projected = *this - n * dotProduct(n);
  GcGeVector3d xAxis = n.perpVector();
  GcGeVector3d yAxis = n.crossProduct(xAxis);
  double a = std::atan2(projected.dotProduct(yAxis), projected.dotProduct(xAxis));
  if (a < 0.0)
    a += 2.0 * std::numbers::pi;
  if (a >= 2.0 * std::numbers::pi)
    a = 0.0;
  return a;
}

double GcGeVector3d::angleOnPlane(const GcGePlanarEnt& plane) const {
  return angleOnPlane(plane.normal());
}

GcGeVector3d GcGeVector3d::perpVector() const {
  double len = length();
  if (len == 0.0)
    return *this;
  const double limit = 1.0 / 64.0;
  GcGeVector3d p = (std::fabs(x) < limit * len && std::fabs(y) < limit * len)
                       ? kYAxis.crossProduct(*this)
                       : kZAxis.crossProduct(*this);
  return p * (len / p.length());
}

GcGeVector3d GcGeVector3d::normal(const GcGeTol& tol) const {
  GcGeVector3d v = *this;
  return v.normalize(tol);
}

GcGeVector3d& GcGeVector3d::normalize(const GcGeTol& tol) {
  double len = length();
  if (len <= tol.equalVector() || len == 0.0)
    return *this;
  return *this /= len;
}

bool GcGeVector3d::isUnitLength(const GcGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool GcGeVector3d::isZeroLength(const GcGeTol& tol) const { return length() <= tol.equalVector(); }

bool GcGeVector3d::isParallelTo(const GcGeVector3d& v, const GcGeTol& tol) const {
  double la = length(), lb = v.length();
  if (la <= tol.equalVector() || lb <= tol.equalVector())
    return false;
  return crossProduct(v).length() / (la * lb) <= tol.equalVector();
}

bool GcGeVector3d::isCodirectionalTo(const GcGeVector3d& v, const GcGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool GcGeVector3d::isPerpendicularTo(const GcGeVector3d& v, const GcGeTol& tol) const {
  double la = length(), lb = v.length();
  if (la <= tol.equalVector() || lb <= tol.equalVector())
    return false;
  return std::fabs(dotProduct(v)) / (la * lb) <= tol.equalVector();
}

bool GcGeVector3d::isEqualTo(const GcGeVector3d& v, const GcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}
