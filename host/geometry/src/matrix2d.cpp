#include "gcge/GcGeMatrix2d.h"

#include <algorithm>
#include <cmath>

const GcGeMatrix2d GcGeMatrix2d::kIdentity;

GcGeMatrix2d::GcGeMatrix2d() { setToIdentity(); }

GcGeMatrix2d& GcGeMatrix2d::setToIdentity() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

GcGeMatrix2d GcGeMatrix2d::operator*(const GcGeMatrix2d& m) const {
  GcGeMatrix2d p;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      p.entry[r][c] = entry[r][0] * m.entry[0][c] + entry[r][1] * m.entry[1][c] +
                      entry[r][2] * m.entry[2][c];
  return p;
}

GcGeMatrix2d& GcGeMatrix2d::setToProduct(const GcGeMatrix2d& a, const GcGeMatrix2d& b) {
  return *this = a * b;
}
GcGeMatrix2d& GcGeMatrix2d::preMultBy(const GcGeMatrix2d& left) { return *this = left * *this; }
GcGeMatrix2d& GcGeMatrix2d::postMultBy(const GcGeMatrix2d& right) { return *this = *this * right; }

GcGeMatrix2d& GcGeMatrix2d::setToTranslation(const GcGeVector2d& v) {
  setToIdentity();
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

GcGeMatrix2d& GcGeMatrix2d::setToRotation(double angle, const GcGePoint2d& center) {
  double c = std::cos(angle), s = std::sin(angle);
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // Keep the centre fixed: t = center - R center.
  entry[0][2] = center.x - (c * center.x - s * center.y);
  entry[1][2] = center.y - (s * center.x + c * center.y);
  return *this;
}

GcGeMatrix2d& GcGeMatrix2d::setToScaling(double scale, const GcGePoint2d& center) {
  setToIdentity();
  entry[0][0] = scale;
  entry[1][1] = scale;
  entry[0][2] = center.x * (1.0 - scale);
  entry[1][2] = center.y * (1.0 - scale);
  return *this;
}

GcGeMatrix2d& GcGeMatrix2d::setToMirroring(const GcGePoint2d& point) { return setToScaling(-1.0, point); }

GcGeMatrix2d& GcGeMatrix2d::setToAlignCoordSys(const GcGePoint2d& fromOrigin,
                                               const GcGeVector2d& fromE0,
                                               const GcGeVector2d& fromE1,
                                               const GcGePoint2d& toOrigin,
                                               const GcGeVector2d& toE0,
                                               const GcGeVector2d& toE1) {
  GcGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromE0, fromE1);
  to.setCoordSystem(toOrigin, toE0, toE1);
  return *this = to * from.inverse();
}

