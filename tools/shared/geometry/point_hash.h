// A hash of points on a grid of cells twice the tolerance wide: the points
// within the tolerance of a place lie in the one to four cells that the
// square of the tolerance round it covers. Each point carries a caller's
// key; callers test the exact distance.
//
// Flat storage: one open-addressed table of the occupied cells, each cell
// the head and tail of a chain of its points threaded through one array in
// the order they were stored, so a lookup touches a few cache lines and an
// insert allocates nothing once the room is reserved.
#pragma once

#include "gcge/GcGePoint2d.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace geo {

class PointHash {
public:
  explicit PointHash(double tol) : m_tol(tol > 0.0 ? tol : 0.5e-12), m_cell(2.0 * m_tol) {}

  void reserve(size_t points) {
    m_points.reserve(points);
    size_t want = 16;
    while (want < 2 * points) want *= 2;
    if (want > m_cells.size()) rehash(want);
  }

  void insert(const GcGePoint2d& p, int key) {
    if (2 * (m_used + 1) > m_cells.size()) rehash(m_cells.empty() ? 16 : 2 * m_cells.size());
    int64_t cx = ix(p.x), cy = ix(p.y);
    Cell& c = m_cells[slotOf(cx, cy)];
    int32_t index = static_cast<int32_t>(m_points.size());
    m_points.push_back({key, -1});
    if (c.first < 0) {
      c.x = cx;
      c.y = cy;
      c.first = index;
      ++m_used;
    } else {
      m_points[c.last].next = index;
    }
    c.last = index;
  }

  // Calls fn(key) for every point stored in the cells round p (some keys
  // may repeat when a point was stored twice). fn may insert points; those
  // need not be visited.
  template <class Fn>
  void forEachNear(const GcGePoint2d& p, Fn&& fn) const {
    if (m_cells.empty())
      return;
    int64_t x0 = ix(p.x - m_tol), x1 = ix(p.x + m_tol);
    int64_t y0 = ix(p.y - m_tol), y1 = ix(p.y + m_tol);
    // Points stored while fn runs come after these in every chain.
    const int32_t stored = static_cast<int32_t>(m_points.size());
    for (int64_t cx = x0; cx <= x1; ++cx)
      for (int64_t cy = y0; cy <= y1; ++cy) {
        // The table may grow inside fn: the chain is followed by index.
        for (int32_t i = m_cells[slotOf(cx, cy)].first; i >= 0 && i < stored; i = m_points[i].next)
          fn(m_points[i].key);
      }
  }

private:
  struct Cell {
    int64_t x = 0, y = 0;
    int32_t first = -1;  // -1: a free slot
    int32_t last = -1;
  };
  struct Point {
    int key;
    int32_t next;  // the next point of the cell, -1 at the end
  };

  int64_t ix(double v) const { return static_cast<int64_t>(std::floor(v / m_cell)); }

  static uint64_t mix(int64_t x, int64_t y) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
  }

  // The slot of the cell, or the free slot where it would go.
  size_t slotOf(int64_t x, int64_t y) const {
    size_t mask = m_cells.size() - 1;
    for (size_t s = mix(x, y) & mask;; s = (s + 1) & mask) {
      const Cell& c = m_cells[s];
      if (c.first < 0 || (c.x == x && c.y == y))
        return s;
    }
  }

  void rehash(size_t size) {
    std::vector<Cell> old;
    old.swap(m_cells);
    m_cells.resize(size);
    for (const Cell& c : old)
      if (c.first >= 0)
        m_cells[slotOf(c.x, c.y)] = c;
  }

  double m_tol;
  double m_cell;
  size_t m_used = 0;  // occupied cells
  std::vector<Cell> m_cells;
  std::vector<Point> m_points;
};

} // namespace geo
