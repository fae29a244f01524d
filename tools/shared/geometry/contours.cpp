#include "shared/geometry/contours.h"

#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/point_hash.h"
#include "shared/geometry/point_in.h"
#include "shared/geometry/split.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

// The cycle search of chainContours.
class CycleSearch {
public:
  CycleSearch(const GcGeCurve2dPtrArray& curves, bool reverse, int budgetMs, int maxChains, int maxLength)
      : m_curves(curves), m_reverse(reverse), m_maxChains(maxChains), m_maxLength(maxLength),
        m_ends(2 * size_t(curves.length())), m_open(size_t(curves.length()), false),
        m_hash(GcGeContext::gTol.equalPoint()) {
    if (budgetMs > 0)
      m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    for (int i = 0; i < curves.length(); ++i) {
      const GcGeCurve2d* c = curves[i];
      if (!c || !geo::isBounded(*c) || c->isClosed())
        continue;
      m_open[size_t(i)] = true;
      m_ends[2 * size_t(i)] = geo::startOf(*c);
      m_ends[2 * size_t(i) + 1] = geo::endOf(*c);
      m_hash.insert(m_ends[2 * size_t(i)], 2 * i);
      m_hash.insert(m_ends[2 * size_t(i) + 1], 2 * i + 1);
    }
  }

  // False when the budget ran out.
  bool run(contourChains& chains) {
    for (int i = 0; i < m_curves.length() && !full(chains); ++i) {
      const GcGeCurve2d* c = m_curves[i];
      if (c && geo::isBounded(*c) && c->isClosed()) {
        chains.push_back({{i}, {false}, 0.0});
        continue;
      }
      if (!m_open[size_t(i)])
        continue;
      m_seed = i;
      m_path = {i};
      m_reversed = {false};
      m_visited = {m_ends[2 * size_t(i)]};
      if (!extend(m_ends[2 * size_t(i) + 1], chains))
        return false;
    }
    return true;
  }

private:
  bool full(const contourChains& chains) const { return m_maxChains > 0 && int(chains.size()) >= m_maxChains; }

  bool outOfTime() {
    if (++m_steps % 256 != 0 || m_deadline == std::chrono::steady_clock::time_point())
      return false;
    return std::chrono::steady_clock::now() > m_deadline;
  }

  bool used(int i) const { return std::find(m_path.begin(), m_path.end(), i) != m_path.end(); }

  bool visited(const GcGePoint2d& p) const {
    for (const GcGePoint2d& v : m_visited)
      if (v.isEqualTo(p))
        return true;
    return false;
  }

  // Grows the path from `at` by every curve that continues it; a curve
  // whose far end is the seed's start closes a chain. Only curves after the
  // seed take part, so each cycle is found from its first curve.
  bool extend(const GcGePoint2d& at, contourChains& chains) {
    if (outOfTime())
      return false;
    std::vector<std::pair<int, bool>> next;
    m_hash.forEachNear(at, [&](int key) {
      int i = key / 2;
      bool atStart = key % 2 == 0;
      if (i <= m_seed || !m_open[size_t(i)] || used(i) || !m_ends[size_t(key)].isEqualTo(at))
        return;
      if (!atStart && !m_reverse)
        return;
      std::pair<int, bool> step{i, !atStart};
      if (std::find(next.begin(), next.end(), step) == next.end())
        next.push_back(step);
    });
    std::sort(next.begin(), next.end());
    const GcGePoint2d start = m_visited.front();  // a copy: the list grows below
    for (auto [i, reversed] : next) {
      if (full(chains))
        return true;
      const GcGePoint2d& far = m_ends[2 * size_t(i) + (reversed ? 0 : 1)];
      m_path.push_back(i);
      m_reversed.push_back(reversed);
      if (far.isEqualTo(start)) {
        chains.push_back({m_path, m_reversed, 0.0});
      } else if (!visited(far) && (m_maxLength <= 0 || int(m_path.size()) < m_maxLength)) {
        m_visited.push_back(far);
        bool inTime = extend(far, chains);
        m_visited.pop_back();
        if (!inTime)
          return false;
      }
      m_path.pop_back();
      m_reversed.pop_back();
    }
    return true;
  }

