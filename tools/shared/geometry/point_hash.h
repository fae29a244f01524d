// A hash of points on a grid of cells twice the tolerance wide: the points
// within the tolerance of a place lie in the one to four cells that the
// square of the tolerance round it covers. Each point carries a caller's
// key; callers test the exact distance.
#pragma once

#include "gcge/GcGePoint2d.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace geo {

class PointHash {
public:
  explicit PointHash(double tol) : m_tol(tol > 0.0 ? tol : 0.5e-12), m_cell(2.0 * m_tol) {}

  void reserve(size_t points) { m_cells.reserve(points); }

  void insert(const GcGePoint2d& p, int key) { m_cells[cellKey(ix(p.x), ix(p.y))].push_back(key); }

  // Calls fn(key) for every point stored in the cells round p (some keys
  // may repeat when a point was stored twice). fn may insert points; those
  // need not be visited.
  template <class Fn>
  void forEachNear(const GcGePoint2d& p, Fn&& fn) const {
    int64_t x0 = ix(p.x - m_tol), x1 = ix(p.x + m_tol);
    int64_t y0 = ix(p.y - m_tol), y1 = ix(p.y + m_tol);
    for (int64_t cx = x0; cx <= x1; ++cx)
      for (int64_t cy = y0; cy <= y1; ++cy) {
        auto it = m_cells.find(cellKey(cx, cy));
        if (it == m_cells.end())
          continue;
        // The cell's list stays where it is when others are added; its
        // own storage may move, so it is read by index.
        const std::vector<int>& keys = it->second;
        size_t n = keys.size();
        for (size_t k = 0; k < n && k < keys.size(); ++k)
          fn(keys[k]);
      }
  }

private:
  int64_t ix(double v) const { return static_cast<int64_t>(std::floor(v / m_cell)); }
  static uint64_t cellKey(int64_t x, int64_t y) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    return h ^ (static_cast<uint64_t>(y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
  }

  double m_tol;
  double m_cell;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
};

} // namespace geo
