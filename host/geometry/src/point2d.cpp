#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"

#include <cmath>

const GcGePoint2d GcGePoint2d::kOrigin(0.0, 0.0);

GcGePoint2d operator*(const GcGeMatrix2d& m, const GcGePoint2d& p) {
  return {m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2],
          m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2]};
}

GcGePoint2d& GcGePoint2d::setToProduct(const GcGeMatrix2d& m, const GcGePoint2d& p) {
  return *this = m * p;
}

GcGePoint2d& GcGePoint2d::transformBy(const GcGeMatrix2d& m) { return *this = m * *this; }

GcGePoint2d& GcGePoint2d::rotateBy(double angle, const GcGePoint2d& wrtPoint) {
  GcGeVector2d v = *this - wrtPoint;
  return *this = wrtPoint + v.rotateBy(angle);
}

GcGePoint2d& GcGePoint2d::scaleBy(double factor, const GcGePoint2d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

double GcGePoint2d::distanceTo(const GcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }

bool GcGePoint2d::isEqualTo(const GcGePoint2d& p, const GcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
