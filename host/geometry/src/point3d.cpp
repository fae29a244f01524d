#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePlane.h"
#include "gcge/GcGePoint3d.h"

#include <cmath>

const GcGePoint3d GcGePoint3d::kOrigin(0.0, 0.0, 0.0);

GcGePoint3d operator*(const GcGeMatrix3d& m, const GcGePoint3d& p) {
  const auto& e = m.entry;
  return {e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
          e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
          e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]};
}

GcGePoint3d& GcGePoint3d::setToProduct(const GcGeMatrix3d& m, const GcGePoint3d& p) {
  return *this = m * p;
}

GcGePoint3d& GcGePoint3d::transformBy(const GcGeMatrix3d& m) { return *this = m * *this; }

GcGePoint3d& GcGePoint3d::rotateBy(double angle, const GcGeVector3d& axis,
                                   const GcGePoint3d& wrtPoint) {
  return transformBy(GcGeMatrix3d::rotation(angle, axis, wrtPoint));
}

GcGePoint3d& GcGePoint3d::scaleBy(double factor, const GcGePoint3d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

GcGePoint3d GcGePoint3d::orthoProject(const GcGePlanarEnt& plane) const {
  GcGeVector3d n = plane.normal();
  return *this - n * (*this - plane.pointOnPlane()).dotProduct(n);
}

double GcGePoint3d::distanceTo(const GcGePoint3d& p) const { return (*this - p).length(); }

bool GcGePoint3d::isEqualTo(const GcGePoint3d& p, const GcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
