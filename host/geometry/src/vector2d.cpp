#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

#include <cmath>
#include <numbers>

const GcGeVector2d GcGeVector2d::kIdentity(0.0, 0.0);
const GcGeVector2d GcGeVector2d::kXAxis(1.0, 0.0);
const GcGeVector2d GcGeVector2d::kYAxis(0.0, 1.0);

GcGeVector2d operator*(const GcGeMatrix2d& m, const GcGeVector2d& v) {
  return {m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y};
}

GcGeVector2d& GcGeVector2d::setToProduct(const GcGeMatrix2d& m, const GcGeVector2d& v) {
  return *this = m * v;
}

GcGeVector2d& GcGeVector2d::transformBy(const GcGeMatrix2d& m) { return *this = m * *this; }

GcGeVector2d& GcGeVector2d::rotateBy(double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return set(c * x - s * y, s * x + c * y);
}

GcGeVector2d& GcGeVector2d::mirror(const GcGeVector2d& line) {
  double len2 = line.lengthSqrd();
  if (len2 == 0.0)
    return *this;
  GcGeVector2d along = line * (dotProduct(line) / len2);
  return *this = along * 2.0 - *this;
}

double GcGeVector2d::length() const { return std::hypot(x, y); }

double GcGeVector2d::angle() const {
  double a = std::atan2(y, x);
  if (a < 0.0)
    a += 2.0 * std::numbers::pi;
  if (a >= 2.0 * std::numbers::pi)
    a = 0.0;
  return a;
}

double GcGeVector2d::angleTo(const GcGeVector2d& v) const {
  if (lengthSqrd() == 0.0 || v.lengthSqrd() == 0.0)
    return 0.0;
  double a = std::atan2(crossProduct(v), dotProduct(v));
  return a == -std::numbers::pi ? std::numbers::pi : a;
}

GcGeVector2d GcGeVector2d::normal(const GcGeTol& tol) const {
  GcGeVector2d v = *this;
  return v.normalize(tol);
}

GcGeVector2d& GcGeVector2d::normalize(const GcGeTol& tol) {
  double len = length();
  if (len <= tol.equalVector() || len == 0.0)
    return *this;
  return *this /= len;
}

bool GcGeVector2d::isUnitLength(const GcGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool GcGeVector2d::isZeroLength(const GcGeTol& tol) const { return length() <= tol.equalVector(); }

bool GcGeVector2d::isParallelTo(const GcGeVector2d& v, const GcGeTol& tol) const {
  double la = length(), lb = v.length();
  if (la <= tol.equalVector() || lb <= tol.equalVector())
    return false;
  return std::fabs(crossProduct(v)) / (la * lb) <= tol.equalVector();
}

bool GcGeVector2d::isCodirectionalTo(const GcGeVector2d& v, const GcGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool GcGeVector2d::isPerpendicularTo(const GcGeVector2d& v, const GcGeTol& tol) const {
  double la = length(), lb = v.length();
  if (la <= tol.equalVector() || lb <= tol.equalVector())
    return false;
  return std::fabs(dotProduct(v)) / (la * lb) <= tol.equalVector();
}

bool GcGeVector2d::isEqualTo(const GcGeVector2d& v, const GcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}
