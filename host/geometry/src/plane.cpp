#include "gcge/GcGePlane.h"

const GcGePlane GcGePlane::kXYPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
const GcGePlane GcGePlane::kYZPlane({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
const GcGePlane GcGePlane::kZXPlane({0, 0, 0}, {0, 0, 1}, {1, 0, 0});

void GcGePlanarEnt::getCoordSystem(GcGePoint3d& origin, GcGeVector3d& axis1,
                                   GcGeVector3d& axis2) const {
  origin = m_origin;
  axis1 = m_axis1;
  axis2 = m_axis2;
}

void GcGePlanarEnt::setFromNormal(const GcGePoint3d& origin, const GcGeVector3d& normal) {
  m_origin = origin;
  m_normal = normal.normal(GcGeTol(0.0, 0.0));
  m_axis1 = m_normal.perpVector();
  m_axis2 = m_normal.crossProduct(m_axis1);
}

void GcGePlanarEnt::setFromAxes(const GcGePoint3d& origin, const GcGeVector3d& u,
                                const GcGeVector3d& v) {
  m_origin = origin;
  m_axis1 = u;
  m_axis2 = v;
  m_normal = u.crossProduct(v).normal(GcGeTol(0.0, 0.0));
}

GcGePlane& GcGePlane::set(const GcGePoint3d& origin, const GcGeVector3d& normal) {
  setFromNormal(origin, normal);
  return *this;
}

GcGePlane& GcGePlane::set(const GcGePoint3d& origin, const GcGeVector3d& uAxis,
                          const GcGeVector3d& vAxis) {
  setFromAxes(origin, uAxis, vAxis);
  return *this;
}

double GcGePlane::signedDistanceTo(const GcGePoint3d& p) const {
  return (p - m_origin).dotProduct(m_normal);
}
