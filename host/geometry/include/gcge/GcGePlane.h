// Planes: enough of the bridge's planar entities for coordinate systems of
// entities (object coordinate systems) and angles measured in a plane.
#pragma once

#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeVector3d.h"

class GcGePlanarEnt {
public:
  virtual ~GcGePlanarEnt() = default;

  GcGePoint3d pointOnPlane() const { return m_origin; }
  // Unit normal, the cross product of the two axes.
  GcGeVector3d normal() const { return m_normal; }
  void getCoordSystem(GcGePoint3d& origin, GcGeVector3d& axis1, GcGeVector3d& axis2) const;

protected:
  GcGePlanarEnt() = default;
  void setFromNormal(const GcGePoint3d& origin, const GcGeVector3d& normal);
  void setFromAxes(const GcGePoint3d& origin, const GcGeVector3d& u, const GcGeVector3d& v);

  GcGePoint3d m_origin;
  GcGeVector3d m_axis1{1.0, 0.0, 0.0};
  GcGeVector3d m_axis2{0.0, 1.0, 0.0};
  GcGeVector3d m_normal{0.0, 0.0, 1.0};
};

class GcGePlane : public GcGePlanarEnt {
public:
  GcGePlane() = default; // the XY plane
  // The axes follow from the normal by the arbitrary-axis rule.
  GcGePlane(const GcGePoint3d& origin, const GcGeVector3d& normal) { set(origin, normal); }
  GcGePlane(const GcGePoint3d& origin, const GcGeVector3d& uAxis, const GcGeVector3d& vAxis) {
    set(origin, uAxis, vAxis);
  }

  static const GcGePlane kXYPlane;
  static const GcGePlane kYZPlane;
  static const GcGePlane kZXPlane;

  GcGePlane& set(const GcGePoint3d& origin, const GcGeVector3d& normal);
  GcGePlane& set(const GcGePoint3d& origin, const GcGeVector3d& uAxis, const GcGeVector3d& vAxis);
  // Signed distance from the plane, positive on the side of the normal.
  double signedDistanceTo(const GcGePoint3d& p) const;
};