  const GcGeCurve2dPtrArray& m_curves;
  bool m_reverse;
  int m_maxChains, m_maxLength;
  std::vector<GcGePoint2d> m_ends;
  std::vector<bool> m_open;
  geo::PointHash m_hash;
  std::chrono::steady_clock::time_point m_deadline{};
  long m_steps = 0;
  int m_seed = -1;
  std::vector<int> m_path;
  std::vector<bool> m_reversed;
  std::vector<GcGePoint2d> m_visited;
};

std::unique_ptr<GcGeCompositeCurve2d> compositeOf(const GcGeCurve2dPtrArray& curves, const contourChain& chain) {
  GcGeCompositeCurve2d* made = nullptr;
  makeComposite(made, curves, chain);
  return std::unique_ptr<GcGeCompositeCurve2d>(made);
}

} // namespace

bool chainContours(const GcGeCurve2dPtrArray& curves, contourChains& chains, int flag, int budgetMs,
                   int maxChains, int maxLength) {
  chains.clear();
  CycleSearch search(curves, (flag & 1) != 0, budgetMs, maxChains, maxLength);
  if (!search.run(chains)) {
    chains.clear();
    return false;
  }
  for (contourChain& chain : chains)
    if (auto loop = compositeOf(curves, chain))
      chain.area = geo::signedArea(*loop);
  return !chains.empty();
}

void removeDuplicateContours(const GcGeCurve2dPtrArray& curves, contourChains& chains, int) {
  const GcGeTol& tol = GcGeContext::gTol;
  double zero = tol.equalPoint() * tol.equalPoint();
  struct Seen {
    double area;
    GcGeBoundBlock2d box;
  };
  std::vector<Seen> seen;
  contourChains kept;
  for (contourChain& chain : chains) {
    double area = std::fabs(chain.area);
    if (area <= zero)
      continue;
    std::unique_ptr<GcGeCompositeCurve2d> loop = compositeOf(curves, chain);
    if (!loop)
      continue;
    GcGeBoundBlock2d box = compositeBoundBlock(*loop);
    GcGePoint2d lo, hi;
    box.getMinMaxPoints(lo, hi);
    // The same outline again: the same area in the same place (run the
    // other way, or through a wall drawn twice).
    bool repeat = std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
      GcGePoint2d sLo, sHi;
      s.box.getMinMaxPoints(sLo, sHi);
      return std::fabs(s.area - area) <= tol.equalPoint() * std::max(1.0, std::sqrt(area)) &&
             sLo.isEqualTo(lo, tol) && sHi.isEqualTo(hi, tol);
    });
    if (repeat)
      continue;
    seen.push_back({area, box});
    kept.push_back(std::move(chain));
  }
  chains = std::move(kept);
}

void removeInnerContours(const GcGeCurve2dPtrArray& curves, contourChains& chains) {
  std::vector<std::unique_ptr<GcGeCompositeCurve2d>> loops;
  for (const contourChain& chain : chains)
    loops.push_back(compositeOf(curves, chain));
  auto inside = [&](size_t a, size_t b) {
    if (!loops[a] || !loops[b])
      return false;
    double areaA = std::fabs(chains[a].area), areaB = std::fabs(chains[b].area);
    double tol = GcGeContext::gTol.equalPoint() * std::max(1.0, std::sqrt(areaB));
    // Of two equal loops the later one goes.
    if (areaA > areaB + tol || (std::fabs(areaA - areaB) <= tol && a < b))
      return false;
    for (int i = 0; i < loops[a]->numCurves(); ++i)
      if (pointInCurve(geo::midOf(*loops[a]->curveAt(i)), *loops[b]) == 0)
        return false;
    return true;
  };
  contourChains kept;
  for (size_t a = 0; a < chains.size(); ++a) {
    bool inner = false;
    for (size_t b = 0; b < chains.size() && !inner; ++b)
      inner = a != b && inside(a, b);
    if (!inner)
      kept.push_back(chains[a]);
  }
  chains = std::move(kept);
}