GcGeMatrix2d& GcGeMatrix2d::setCoordSystem(const GcGePoint2d& origin, const GcGeVector2d& e0,
                                           const GcGeVector2d& e1) {
  setToIdentity();
  entry[0][0] = e0.x;
  entry[1][0] = e0.y;
  entry[0][1] = e1.x;
  entry[1][1] = e1.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

void GcGeMatrix2d::getCoordSystem(GcGePoint2d& origin, GcGeVector2d& e0, GcGeVector2d& e1) const {
  origin.set(entry[0][2], entry[1][2]);
  e0.set(entry[0][0], entry[1][0]);
  e1.set(entry[0][1], entry[1][1]);
}

double GcGeMatrix2d::det() const {
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

bool GcGeMatrix2d::isSingular(const GcGeTol& tol) const {
  GcGeVector2d e0(entry[0][0], entry[1][0]), e1(entry[0][1], entry[1][1]);
  // Singularity is a property of the axes' directions, not of their
  // lengths against the point tolerance: a unit or small regular scale is
  // never singular, whatever the drawing's tolerance.
  double l0 = e0.length(), l1 = e1.length();
  if (l0 == 0.0 || l1 == 0.0)
    return true;
  if (std::fabs(e0.crossProduct(e1)) / (l0 * l1) <= tol.equalVector())
    return true;
  // A projective bottom row is never produced here, but a matrix filled by
  // hand may have one.
  return std::fabs(det()) == 0.0;
}

bool GcGeMatrix2d::inverse(GcGeMatrix2d& result, const GcGeTol& tol) const {
  if (isSingular(tol))
    return false;
  const auto& e = entry;
  double d = det();
  GcGeMatrix2d inv;
  inv.entry[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  inv.entry[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  inv.entry[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  inv.entry[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  inv.entry[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  inv.entry[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  inv.entry[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  inv.entry[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  inv.entry[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  result = inv;
  return true;
}

GcGeMatrix2d& GcGeMatrix2d::invert() {
  GcGeMatrix2d inv;
  if (inverse(inv, GcGeTol(0.0, 0.0)))
    *this = inv;
  return *this;
}

GcGeMatrix2d GcGeMatrix2d::inverse() const {
  GcGeMatrix2d m = *this;
  return m.invert();
}

GcGeMatrix2d& GcGeMatrix2d::transposeIt() {
  for (int r = 0; r < 3; ++r)
    for (int c = r + 1; c < 3; ++c)
      std::swap(entry[r][c], entry[c][r]);
  return *this;
}

GcGeMatrix2d GcGeMatrix2d::transpose() const {
  GcGeMatrix2d m = *this;
  return m.transposeIt();
}

bool GcGeMatrix2d::isEqualTo(const GcGeMatrix2d& m, const GcGeTol& tol) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double t = c == 2 && r < 2 ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[r][c] - m.entry[r][c]) > t)
        return false;
    }
  return true;
}

bool GcGeMatrix2d::isScaledOrtho(const GcGeTol& tol) const {
  GcGeVector2d e0(entry[0][0], entry[1][0]), e1(entry[0][1], entry[1][1]);
  return e0.isPerpendicularTo(e1, tol);
}

bool GcGeMatrix2d::isUniScaledOrtho(const GcGeTol& tol) const {
  GcGeVector2d e0(entry[0][0], entry[1][0]), e1(entry[0][1], entry[1][1]);
  if (!e0.isPerpendicularTo(e1, tol))
    return false;
  double l0 = e0.length(), l1 = e1.length();
  return std::fabs(l0 - l1) <= tol.equalVector() * std::max(l0, l1);
}

double GcGeMatrix2d::scale() const {
  // Largest singular value of the linear part.
  double a = entry[0][0], b = entry[0][1], c = entry[1][0], d = entry[1][1];
  double s1 = a * a + b * b + c * c + d * d;
  double det2 = a * d - b * c;
  double disc = std::sqrt(std::max(0.0, s1 * s1 - 4.0 * det2 * det2));
  return std::sqrt((s1 + disc) / 2.0);
}

GcGeVector2d GcGeMatrix2d::translation() const { return {entry[0][2], entry[1][2]}; }

GcGeMatrix2d GcGeMatrix2d::translation(const GcGeVector2d& v) {
  GcGeMatrix2d m;
  return m.setToTranslation(v);
}
GcGeMatrix2d GcGeMatrix2d::rotation(double angle, const GcGePoint2d& center) {
  GcGeMatrix2d m;
  return m.setToRotation(angle, center);
}
GcGeMatrix2d GcGeMatrix2d::scaling(double scale, const GcGePoint2d& center) {
  GcGeMatrix2d m;
  return m.setToScaling(scale, center);
}
GcGeMatrix2d GcGeMatrix2d::mirroring(const GcGePoint2d& point) {
  GcGeMatrix2d m;
  return m.setToMirroring(point);
}
GcGeMatrix2d GcGeMatrix2d::alignCoordSys(const GcGePoint2d& fromOrigin, const GcGeVector2d& fromE0,
                                         const GcGeVector2d& fromE1, const GcGePoint2d& toOrigin,
                                         const GcGeVector2d& toE0, const GcGeVector2d& toE1) {
  GcGeMatrix2d m;
  return m.setToAlignCoordSys(fromOrigin, fromE0, fromE1, toOrigin, toE0, toE1);
}
