#include "shared/geometry/piece_index.h"

#include "shared/geometry/curve_kit.h"

#include <algorithm>
#include <cmath>

namespace geo {

BoxedPiece boxed(const GcGeCurve2d* curve) {
  GcGeBoundBlock2d b = curve->boundBlock();
  return {curve, b.getMinPoint().x, b.getMinPoint().y, b.getMaxPoint().x, b.getMaxPoint().y};
}

std::vector<BoxedPiece> boxedPieces(const std::vector<const GcGeCurve2d*>& pieces) {
  std::vector<BoxedPiece> out;
  out.reserve(pieces.size());
  for (const GcGeCurve2d* c : pieces)
    out.push_back(boxed(c));
  return out;
}

void forEachTouchingPair(const std::vector<BoxedPiece>& a, const std::vector<BoxedPiece>& b,
                         bool sameSet, double tol, const std::function<void(int, int)>& fn) {
  struct Item {
    double xmin, xmax, ymin, ymax;
    int set, index;
  };
  std::vector<Item> items;
  items.reserve(a.size() + (sameSet ? 0 : b.size()));
  for (size_t i = 0; i < a.size(); ++i)
    items.push_back({a[i].xmin, a[i].xmax, a[i].ymin, a[i].ymax, 0, (int)i});
  if (!sameSet)
    for (size_t j = 0; j < b.size(); ++j)
      items.push_back({b[j].xmin, b[j].xmax, b[j].ymin, b[j].ymax, 1, (int)j});
  std::sort(items.begin(), items.end(), [](const Item& l, const Item& r) { return l.xmin < r.xmin; });
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& p = items[i];
    for (size_t k = i + 1; k < items.size() && items[k].xmin <= p.xmax + tol; ++k) {
      const Item& q = items[k];
      if (!sameSet && p.set == q.set)
        continue;
      if (q.ymin > p.ymax + tol || p.ymin > q.ymax + tol)
        continue;
      if (sameSet)
        fn(std::min(p.index, q.index), std::max(p.index, q.index));
      else if (p.set == 0)
        fn(p.index, q.index);
      else
        fn(q.index, p.index);
    }
  }
}

PlaceIndex::PlaceIndex(const std::vector<const GcGeCurve2d*>& pieces) : m_pieces(boxedPieces(pieces)) {
  if (m_pieces.empty())
    return;
  double ymin = m_pieces[0].ymin, ymax = m_pieces[0].ymax;
  for (const BoxedPiece& p : m_pieces) {
    ymin = std::min(ymin, p.ymin);
    ymax = std::max(ymax, p.ymax);
  }
  size_t n = std::clamp<size_t>(m_pieces.size(), 1, 1 << 16);
  double tol = GcGeContext::gTol.equalPoint();
  m_y0 = ymin - tol;
  m_step = std::max((ymax - ymin + 2 * tol) / n, 1e-300);
  m_strips.assign(n, {});
  for (size_t i = 0; i < m_pieces.size(); ++i) {
    int a = stripOf(m_pieces[i].ymin - tol), b = stripOf(m_pieces[i].ymax + tol);
    for (int s = a; s <= b; ++s)
      m_strips[s].push_back((int)i);
  }
}

int PlaceIndex::stripOf(double y) const {
  double s = std::floor((y - m_y0) / m_step);
  if (!(s >= 0.0))
    return 0;
  return (int)std::min<double>(s, (double)m_strips.size() - 1);
}

int PlaceIndex::place(const GcGePoint2d& p) const {
  if (m_pieces.empty())
    return 0;
  const GcGeTol& tol = GcGeContext::gTol;
  double eps = tol.equalPoint();
  if (p.y < m_y0 || p.y > m_y0 + m_step * m_strips.size())
    return 0;
  int crossings = 0;
  for (int i : m_strips[stripOf(p.y)]) {
    const BoxedPiece& b = m_pieces[i];
    if (p.y < b.ymin - eps || p.y > b.ymax + eps || p.x > b.xmax + eps)
      continue;
    if (p.x >= b.xmin - eps && b.curve->distanceTo(p, tol) <= eps)
      return 2;
    crossings += rayCrossings(*b.curve, p);
  }
  return crossings % 2;
}

} // namespace geo
