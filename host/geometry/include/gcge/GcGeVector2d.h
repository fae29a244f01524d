// A 2D vector.
#pragma once

#include "gcge/GcGeTol.h"

class GcGeMatrix2d;

class GcGeVector2d {
public:
  constexpr GcGeVector2d() = default;
  constexpr GcGeVector2d(double x, double y) : x(x), y(y) {}

  static const GcGeVector2d kIdentity; // the zero vector, as the bridge names it
  static const GcGeVector2d kXAxis;
  static const GcGeVector2d kYAxis;

  GcGeVector2d operator+(const GcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  GcGeVector2d operator-(const GcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  GcGeVector2d operator-() const { return {-x, -y}; }
  GcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  GcGeVector2d operator/(double s) const { return {x / s, y / s}; }
  GcGeVector2d& operator+=(const GcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  GcGeVector2d& operator-=(const GcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  GcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  GcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }
  // Equality within the global tolerance.
  bool operator==(const GcGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const GcGeVector2d& v) const { return !isEqualTo(v); }

  GcGeVector2d& set(double x, double y) { this->x = x; this->y = y; return *this; }
  GcGeVector2d& setToSum(const GcGeVector2d& a, const GcGeVector2d& b) { return *this = a + b; }
  GcGeVector2d& setToProduct(const GcGeMatrix2d& m, const GcGeVector2d& v);
  // Applies the linear part of the matrix (translation does not move vectors).
  GcGeVector2d& transformBy(const GcGeMatrix2d& m);
  GcGeVector2d& rotateBy(double angle);
  // Reflection in the line through the origin along `line`.
  GcGeVector2d& mirror(const GcGeVector2d& line);
  GcGeVector2d& negate() { x = -x; y = -y; return *this; }

  double dotProduct(const GcGeVector2d& v) const { return x * v.x + y * v.y; }
  // z of the 3D cross product: positive when v lies counter-clockwise of this.
  double crossProduct(const GcGeVector2d& v) const { return x * v.y - y * v.x; }
  double length() const;
  double lengthSqrd() const { return x * x + y * y; }

  // Angle of the vector from the X axis, counter-clockwise, in [0, 2 pi).
  double angle() const;
  // Signed angle from this vector to v, counter-clockwise positive, in
  // (-pi, pi]; 0 when either vector has no length.
  double angleTo(const GcGeVector2d& v) const;

  // The vector turned a quarter turn counter-clockwise: (-y, x).
  GcGeVector2d perpVector() const { return {-y, x}; }
  // A unit vector in this direction; a vector of no length (within the
  // equal-vector tolerance) comes back unchanged.
  GcGeVector2d normal(const GcGeTol& tol = GcGeContext::gTol) const;
  GcGeVector2d& normalize(const GcGeTol& tol = GcGeContext::gTol);

  bool isUnitLength(const GcGeTol& tol = GcGeContext::gTol) const;
  bool isZeroLength(const GcGeTol& tol = GcGeContext::gTol) const;
  // Parallel in either direction. A vector of no length is parallel to nothing.
  bool isParallelTo(const GcGeVector2d& v, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isCodirectionalTo(const GcGeVector2d& v, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isPerpendicularTo(const GcGeVector2d& v, const GcGeTol& tol = GcGeContext::gTol) const;
  // The difference is at most equalVector long.
  bool isEqualTo(const GcGeVector2d& v, const GcGeTol& tol = GcGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
};

inline GcGeVector2d operator*(double s, const GcGeVector2d& v) { return v * s; }
GcGeVector2d operator*(const GcGeMatrix2d& m, const GcGeVector2d& v);
