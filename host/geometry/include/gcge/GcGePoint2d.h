// A 2D point.
#pragma once

#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector2d.h"

class GcGeMatrix2d;
class GcGeLine2d;

class GcGePoint2d {
public:
  constexpr GcGePoint2d() = default;
  constexpr GcGePoint2d(double x, double y) : x(x), y(y) {}

  static const GcGePoint2d kOrigin;

  GcGePoint2d operator+(const GcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  GcGePoint2d operator-(const GcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  GcGeVector2d operator-(const GcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  GcGePoint2d& operator+=(const GcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  GcGePoint2d& operator-=(const GcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  // Scaling about the origin.
  GcGePoint2d operator*(double s) const { return {x * s, y * s}; }
  GcGePoint2d operator/(double s) const { return {x / s, y / s}; }
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }
  // Equality within the global tolerance.
  bool operator==(const GcGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const GcGePoint2d& p) const { return !isEqualTo(p); }

  GcGePoint2d& set(double x, double y) { this->x = x; this->y = y; return *this; }
  GcGePoint2d& setToSum(const GcGePoint2d& p, const GcGeVector2d& v) { return *this = p + v; }
  GcGePoint2d& setToProduct(const GcGeMatrix2d& m, const GcGePoint2d& p);
  GcGePoint2d& transformBy(const GcGeMatrix2d& m);
  GcGePoint2d& rotateBy(double angle, const GcGePoint2d& wrtPoint = kOrigin);
  GcGePoint2d& scaleBy(double factor, const GcGePoint2d& wrtPoint = kOrigin);
  GcGePoint2d& mirror(const GcGeLine2d& line);

  GcGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const GcGePoint2d& p) const;
  // The distance is at most equalPoint.
  bool isEqualTo(const GcGePoint2d& p, const GcGeTol& tol = GcGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
};

inline GcGePoint2d operator*(double s, const GcGePoint2d& p) { return p * s; }
GcGePoint2d operator*(const GcGeMatrix2d& m, const GcGePoint2d& p);