bool makeComposite(GcGeCompositeCurve2d*& out, const GcGeCurve2dPtrArray& curves, const contourChain& chain) {
  out = nullptr;
  if (chain.curves.empty())
    return false;
  auto made = std::make_unique<GcGeCompositeCurve2d>();
  for (size_t k = 0; k < chain.curves.size(); ++k) {
    int i = chain.curves[k];
    if (i < 0 || i >= curves.length() || !curves[i])
      return false;
    std::unique_ptr<GcGeCurve2d> c(curves[i]->copy());
    if (k < chain.reversed.size() && chain.reversed[k])
      c->reverseParam();
    std::vector<const GcGeCurve2d*> pieces;
    geo::collectPieces(*c, pieces);
    for (const GcGeCurve2d* p : pieces)
      made->append(p->copy());
  }
  out = made.release();
  return true;
}

int cleanComposite(GcGeCompositeCurve2d& contour) {
  double tol = GcGeContext::gTol.equalPoint();
  GcGeCurve2dPtrArray keep;
  int removed = 0;
  for (int i = 0; i < contour.numCurves(); ++i) {
    const GcGeCurve2d* piece = contour.curveAt(i);
    if (geo::isBounded(*piece) && piece->length() <= tol)
      ++removed;
    else
      keep.append(piece->copy());
  }
  if (removed == 0) {
    deleteCurves(keep);
    return 0;
  }
  contour.setCurveList(keep);
  return removed;
}

bool compositeBoundBlock(const GcGeCompositeCurve2d& contour, GcGeBoundBlock2d& box, bool extend) {
  if (contour.numCurves() == 0)
    return false;
  return curveBoundBlock(contour, box, extend);
}

GcGeBoundBlock2d compositeBoundBlock(const GcGeCompositeCurve2d& contour) {
  GcGeBoundBlock2d box;
  compositeBoundBlock(contour, box, false);
  return box;
}

bool contourExtremes(const GcGeCompositeCurve2d& contour, contourExtremesInfo& extremes) {
  extremes = contourExtremesInfo();
  GcGePoint2d lo, hi;
  for (int i = 0; i < contour.numCurves(); ++i) {
    GcGePoint2d p = geo::startOf(*contour.curveAt(i));
    if (extremes.left < 0 || p.x < lo.x) extremes.left = i, lo.x = p.x;
    if (extremes.right < 0 || p.x > hi.x) extremes.right = i, hi.x = p.x;
    if (extremes.bottom < 0 || p.y < lo.y) extremes.bottom = i, lo.y = p.y;
    if (extremes.top < 0 || p.y > hi.y) extremes.top = i, hi.y = p.y;
  }
  extremes.counterClockwise = contour.numCurves() > 0 && geo::signedArea(contour) > 0.0;
  return extremes.counterClockwise;
}

bool contourExtremes(const GcGeCompositeCurve2d& contour) {
  contourExtremesInfo ignored;
  return contourExtremes(contour, ignored);
}

void splitSelfIntersections(GcGeCurve2dPtrArray& pieces, GcGeCurve2dPtrArray& sources) {
  int n = pieces.length();
  std::vector<std::vector<double>> cuts(static_cast<size_t>(n));
  std::vector<GcGeBoundBlock2d> boxes(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    boxes[size_t(i)] = pieces[i]->boundBlock();
  const GcGeTol& tol = GcGeContext::gTol;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (!boxes[size_t(i)].isDisjoint(boxes[size_t(j)], tol))
        geo::meetingParams(*pieces[i], *pieces[j], true, cuts[size_t(i)], cuts[size_t(j)]);
  GcGeCurve2dPtrArray outPieces, outSources;
  for (int i = 0; i < n; ++i) {
    GcGeCurve2d* source = i < sources.length() ? sources[i] : nullptr;
    if (cuts[size_t(i)].empty()) {
      outPieces.append(pieces[i]);
      outSources.append(source);
      continue;
    }
    std::vector<GcGeCurve2d*> parts = geo::cutAtParams(*pieces[i], cuts[size_t(i)]);
    for (GcGeCurve2d* part : parts) {
      outPieces.append(part);
      outSources.append(source);
    }
    delete pieces[i];
  }
  pieces = outPieces;
  sources = outSources;
}

double getPointsArea(const GcGePoint2dArray& points) {
  int n = points.length();
  if (n < 3)
    return 0.0;
  double twice = 0.0;
  for (int i = 0; i < n; ++i) {
    const GcGePoint2d& a = points[i];
    const GcGePoint2d& b = points[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2.0;
}
