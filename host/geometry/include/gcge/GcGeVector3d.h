// A 3D vector.
#pragma once

#include "gcge/GcGeTol.h"

class GcGeMatrix3d;
class GcGePlanarEnt;

class GcGeVector3d {
public:
  constexpr GcGeVector3d() = default;
  constexpr GcGeVector3d(double x, double y, double z) : x(x), y(y), z(z) {}

  static const GcGeVector3d kIdentity; // the zero vector, as the bridge names it
  static const GcGeVector3d kXAxis;
  static const GcGeVector3d kYAxis;
  static const GcGeVector3d kZAxis;

  GcGeVector3d operator+(const GcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  GcGeVector3d operator-(const GcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  GcGeVector3d operator-() const { return {-x, -y, -z}; }
  GcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  GcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  GcGeVector3d& operator+=(const GcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  GcGeVector3d& operator-=(const GcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  GcGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  GcGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  bool operator==(const GcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const GcGeVector3d& v) const { return !isEqualTo(v); }

  GcGeVector3d& set(double x, double y, double z) { this->x = x; this->y = y; this->z = z; return *this; }
  GcGeVector3d& setToProduct(const GcGeMatrix3d& m, const GcGeVector3d& v);
  // Applies the linear part of the matrix.
  GcGeVector3d& transformBy(const GcGeMatrix3d& m);
  // Turns the vector by the angle about the axis (right-hand rule).
  GcGeVector3d& rotateBy(double angle, const GcGeVector3d& axis);
  GcGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }

  double dotProduct(const GcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  GcGeVector3d crossProduct(const GcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }

  // Unsigned angle between the vectors, in [0, pi].
  double angleTo(const GcGeVector3d& v) const;
  // Angle from this vector to v, counter-clockwise seen from the tip of
  // reference, in [0, 2 pi).
  double angleTo(const GcGeVector3d& v, const GcGeVector3d& reference) const;
  // The angle of the projection of this vector into the plane, measured
  // counter-clockwise about the plane's normal from the normal's
  // perpVector (the plane's X axis by the arbitrary-axis rule), in [0, 2 pi).
  double angleOnPlane(const GcGePlanarEnt& plane) const;
  double angleOnPlane(const GcGeVector3d& planeNormal) const;

  // A vector orthogonal to this one, as long as this one, by the
  // arbitrary-axis rule: the direction of Y x this when |x| and |y| are both
  // below 1/64 of the length, else of Z x this. For a vector in the XY plane
  // this is the vector turned a quarter turn counter-clockwise.
  GcGeVector3d perpVector() const;
  GcGeVector3d normal(const GcGeTol& tol = GcGeContext::gTol) const;
  GcGeVector3d& normalize(const GcGeTol& tol = GcGeContext::gTol);

  bool isUnitLength(const GcGeTol& tol = GcGeContext::gTol) const;
  bool isZeroLength(const GcGeTol& tol = GcGeContext::gTol) const;
  bool isParallelTo(const GcGeVector3d& v, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isCodirectionalTo(const GcGeVector3d& v, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isPerpendicularTo(const GcGeVector3d& v, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isEqualTo(const GcGeVector3d& v, const GcGeTol& tol = GcGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline GcGeVector3d operator*(double s, const GcGeVector3d& v) { return v * s; }
GcGeVector3d operator*(const GcGeMatrix3d& m, const GcGeVector3d& v);
