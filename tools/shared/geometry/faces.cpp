#include "shared/geometry/faces.h"

#include "shared/geometry/curve_kit.h"
#include "shared/geometry/point_hash.h"

#include "gcge/GcGeCompositeCurve2d.h"

#include <cmath>
#include <memory>

namespace geo {

namespace {

// Vertices: ends within a few tolerances of each other are one vertex.
class VertexSet {
public:
  VertexSet() : m_reach(4 * GcGeContext::gTol.equalPoint()), m_hash(m_reach) {}
  int idOf(const GcGePoint2d& p) {
    int found = -1;
    m_hash.forEachNear(p, [&](int id) {
      if (found < 0 && m_points[id].distanceTo(p) <= m_reach)
        found = id;
    });
    if (found >= 0)
      return found;
    m_points.push_back(p);
    m_hash.insert(p, (int)m_points.size() - 1);
    return (int)m_points.size() - 1;
  }
  int count() const { return (int)m_points.size(); }

private:
  double m_reach;
  PointHash m_hash;
  std::vector<GcGePoint2d> m_points;
};

// Signed curvature of a simple piece in its direction of travel.
double curvatureOf(const GcGeCurve2d& c) {
  if (c.type() != GcGe::kCircArc2d)
    return 0.0;
  const auto& a = static_cast<const GcGeCircArc2d&>(c);
  return (a.isClockWise() ? -1.0 : 1.0) / a.radius();
}

// One way along a piece: its direction and curvature where it leaves its
// first vertex, and where it arrives at its last.
struct HalfEdge {
  int piece;
  bool reversed;
  int from, to;
  GcGeVector2d outDir, inDir;
  double outCurv;
};

HalfEdge makeHalf(const std::vector<GcGeCurve2d*>& pieces, int i, bool reversed, int a, int b) {
  const GcGeCurve2d& c = *pieces[i];
  HalfEdge h{i, reversed, reversed ? b : a, reversed ? a : b, {}, {}, 0.0};
  double k = curvatureOf(c);
  if (!reversed) {
    h.outDir = startDir(c);
    h.inDir = endDir(c);
    h.outCurv = k;
  } else {
    h.outDir = -endDir(c);
    h.inDir = -startDir(c);
    h.outCurv = -k;
  }
  return h;
}

// How far leaving along `out` turns left of arriving along `in`, in
// (-pi, pi]; ties go to the piece that bends more to the left.
double leftTurn(const GcGeVector2d& in, const HalfEdge& out) {
  double a = std::atan2(in.crossProduct(out.outDir), in.dotProduct(out.outDir));
  return a + 1e-12 * std::atan(out.outCurv);
}

GcGeCurve2d* orientedCopy(const GcGeCurve2d& c, bool reversed) {
  GcGeCurve2d* copy = c.copy();
  if (reversed)
    copy->reverseParam();
  return copy;
}

} // namespace

void traceDirectedLoops(std::vector<GcGeCurve2d*>& pieces, GcGeCurve2dPtrArray& loops) {
  VertexSet vertices;
  std::vector<HalfEdge> halves;
  for (size_t i = 0; i < pieces.size(); ++i) {
    int a = vertices.idOf(startOf(*pieces[i])), b = vertices.idOf(endOf(*pieces[i]));
    halves.push_back(makeHalf(pieces, (int)i, false, a, b));
  }
  std::vector<std::vector<int>> leaving(vertices.count());
  for (size_t h = 0; h < halves.size(); ++h)
    leaving[halves[h].from].push_back((int)h);
  std::vector<bool> used(halves.size(), false), taken(pieces.size(), false);
  for (size_t first = 0; first < halves.size(); ++first) {
    if (used[first])
      continue;
    std::vector<int> path{(int)first};
    used[first] = true;
    bool closed = false;
    while (true) {
      const HalfEdge& last = halves[path.back()];
      if (last.to == halves[first].from) {
        closed = true;
        break;
      }
      int best = -1;
      double bestTurn = -10.0;
      for (int h : leaving[last.to]) {
        if (used[h])
          continue;
        double t = leftTurn(last.inDir, halves[h]);
        if (t > bestTurn) {
          bestTurn = t;
          best = h;
        }
      }
      if (best < 0)
        break;
      used[best] = true;
      path.push_back(best);
    }
    if (!closed)
      continue;
    auto* loop = new GcGeCompositeCurve2d;
    for (int h : path) {
      loop->append(pieces[halves[h].piece]);
      taken[halves[h].piece] = true;
    }
    loops.append(loop);
  }
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!taken[i])
      delete pieces[i];
  pieces.clear();
}

void traceFaces(const std::vector<GcGeCurve2d*>& pieces, GcGeCurve2dPtrArray& faces) {
  VertexSet vertices;
  std::vector<int> from(pieces.size()), to(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    from[i] = vertices.idOf(startOf(*pieces[i]));
    to[i] = vertices.idOf(endOf(*pieces[i]));
  }
  // Leave out pieces with a free end, repeatedly.
  std::vector<bool> alive(pieces.size(), true);
  std::vector<int> degree(vertices.count(), 0);
  for (size_t i = 0; i < pieces.size(); ++i) {
    ++degree[from[i]];
    ++degree[to[i]];
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (!alive[i] || (degree[from[i]] > 1 && degree[to[i]] > 1))
        continue;
      if (from[i] == to[i] && degree[from[i]] >= 2)
        continue; // a closed piece on its own
      alive[i] = false;
      --degree[from[i]];
      --degree[to[i]];
      changed = true;
    }
  }
  std::vector<HalfEdge> halves;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!alive[i])
      continue;
    halves.push_back(makeHalf(pieces, (int)i, false, from[i], to[i]));
    halves.push_back(makeHalf(pieces, (int)i, true, from[i], to[i]));
  }
  std::vector<std::vector<int>> leaving(vertices.count());
  for (size_t h = 0; h < halves.size(); ++h)
    leaving[halves[h].from].push_back((int)h);
  std::vector<bool> used(halves.size(), false);
  for (size_t first = 0; first < halves.size(); ++first) {
    if (used[first])
      continue;
    std::vector<int> path;
    int h = (int)first;
    size_t guard = halves.size() + 1;
    while (!used[h] && guard-- > 0) {
      used[h] = true;
      path.push_back(h);
      const HalfEdge& cur = halves[h];
      int twin = h ^ 1, best = -1;
      double bestTurn = -10.0;
      for (int o : leaving[cur.to]) {
        if (o == twin && leaving[cur.to].size() > 1)
          continue;
        double t = leftTurn(cur.inDir, halves[o]);
        if (t > bestTurn) {
          bestTurn = t;
          best = o;
        }
      }
      if (best < 0)
        break;
      h = best;
    }
    if (h != (int)first)
      continue; // did not come round
    auto* face = new GcGeCompositeCurve2d;
    for (int e : path)
      face->append(orientedCopy(*pieces[halves[e].piece], halves[e].reversed));
    double area = signedArea(*face);
    GcGeBoundBlock2d box = face->boundBlock();
    double scale = box.diagonal().length();
    if (area > GcGeContext::gTol.equalPoint() * scale)
      faces.append(face);
    else
      delete face;
  }
}

} // namespace geo
