// A 3D point.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector3d.h"

class GcGeMatrix3d;
class GcGePlanarEnt;

class GcGePoint3d {
public:
  constexpr GcGePoint3d() = default;
  constexpr GcGePoint3d(double x, double y, double z) : x(x), y(y), z(z) {}

  static const GcGePoint3d kOrigin;

  GcGePoint3d operator+(const GcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  GcGePoint3d operator-(const GcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  GcGeVector3d operator-(const GcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  GcGePoint3d& operator+=(const GcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  GcGePoint3d& operator-=(const GcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  GcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  bool operator==(const GcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const GcGePoint3d& p) const { return !isEqualTo(p); }

  GcGePoint3d& set(double x, double y, double z) { this->x = x; this->y = y; this->z = z; return *this; }
  GcGePoint3d& setToProduct(const GcGeMatrix3d& m, const GcGePoint3d& p);
  GcGePoint3d& transformBy(const GcGeMatrix3d& m);
  GcGePoint3d& rotateBy(double angle, const GcGeVector3d& axis,
                        const GcGePoint3d& wrtPoint = kOrigin);
  GcGePoint3d& scaleBy(double factor, const GcGePoint3d& wrtPoint = kOrigin);
  // The foot of the perpendicular from this point on the plane.
  GcGePoint3d orthoProject(const GcGePlanarEnt& plane) const;
  // The x and y of the point.
  GcGePoint2d convert2d() const { return {x, y}; }

  GcGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const GcGePoint3d& p) const;
  bool isEqualTo(const GcGePoint3d& p, const GcGeTol& tol = GcGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

GcGePoint3d operator*(const GcGeMatrix3d& m, const GcGePoint3d& p);
