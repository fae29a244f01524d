#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePlane.h"

#include <algorithm>
#include <cmath>

const GcGeMatrix3d GcGeMatrix3d::kIdentity;

GcGeMatrix3d::GcGeMatrix3d() { setToIdentity(); }

GcGeMatrix3d& GcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

GcGeMatrix3d GcGeMatrix3d::operator*(const GcGeMatrix3d& m) const {
  GcGeMatrix3d p;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k)
        s += entry[r][k] * m.entry[k][c];
      p.entry[r][c] = s;
    }
  return p;
}

GcGeMatrix3d& GcGeMatrix3d::setToProduct(const GcGeMatrix3d& a, const GcGeMatrix3d& b) {
  return *this = a * b;
}
GcGeMatrix3d& GcGeMatrix3d::preMultBy(const GcGeMatrix3d& left) { return *this = left * *this; }
GcGeMatrix3d& GcGeMatrix3d::postMultBy(const GcGeMatrix3d& right) { return *this = *this * right; }

GcGeMatrix3d& GcGeMatrix3d::setToTranslation(const GcGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

GcGeMatrix3d& GcGeMatrix3d::setToRotation(double angle, const GcGeVector3d& axis,
                                          const GcGePoint3d& center) {
  setToIdentity();
  GcGeVector3d a = axis.normal(GcGeTol(0.0, 0.0));
  if (a.lengthSqrd() == 0.0)
    return *this;
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  double x = a.x, y = a.y, z = a.z;
  entry[0][0] = t * x * x + c;
  entry[0][1] = t * x * y - s * z;
  entry[0][2] = t * x * z + s * y;
  entry[1][0] = t * x * y + s * z;
  entry[1][1] = t * y * y + c;
  entry[1][2] = t * y * z - s * x;
  entry[2][0] = t * x * z - s * y;
  entry[2][1] = t * y * z + s * x;
  entry[2][2] = t * z * z + c;
  GcGeVector3d moved = *this * center.asVector();
  entry[0][3] = center.x - moved.x;
  entry[1][3] = center.y - moved.y;
  entry[2][3] = center.z - moved.z;
  return *this;
}

GcGeMatrix3d& GcGeMatrix3d::setToScaling(double scale, const GcGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) {
    entry[i][i] = scale;
    entry[i][3] = center[i] * (1.0 - scale);
  }
  return *this;
}

GcGeMatrix3d& GcGeMatrix3d::setToMirroring(const GcGePoint3d& point) {
  return setToScaling(-1.0, point);
}

GcGeMatrix3d& GcGeMatrix3d::setToMirroring(const GcGePlanarEnt& plane) {
  GcGeVector3d n = plane.normal();
  GcGePoint3d o = plane.pointOnPlane();
  setToIdentity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      entry[r][c] -= 2.0 * n[r] * n[c];
  double d = o.asVector().dotProduct(n);
  for (int r = 0; r < 3; ++r)
    entry[r][3] = 2.0 * d * n[r];
  return *this;
}

GcGeMatrix3d& GcGeMatrix3d::setCoordSystem(const GcGePoint3d& origin, const GcGeVector3d& x,
                                           const GcGeVector3d& y, const GcGeVector3d& z) {
  setToIdentity();
  for (int r = 0; r < 3; ++r) {
    entry[r][0] = x[r];
    entry[r][1] = y[r];
    entry[r][2] = z[r];
    entry[r][3] = origin[r];
  }
  return *this;
}

void GcGeMatrix3d::getCoordSystem(GcGePoint3d& origin, GcGeVector3d& x, GcGeVector3d& y,
                                  GcGeVector3d& z) const {
  for (int r = 0; r < 3; ++r) {
    x[r] = entry[r][0];
    y[r] = entry[r][1];
    z[r] = entry[r][2];
    origin[r] = entry[r][3];
  }
}

