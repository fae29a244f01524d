#include "shared/geometry/chain.h"

#include "shared/geometry/curve_kit.h"
#include "shared/geometry/point_hash.h"

#include "gcge/GcGeCompositeCurve2d.h"

#include <deque>
#include <vector>

namespace {

struct Link {
  int index;
  bool reversed;
};

class Chainer {
public:
  Chainer(const GcGeCurve2dPtrArray& curves, bool join)
      : m_curves(curves), m_join(join), m_used(curves.length(), false),
        m_bounded(curves.length(), false), m_ends(2 * curves.length()),
        m_hash(GcGeContext::gTol.equalPoint()) {
    m_hash.reserve(2 * curves.length());
    for (int i = 0; i < curves.length(); ++i) {
      if (!curves[i] || !geo::isBounded(*curves[i]))
        continue;
      m_bounded[i] = true;
      m_ends[2 * i] = geo::startOf(*curves[i]);
      m_ends[2 * i + 1] = geo::endOf(*curves[i]);
      m_hash.insert(m_ends[2 * i], 2 * i);
      m_hash.insert(m_ends[2 * i + 1], 2 * i + 1);
    }
  }

  bool usable(int i) const { return m_bounded[i] && !m_used[i]; }

  std::deque<Link> grow(int seed) {
    std::deque<Link> chain{{seed, false}};
    m_used[seed] = true;
    const GcGeCurve2d& first = *m_curves[seed];
    if (first.isClosed())
      return chain;
    GcGePoint2d head = m_ends[2 * seed], tail = m_ends[2 * seed + 1];
    const GcGeTol& tol = GcGeContext::gTol;
    while (!tail.isEqualTo(head, tol)) {
      Link next;
      if (!find(tail, true, next))
        break;
      chain.push_back(next);
      m_used[next.index] = true;
      tail = m_ends[2 * next.index + (next.reversed ? 0 : 1)];
    }
    while (!tail.isEqualTo(head, tol)) {
      Link prev;
      if (!find(head, false, prev))
        break;
      chain.push_front(prev);
      m_used[prev.index] = true;
      head = m_ends[2 * prev.index + (prev.reversed ? 1 : 0)];
    }
    return chain;
  }

private:
  // The earliest free curve that continues the chain at p: after it
  // (forward) its start lies at p, before it its end; reversed curves
  // the other way round.
  bool find(const GcGePoint2d& p, bool forward, Link& found) {
    int best = -1;
    bool bestReversed = false;
    m_hash.forEachNear(p, [&](int key) {
      int i = key / 2;
      bool atStart = key % 2 == 0;
      if (!usable(i) || (best >= 0 && i >= best))
        return;
      bool reversed = atStart != forward;
      if (reversed && !m_join)
        return;
      if (!m_ends[key].isEqualTo(p))
        return;
      best = i;
      bestReversed = reversed;
    });
    if (best < 0)
      return false;
    found = {best, bestReversed};
    return true;
  }

  const GcGeCurve2dPtrArray& m_curves;
  bool m_join;
  std::vector<bool> m_used;
  std::vector<bool> m_bounded;
  std::vector<GcGePoint2d> m_ends; // start and end of curve i at 2 i and 2 i + 1
  geo::PointHash m_hash;
};

// One composite of the chain's curves, which it takes over.
GcGeCompositeCurve2d* makeChain(GcGeCurve2dPtrArray& curves, const std::deque<Link>& chain) {
  auto* comp = new GcGeCompositeCurve2d;
  for (const Link& link : chain) {
    GcGeCurve2d* c = curves[link.index];
    curves[link.index] = nullptr;
    if (link.reversed)
      c->reverseParam();
    if (c->type() != GcGe::kCompositeCrv2d) {
      comp->append(c);
      continue;
    }
    std::vector<const GcGeCurve2d*> pieces;
    geo::collectPieces(*c, pieces);
    for (const GcGeCurve2d* p : pieces)
      comp->append(p->copy());
    delete c;
  }
  return comp;
}

} // namespace

void chainCurves(GcGeCurve2dPtrArray& curves, int join, int) {
  Chainer chainer(curves, join != 0);
  GcGeCurve2dPtrArray result;
  for (int i = 0; i < curves.length(); ++i) {
    if (!curves[i])
      continue;
    if (!chainer.usable(i)) {
      if (!geo::isBounded(*curves[i])) {
        result.append(curves[i]);
        curves[i] = nullptr;
      }
      continue;
    }
    std::deque<Link> chain = chainer.grow(i);
    if (chain.size() == 1) {
      result.append(curves[i]);
      curves[i] = nullptr;
      continue;
    }
    result.append(makeChain(curves, chain));
  }
  curves = result;
}

void chainCurve(GcGeCurve2dPtrArray& curves, GcGeCurve2d*& chain, int join) {
  chain = nullptr;
  Chainer chainer(curves, join != 0);
  int seed = -1;
  for (int i = 0; i < curves.length() && seed < 0; ++i)
    if (chainer.usable(i))
      seed = i;
  if (seed < 0)
    return;
  chain = makeChain(curves, chainer.grow(seed));
  GcGeCurve2dPtrArray rest;
  for (GcGeCurve2d* c : curves)
    if (c)
      rest.append(c);
  curves = rest;
}
