#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeScale2d.h"

#include <algorithm>
#include <cmath>

const GcGeScale2d GcGeScale2d::kIdentity(1.0, 1.0);

bool GcGeScale2d::isProportional(const GcGeTol& tol) const {
  return std::fabs(sx - sy) <= tol.equalVector() * std::max(std::fabs(sx), std::fabs(sy));
}

bool GcGeScale2d::isEqualTo(const GcGeScale2d& s, const GcGeTol& tol) const {
  return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector();
}

void GcGeScale2d::getMatrix(GcGeMatrix2d& m) const {
  m.setToIdentity();
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
}

GcGeScale2d& GcGeScale2d::extractScale(const GcGeMatrix2d& m) {
  sx = std::hypot(m.entry[0][0], m.entry[1][0]);
  sy = std::hypot(m.entry[0][1], m.entry[1][1]);
  return *this;
}