GcGeMatrix3d& GcGeMatrix3d::setToAlignCoordSys(
    const GcGePoint3d& fromOrigin, const GcGeVector3d& fromX, const GcGeVector3d& fromY,
    const GcGeVector3d& fromZ, const GcGePoint3d& toOrigin, const GcGeVector3d& toX,
    const GcGeVector3d& toY, const GcGeVector3d& toZ) {
  GcGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  to.setCoordSystem(toOrigin, toX, toY, toZ);
  return *this = to * from.inverse();
}

GcGeMatrix3d& GcGeMatrix3d::setToPlaneToWorld(const GcGeVector3d& normal) {
  GcGeVector3d n = normal.normal(GcGeTol(0.0, 0.0));
  if (n.lengthSqrd() == 0.0)
    return setToIdentity();
  const double limit = 1.0 / 64.0;
  GcGeVector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
                        ? GcGeVector3d::kYAxis.crossProduct(n)
                        : GcGeVector3d::kZAxis.crossProduct(n);
  ax.normalize(GcGeTol(0.0, 0.0));
  GcGeVector3d ay = n.crossProduct(ax);
  return setCoordSystem(GcGePoint3d::kOrigin, ax, ay, n);
}

GcGeMatrix3d& GcGeMatrix3d::setToPlaneToWorld(const GcGePlanarEnt& plane) {
  GcGePoint3d origin;
  GcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  return setCoordSystem(origin, u, v, plane.normal());
}

GcGeMatrix3d& GcGeMatrix3d::setToWorldToPlane(const GcGeVector3d& normal) {
  setToPlaneToWorld(normal);
  return invert();
}

GcGeMatrix3d& GcGeMatrix3d::setToWorldToPlane(const GcGePlanarEnt& plane) {
  setToPlaneToWorld(plane);
  return invert();
}

double GcGeMatrix3d::det() const {
  // Laplace expansion over 2 x 2 minors of the top and bottom row pairs.
  const auto& m = entry;
  double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
  double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
  double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
  double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
  double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
  double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
  double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
  double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
  double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
  double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
  double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool GcGeMatrix3d::isSingular(const GcGeTol& tol) const {
  GcGeVector3d x(entry[0][0], entry[1][0], entry[2][0]);
  GcGeVector3d y(entry[0][1], entry[1][1], entry[2][1]);
  GcGeVector3d z(entry[0][2], entry[1][2], entry[2][2]);
  // As in two dimensions: the axes' directions decide, not their lengths.
  double lx = x.length(), ly = y.length(), lz = z.length();
  if (lx == 0.0 || ly == 0.0 || lz == 0.0)
    return true;
  double volume = std::fabs(x.crossProduct(y).dotProduct(z)) / (lx * ly * lz);
  if (volume <= tol.equalVector())
    return true;
  return det() == 0.0;
}

bool GcGeMatrix3d::inverse(GcGeMatrix3d& result, const GcGeTol& tol) const {
  if (isSingular(tol))
    return false;
  // Gauss-Jordan elimination with partial pivoting.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = entry[r][c];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
        pivot = r;
    if (a[pivot][col] == 0.0)
      return false;
    if (pivot != col)
      for (int c = 0; c < 8; ++c)
        std::swap(a[pivot][c], a[col][c]);
    double p = a[col][col];
    for (int c = 0; c < 8; ++c)
      a[col][c] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == col || a[r][col] == 0.0)
        continue;
      double f = a[r][col];
      for (int c = 0; c < 8; ++c)
        a[r][c] -= f * a[col][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      result.entry[r][c] = a[r][c + 4];
  return true;
}

GcGeMatrix3d& GcGeMatrix3d::invert() {
  GcGeMatrix3d inv;
  if (inverse(inv, GcGeTol(0.0, 0.0)))
    *this = inv;
  return *this;
}

GcGeMatrix3d GcGeMatrix3d::inverse() const {
  GcGeMatrix3d m = *this;
  return m.invert();
}

GcGeMatrix3d& GcGeMatrix3d::transposeIt() {
  for (int r = 0; r < 4; ++r)
    for (int c = r + 1; c < 4; ++c)
      std::swap(entry[r][c], entry[c][r]);
  return *this;
}

GcGeMatrix3d GcGeMatrix3d::transpose() const {
  GcGeMatrix3d m = *this;
  return m.transposeIt();
}

bool GcGeMatrix3d::isEqualTo(const GcGeMatrix3d& m, const GcGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double t = c == 3 && r < 3 ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[r][c] - m.entry[r][c]) > t)
        return false;
    }
  return true;
}

