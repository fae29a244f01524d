// A hash of points on a grid of cells twice the tolerance wide: the points
// within the tolerance of a place lie in the 3 x 3 cells round it. Each
// point carries a caller's key; callers test the exact distance.
#pragma once

#include "gcge/GcGePoint2d.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace geo {

class PointHash {
public:
  explicit PointHash(double tol) : m_cell(tol > 0.0 ? 2.0 * tol : 1e-12) {}

  void insert(const GcGePoint2d& p, int key) { m_cells[cellKey(ix(p.x), ix(p.y))].push_back(key); }

  // Calls fn(key) for every point stored in the cells round p (some keys
  // may repeat when a point was stored twice).
  template <class Fn>
  void forEachNear(const GcGePoint2d& p, Fn&& fn) const {
    int64_t cx = ix(p.x), cy = ix(p.y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        auto it = m_cells.find(cellKey(cx + dx, cy + dy));
        if (it == m_cells.end())
          continue;
        // Copy: fn may insert into this hash.
        std::vector<int> keys = it->second;
        for (int k : keys)
          fn(k);
      }
  }

private:
  int64_t ix(double v) const { return static_cast<int64_t>(std::floor(v / m_cell)); }
  static uint64_t cellKey(int64_t x, int64_t y) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    return h ^ (static_cast<uint64_t>(y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
  }

  double m_cell;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
};

} // namespace geo
