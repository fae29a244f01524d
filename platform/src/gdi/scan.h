// Scan conversion: the pixels whose centres lie inside a shape, as runs.
//
// Shapes are given in continuous device coordinates, in which pixel (x, y)
// is the square from (x, y) to (x + 1, y + 1) and its centre is
// (x + 0.5, y + 0.5). A run is emitted as (y, x0, x1) with x1 exclusive;
// only the rows and columns of the given window are visited, so shapes of
// any size cost what their visible part costs.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace vl::gdi {

struct DPoint {
  double x;
  double y;
};

// The window of pixels a scan may emit.
struct ScanWindow {
  int left, top, right, bottom;
};

namespace detail {
struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  int direction;          // +1 downwards, -1 upwards
};
struct Crossing {
  double x;
  int direction;
};
inline long long firstPixel(double x) {
  // The first pixel whose centre is at or right of x.
  double v = std::ceil(x - 0.5);
  if (v < -2e9) return -2000000000LL;
  if (v > 2e9) return 2000000000LL;
  return (long long)v;
}
}  // namespace detail

// The polygon of the rings (each ring closed implicitly), filled by the
// even-odd rule or, with `winding`, by the non-zero winding rule.
template <class Emit>
void scanPolygon(const std::vector<DPoint>& points, const std::vector<int>& ringEnds, bool winding,
                 const ScanWindow& window, Emit&& emit) {
  std::vector<detail::Edge> edges;
  edges.reserve(points.size());
  double minY = 1e300, maxY = -1e300;
  int start = 0;
  for (int end : ringEnds) {
    for (int i = start; i < end; ++i) {
      DPoint a = points[std::size_t(i)];
      DPoint b = points[std::size_t(i + 1 < end ? i + 1 : start)];
      if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) continue;
      if (a.y == b.y) continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
      else edges.push_back({b.x, b.y, a.x, a.y, -1});
      minY = std::min(minY, std::min(a.y, b.y));
      maxY = std::max(maxY, std::max(a.y, b.y));
    }
    start = end;
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const detail::Edge& a, const detail::Edge& b) { return a.y0 < b.y0; });
  long long firstRow = std::max<long long>(window.top, (long long)std::floor(std::max(minY, -2e9)));
  long long lastRow = std::min<long long>(window.bottom, (long long)std::ceil(std::min(maxY, 2e9)));
  std::vector<const detail::Edge*> active;
  std::vector<detail::Crossing> crossings;
  std::size_t next = 0;
  for (long long row = firstRow; row < lastRow; ++row) {
    double yc = double(row) + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [yc](const detail::Edge* e) { return e->y1 <= yc; }),
                 active.end());
    if (active.empty()) {
      if (next >= edges.size()) break;
      continue;
    }
    crossings.clear();
    for (const detail::Edge* e : active) {
      if (e->y0 > yc) continue;
      double t = (yc - e->y0) / (e->y1 - e->y0);
      crossings.push_back({e->x0 + t * (e->x1 - e->x0), e->direction});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const detail::Crossing& a, const detail::Crossing& b) { return a.x < b.x; });
    int count = 0;
    double spanStart = 0;
    for (const detail::Crossing& crossing : crossings) {
      bool wasInside = winding ? count != 0 : (count & 1) != 0;
      count += winding ? crossing.direction : 1;
      bool isInside = winding ? count != 0 : (count & 1) != 0;
      if (!wasInside && isInside) {
        spanStart = crossing.x;
      } else if (wasInside && !isInside) {
        long long x0 = std::max<long long>(window.left, detail::firstPixel(spanStart));
        long long x1 = std::min<long long>(window.right, detail::firstPixel(crossing.x));
        if (x0 < x1) emit(int(row), int(x0), int(x1));
      }
    }
  }
}

// A convex polygon of up to 8 corners (each row holds one run): no sorting
// and no allocation, for the pieces of wide lines and text blocks.
template <class Emit>
void scanConvex(const DPoint* points, int count, const ScanWindow& window, Emit&& emit) {
  if (count < 3 || count > 8) return;
  double minY = points[0].y, maxY = points[0].y;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  long long firstRow = std::max<long long>(window.top, (long long)std::floor(std::max(minY, -2e9)));
  long long lastRow = std::min<long long>(window.bottom, (long long)std::ceil(std::min(maxY, 2e9)));
  for (long long row = firstRow; row < lastRow; ++row) {
    double yc = double(row) + 0.5, lo = 1e300, hi = -1e300;
    for (int i = 0; i < count; ++i) {
      const DPoint& a = points[i];
      const DPoint& b = points[i + 1 < count ? i + 1 : 0];
      if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
        double x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
    if (hi <= lo) continue;
    long long x0 = std::max<long long>(window.left, detail::firstPixel(lo));
    long long x1 = std::min<long long>(window.right, detail::firstPixel(hi));
    if (x0 < x1) emit(int(row), int(x0), int(x1));
  }
}

// The disc of radius r about (cx, cy).
template <class Emit>
void scanDisc(double cx, double cy, double r, const ScanWindow& window, Emit&& emit) {
  if (!(r > 0) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  long long firstRow = std::max<long long>(window.top, (long long)std::floor(std::max(cy - r, -2e9)));
  long long lastRow = std::min<long long>(window.bottom, (long long)std::ceil(std::min(cy + r, 2e9)));
  for (long long row = firstRow; row < lastRow; ++row) {
    double dy = double(row) + 0.5 - cy;
    double h2 = r * r - dy * dy;
    if (h2 < 0) continue;
    double h = std::sqrt(h2);
    long long x0 = std::max<long long>(window.left, detail::firstPixel(cx - h));
    long long x1 = std::min<long long>(window.right, detail::firstPixel(cx + h));
    if (x0 < x1) emit(int(row), int(x0), int(x1));
  }
}

// The ellipse inscribed in the box from (left, top) to (right, bottom).
template <class Emit>
void scanEllipse(double left, double top, double right, double bottom, const ScanWindow& window, Emit&& emit) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2, rx = (right - left) / 2, ry = (bottom - top) / 2;
  if (!(rx > 0) || !(ry > 0)) return;
  long long firstRow = std::max<long long>(window.top, (long long)std::floor(std::max(top, -2e9)));
  long long lastRow = std::min<long long>(window.bottom, (long long)std::ceil(std::min(bottom, 2e9)));
  for (long long row = firstRow; row < lastRow; ++row) {
    double dy = (double(row) + 0.5 - cy) / ry;
    double h2 = 1 - dy * dy;
    if (h2 < 0) continue;
    double h = rx * std::sqrt(h2);
    long long x0 = std::max<long long>(window.left, detail::firstPixel(cx - h));
    long long x1 = std::min<long long>(window.right, detail::firstPixel(cx + h));
    if (x0 < x1) emit(int(row), int(x0), int(x1));
  }
}

}  // namespace vl::gdi