bool GcGeMatrix3d::isScaledOrtho(const GcGeTol& tol) const {
  GcGeVector3d x(entry[0][0], entry[1][0], entry[2][0]);
  GcGeVector3d y(entry[0][1], entry[1][1], entry[2][1]);
  GcGeVector3d z(entry[0][2], entry[1][2], entry[2][2]);
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool GcGeMatrix3d::isUniScaledOrtho(const GcGeTol& tol) const {
  if (!isScaledOrtho(tol))
    return false;
  double lx = std::sqrt(entry[0][0] * entry[0][0] + entry[1][0] * entry[1][0] + entry[2][0] * entry[2][0]);
  double ly = std::sqrt(entry[0][1] * entry[0][1] + entry[1][1] * entry[1][1] + entry[2][1] * entry[2][1]);
  double lz = std::sqrt(entry[0][2] * entry[0][2] + entry[1][2] * entry[1][2] + entry[2][2] * entry[2][2]);
  double big = std::max({lx, ly, lz});
  return std::fabs(lx - ly) <= tol.equalVector() * big && std::fabs(lx - lz) <= tol.equalVector() * big;
}

double GcGeMatrix3d::scale() const {
  // The largest column length: exact for orthogonal axes, a bound otherwise.
  double best = 0.0;
  for (int c = 0; c < 3; ++c) {
    double len = std::sqrt(entry[0][c] * entry[0][c] + entry[1][c] * entry[1][c] + entry[2][c] * entry[2][c]);
    best = std::max(best, len);
  }
  return best;
}

GcGeVector3d GcGeMatrix3d::translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }

GcGeMatrix2d GcGeMatrix3d::convertToLocal2d() const {
  GcGeMatrix2d m;
  m.entry[0][0] = entry[0][0];
  m.entry[0][1] = entry[0][1];
  m.entry[0][2] = entry[0][3];
  m.entry[1][0] = entry[1][0];
  m.entry[1][1] = entry[1][1];
  m.entry[1][2] = entry[1][3];
  return m;
}

GcGeMatrix3d GcGeMatrix3d::translation(const GcGeVector3d& v) {
  GcGeMatrix3d m;
  return m.setToTranslation(v);
}
GcGeMatrix3d GcGeMatrix3d::rotation(double angle, const GcGeVector3d& axis, const GcGePoint3d& center) {
  GcGeMatrix3d m;
  return m.setToRotation(angle, axis, center);
}
GcGeMatrix3d GcGeMatrix3d::scaling(double scale, const GcGePoint3d& center) {
  GcGeMatrix3d m;
  return m.setToScaling(scale, center);
}
GcGeMatrix3d GcGeMatrix3d::planeToWorld(const GcGeVector3d& normal) {
  GcGeMatrix3d m;
  return m.setToPlaneToWorld(normal);
}
GcGeMatrix3d GcGeMatrix3d::worldToPlane(const GcGeVector3d& normal) {
  GcGeMatrix3d m;
  return m.setToWorldToPlane(normal);
}
GcGeMatrix3d GcGeMatrix3d::alignCoordSys(const GcGePoint3d& fromOrigin, const GcGeVector3d& fromX,
                                         const GcGeVector3d& fromY, const GcGeVector3d& fromZ,
                                         const GcGePoint3d& toOrigin, const GcGeVector3d& toX,
                                         const GcGeVector3d& toY, const GcGeVector3d& toZ) {
  GcGeMatrix3d m;
  return m.setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
}
