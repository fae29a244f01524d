#include "shared/preview/batches.h"

#include <cmath>

LONG previewRound(double v) {
  constexpr double kLimit = 1e9;
  if (!(v > -kLimit)) return LONG(-kLimit);  // NaN too
  if (v > kLimit) return LONG(kLimit);
  return LONG(v + 0.5);
}

void previewPolylineBatch::addSegment(const GcGePoint2d& p, const GcGePoint2d& q) {
  POINT a{previewRound(p.x), previewRound(p.y)};
  POINT b{previewRound(q.x), previewRound(q.y)};
  if (points.size() > counted && points.back().x == a.x && points.back().y == a.y) {
    points.push_back(b);
    return;
  }
  closePart();
  points.push_back(a);
  points.push_back(b);
}

void previewPolylineBatch::closePart() {
  if (points.size() > counted) {
    parts.push_back(int(points.size() - counted));
    counted = points.size();
  }
}

void previewPolylineBatch::clear() {
  points.clear();
  parts.clear();
  counted = 0;
}

void previewPolygonBatch::addRing(const GcGePoint2d* ring, int count, bool join) {
  if (count < 3) return;
  if (!join || points.empty()) polygons.push_back(0);
  std::size_t first = points.size();
  for (int i = 0; i < count; ++i) points.push_back(POINT{previewRound(ring[i].x), previewRound(ring[i].y)});
  if (points.back().x != points[first].x || points.back().y != points[first].y) points.push_back(points[first]);
  polygons.back() += int(points.size() - first);
}

void previewPolygonBatch::clear() {
  points.clear();
  polygons.clear();
}
