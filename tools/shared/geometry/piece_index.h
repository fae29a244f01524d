// Sets of simple pieces with their boxes, for the operations that meet many
// pieces at once: pairs of pieces whose boxes touch (a sweep along x), and
// the place of a point against the closed loops the pieces form (strips
// along y, so that a query meets only the pieces at its height).
#pragma once

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"

#include <functional>
#include <vector>

namespace geo {

struct BoxedPiece {
  const GcGeCurve2d* curve;
  double xmin, ymin, xmax, ymax;
};

BoxedPiece boxed(const GcGeCurve2d* curve);
std::vector<BoxedPiece> boxedPieces(const std::vector<const GcGeCurve2d*>& pieces);

// Calls fn(i, j) for every piece i of a and j of b whose boxes come within
// the tolerance of each other. With a and b the same set, each pair i < j
// is reported once.
void forEachTouchingPair(const std::vector<BoxedPiece>& a, const std::vector<BoxedPiece>& b,
                         bool sameSet, double tol, const std::function<void(int, int)>& fn);

// The place of points against the loops that a set of pieces forms, by the
// parity of the crossings of a +x ray.
class PlaceIndex {
public:
  explicit PlaceIndex(const std::vector<const GcGeCurve2d*>& pieces);
  // 0 outside, 1 inside, 2 within the equal-point tolerance of a piece.
  int place(const GcGePoint2d& p) const;
  bool empty() const { return m_pieces.empty(); }

private:
  int stripOf(double y) const;

  std::vector<BoxedPiece> m_pieces;
  double m_y0 = 0.0, m_step = 1.0;
  std::vector<std::vector<int>> m_strips;
};

} // namespace geo
