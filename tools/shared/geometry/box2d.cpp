#include "geometry/box2d.h"

#include <algorithm>

box2d::box2d(const GcGePoint2d& a, const GcGePoint2d& b)
    : minPoint(std::min(a.x, b.x), std::min(a.y, b.y)), maxPoint(std::max(a.x, b.x), std::max(a.y, b.y)),
      valid(true) {}

box2d::box2d(const GcGeBoundBlock2d& block) : valid(true) { block.getMinMaxPoints(minPoint, maxPoint); }

void box2d::extend(const GcGePoint2d& p) {
  if (!valid) {
    minPoint = maxPoint = p;
    valid = true;
    return;
  }
  minPoint.set(std::min(minPoint.x, p.x), std::min(minPoint.y, p.y));
  maxPoint.set(std::max(maxPoint.x, p.x), std::max(maxPoint.y, p.y));
}

void box2d::extend(const box2d& other) {
  if (!other.valid)
    return;
  extend(other.minPoint);
  extend(other.maxPoint);
}

GcGeVector2d box2d::diagonal() const { return valid ? maxPoint - minPoint : GcGeVector2d(0, 0); }

void box2d::inflate(const GcGeVector2d& by) {
  if (!valid)
    return;
  double cx = (minPoint.x + maxPoint.x) / 2, cy = (minPoint.y + maxPoint.y) / 2;
  minPoint.set(std::min(cx, minPoint.x - by.x), std::min(cy, minPoint.y - by.y));
  maxPoint.set(std::max(cx, maxPoint.x + by.x), std::max(cy, maxPoint.y + by.y));
}

bool box2d::clipSegment(GcGePoint2d& a, GcGePoint2d& b) const {
  if (!valid)
    return false;
  // Liang-Barsky: the parameters of a + t (b - a) inside every slab.
  double t0 = 0.0, t1 = 1.0;
  double d[2] = {b.x - a.x, b.y - a.y};
  double lo[2] = {minPoint.x - a.x, minPoint.y - a.y};
  double hi[2] = {maxPoint.x - a.x, maxPoint.y - a.y};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0.0) {
      if (lo[k] > 0.0 || hi[k] < 0.0)
        return false;
      continue;
    }
    double ta = lo[k] / d[k], tb = hi[k] / d[k];
    if (ta > tb)
      std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1)
      return false;
  }
  GcGePoint2d from(a.x + t0 * d[0], a.y + t0 * d[1]), to(a.x + t1 * d[0], a.y + t1 * d[1]);
  a = from;
  b = to;
  return true;
}
