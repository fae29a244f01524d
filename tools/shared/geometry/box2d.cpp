#include "shared/geometry/box2d.h"

#include <algorithm>
#include <utility>

box2d::box2d(const GcGeBoundBlock2d& block) {
  GcGePoint2d lo, hi;
  block.getMinMaxPoints(lo, hi);
  setCorners(lo, hi);
}

void box2d::setCorners(const GcGePoint2d& a, const GcGePoint2d& b) {
  minPoint.set(std::min(a.x, b.x), std::min(a.y, b.y));
  maxPoint.set(std::max(a.x, b.x), std::max(a.y, b.y));
  valid = 1;
}

void box2d::addPoint(const GcGePoint2d& p) {
  if (!valid) {
    minPoint = maxPoint = p;
    valid = 1;
    return;
  }
  minPoint.set(std::min(minPoint.x, p.x), std::min(minPoint.y, p.y));
  maxPoint.set(std::max(maxPoint.x, p.x), std::max(maxPoint.y, p.y));
}

void box2d::extend(const GcGePoint2d& p) {
  if (p.x < minPoint.x) minPoint.x = p.x;
  else if (p.x > maxPoint.x) maxPoint.x = p.x;
  if (p.y < minPoint.y) minPoint.y = p.y;
  else if (p.y > maxPoint.y) maxPoint.y = p.y;
}

void box2d::addBox(const box2d& other) {
  if (!other.valid) return;
  addPoint(other.minPoint);
  addPoint(other.maxPoint);
}

void box2d::inflate(const GcGeVector2d& v) {
  GcGePoint2d lo = minPoint - v, hi = maxPoint + v;
  minPoint.set(std::min(lo.x, hi.x), std::min(lo.y, hi.y));
  maxPoint.set(std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

void box2d::translate(const GcGeVector2d& v) {
  GcGePoint2d lo = minPoint + v, hi = maxPoint + v;
  minPoint.set(std::min(lo.x, hi.x), std::min(lo.y, hi.y));
  maxPoint.set(std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

bool box2d::containsPoint(const GcGePoint2d& p) const {
  return minPoint.x <= p.x && p.x <= maxPoint.x && minPoint.y <= p.y && p.y <= maxPoint.y;
}

namespace {

// The closed intervals [a0, a1] and [b0, b1] share a point.
bool share(double a0, double a1, double b0, double b1) {
  return (b0 <= a0 && a0 <= b1) || (b0 <= a1 && a1 <= b1) || (a0 <= b0 && b1 <= a1);
}

}  // namespace

bool box2d::overlaps(const box2d& other) const {
  return share(minPoint.x, maxPoint.x, other.minPoint.x, other.maxPoint.x) &&
         share(minPoint.y, maxPoint.y, other.minPoint.y, other.maxPoint.y);
}

bool box2d::containsBox(const box2d& other) const {
  return minPoint.x <= other.minPoint.x && minPoint.y <= other.minPoint.y && maxPoint.x >= other.maxPoint.x &&
         maxPoint.y >= other.maxPoint.y;
}

void box2d::transformBy(const GcGeMatrix2d& m) {
  GcGePoint2d corners[4] = {m * minPoint, m * maxPoint, m * lowerRight(), m * upperLeft()};
  GcGePoint2d lo = corners[0], hi = corners[0];
  for (const GcGePoint2d& c : corners) {
    lo.set(std::min(lo.x, c.x), std::min(lo.y, c.y));
    hi.set(std::max(hi.x, c.x), std::max(hi.y, c.y));
  }
  minPoint = lo;
  maxPoint = hi;
}

bool box2d::clipSegment(GcGePoint2d& a, GcGePoint2d& b) const {
  const double x0 = minPoint.x, y0 = minPoint.y, x1 = maxPoint.x, y1 = maxPoint.y;
  // Names for the same two points: by x (on equal x, L is b) and by y (on
  // equal y, D is b). A change through one name shows through the other.
  GcGePoint2d& L = a.x < b.x ? a : b;
  GcGePoint2d& R = a.x < b.x ? b : a;
  GcGePoint2d& D = a.y < b.y ? a : b;
  GcGePoint2d& U = a.y < b.y ? b : a;
  if (x1 <= L.x || x0 >= R.x || y1 <= D.y || y0 >= U.y) return false;
  // Each step runs only when the edge lies strictly between the two
  // coordinates, so no division by zero can occur.
  if (L.x < x0) {
    L.y = R.y - (R.x - x0) * (R.y - L.y) / (R.x - L.x);
    L.x = x0;
  }
  if (R.x > x1) {
    R.y = L.y - (L.x - x1) * (L.y - R.y) / (L.x - R.x);
    R.x = x1;
  }
  if (D.y < y0) {
    D.x = U.x - (U.y - y0) * (U.x - D.x) / (U.y - D.y);
    D.y = y0;
    if (D.x > x1 || D.x < x0) return false;  // passes by a corner
  }
  if (U.y > y1) {
    U.x = D.x - (D.y - y1) * (D.x - U.x) / (D.y - U.y);
    U.y = y1;
    if (U.x > x1 || U.x < x0) return false;
  }
  return true;
}
