#include "shared/geometry/bnd_builder.h"

#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/regions.h"
#include "shared/geometry/piece_index.h"
#include "shared/geometry/split.h"

#include <cmath>

struct bndBuilder::Node {
  std::unique_ptr<GcGeCurve2d> curve;
  int type = 0;
  std::vector<const GcGeCurve2d*> pieces;
  std::vector<geo::BoxedPiece> boxes;
  GcGeBoundBlock2d box;
  std::unique_ptr<geo::PlaceIndex> place;
  std::vector<std::unique_ptr<Node>> children;

  Node(GcGeCurve2d* c, int t) : curve(c), type(t) { refresh(); }

  // The caches of the curve, after it changed.
  void refresh() {
    pieces.clear();
    geo::collectPieces(*curve, pieces);
    boxes = geo::boxedPieces(pieces);
    box = curve->boundBlock();
    place = std::make_unique<geo::PlaceIndex>(pieces);
  }
};

namespace {

using Node = bndBuilder::Node;

enum class Nesting { Apart, Inside, Contains, Refused };

// Where the parts of a's pieces lie against b, after cutting them where
// they meet b's pieces: true when some part is inside, some outside, or
// all of them on b.
Nesting nestingByParts(const Node& a, const Node& b, const std::vector<std::vector<double>>& cuts) {
  bool in = false, out = false, off = false;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    if (cuts[i].empty()) {
      // Only the pieces that meet b need cutting; the others lie on one side.
      int where = b.place->place(geo::midOf(*a.pieces[i]));
      in |= where == 1;
      out |= where == 0;
      off |= where != 2;
      continue;
    }
    for (GcGeCurve2d* part : geo::cutAtParams(*a.pieces[i], cuts[i])) {
      int where = b.place->place(geo::midOf(*part));
      delete part;
      in |= where == 1;
      out |= where == 0;
      off |= where != 2;
    }
  }
  if ((in && out) || !off)
    return Nesting::Refused;
  return in ? Nesting::Inside : Nesting::Apart;
}

// How the new boundary a lies against the boundary b of the tree.
Nesting nestingOf(const Node& a, const Node& b) {
  const GcGeTol& tol = GcGeContext::gTol;
  if (a.box.isDisjoint(b.box, tol))
    return Nesting::Apart;
  std::vector<std::vector<double>> cutsA(a.pieces.size()), cutsB(b.pieces.size());
  bool meet = false;
  geo::forEachTouchingPair(a.boxes, b.boxes, false, tol.equalPoint(), [&](int i, int j) {
    size_t before = cutsA[i].size();
    geo::meetingParams(*a.pieces[i], *b.pieces[j], true, cutsA[i], cutsB[j]);
    meet |= cutsA[i].size() > before;
  });
  if (meet) {
    Nesting n = nestingByParts(a, b, cutsA);
    if (n != Nesting::Apart)
      return n;
    // a is outside b, touching it: does it hold b?
    Nesting m = nestingByParts(b, a, cutsB);
    if (m == Nesting::Refused)
      return m;
    return m == Nesting::Inside ? Nesting::Contains : Nesting::Apart;
  }
  if (b.place->place(geo::startOf(*a.curve)) == 1)
    return Nesting::Inside;
  if (a.place->place(geo::startOf(*b.curve)) == 1)
    return Nesting::Contains;
  return Nesting::Apart;
}

void collect(const std::vector<std::unique_ptr<Node>>& level, int depth, int wanted, bool copy,
             GcGeCurve2dPtrArray& out) {
  for (const auto& n : level) {
    if (wanted < 0 || depth == wanted)
      out.append(copy ? n->curve->copy() : n->curve.get());
    if (wanted < 0 || depth < wanted)
      collect(n->children, depth + 1, wanted, copy, out);
  }
}

double areaOf(const std::vector<std::unique_ptr<Node>>& level, int depth) {
  double sum = 0.0;
  for (const auto& n : level) {
    double a = std::fabs(geo::signedArea(*n->curve));
    sum += depth % 2 == 0 ? a : -a;
    sum += areaOf(n->children, depth + 1);
  }
  return sum;
}

} // namespace

bndBuilder::bndData::bndData() = default;
bndBuilder::bndData::~bndData() = default;
bndBuilder::bndData::bndData(bndData&&) noexcept = default;
bndBuilder::bndData& bndBuilder::bndData::operator=(bndData&&) noexcept = default;

int bndBuilder::bndData::getBoundBlock(GcGeBoundBlock2d& box) const {
  if (roots.empty())
    return 1;
  GcGeBoundBlock2d all;
  for (size_t i = 0; i < roots.size(); ++i)
    curveBoundBlock(*roots[i]->curve, all, i > 0);
  box = all;
  return 0;
}

bndBuilder::bndBuilder() = default;
bndBuilder::~bndBuilder() = default;

namespace {

void transformAll(std::vector<std::unique_ptr<Node>>& level, const GcGeMatrix2d& m) {
  for (auto& n : level) {
    n->curve->transformBy(m);
    n->refresh();
    transformAll(n->children, m);
  }
}

} // namespace

int bndBuilder::addBoundary(const GcGeCurve2d& closedCurve, int mode) {
  if (!geo::isBounded(closedCurve) || !closedCurve.isClosed())
    return 3;
  bool cut = (mode & 1) != 0;
  if (isEmpty())
    return cut ? 0 : (addBoundaryNoIntersect(closedCurve, mode) == 0 ? 0 : 6);
  GcGeCurve2dPtrArray current, other, loops;
  getAllBoundaries(current, 0);
  other.append(const_cast<GcGeCurve2d*>(&closedCurve));
  combineRegionLoops(current, other, cut ? kRegionDifference : kRegionUnion, loops);
  bndBuilder made;
  bool nested = true;
  for (GcGeCurve2d* loop : loops)
    nested = nested && made.addBoundaryNoIntersect(*loop) == 0;
  deleteCurves(loops);
  if (!nested)
    return 6;
  m_data = std::move(made.m_data);
  return 0;
}

int bndBuilder::clipByBoundary(const GcGeCurve2d& closedCurve, bndBuilder& out) const {
  if (!geo::isBounded(closedCurve) || !closedCurve.isClosed())
    return 3;
  out.clear();
  if (isEmpty())
    return 0;
  GcGeCurve2dPtrArray current, other, loops;
  getAllBoundaries(current, 0);
  other.append(const_cast<GcGeCurve2d*>(&closedCurve));
  combineRegionLoops(current, other, kRegionIntersection, loops);
  bool nested = true;
  for (GcGeCurve2d* loop : loops)
    nested = nested && out.addBoundaryNoIntersect(*loop) == 0;
  deleteCurves(loops);
  if (!nested) {
    out.clear();
    return 6;
  }
  return 0;
}

void bndBuilder::splitOuter(std::vector<std::unique_ptr<bndBuilder>>& out) {
  for (auto& root : m_data.roots) {
    auto part = std::make_unique<bndBuilder>();
    part->m_data.roots.push_back(std::move(root));
    out.push_back(std::move(part));
  }
  m_data.roots.clear();
}

bool bndBuilder::transformBy(const GcGeMatrix2d& matrix) {
  if (matrix.isSingular() || !matrix.isUniScaledOrtho())
    return false;
  transformAll(m_data.roots, matrix);
  return true;
}

void bndBuilder::clear() { m_data.roots.clear(); }

int bndBuilder::addBoundaryNoIntersect(const GcGeCurve2d& closedCurve, int type) {
  if (!geo::isBounded(closedCurve) || !closedCurve.isClosed())
    return 3;
  auto node = std::make_unique<Node>(closedCurve.copy(), type);
  std::vector<std::unique_ptr<Node>>* level = &m_data.roots;
  while (true) {
    Node* holder = nullptr;
    std::vector<size_t> held;
    for (size_t i = 0; i < level->size() && !holder; ++i) {
      switch (nestingOf(*node, *(*level)[i])) {
      case Nesting::Refused: return 2;
      case Nesting::Inside: holder = (*level)[i].get(); break;
      case Nesting::Contains: held.push_back(i); break;
      case Nesting::Apart: break;
      }
    }
    if (holder) {
      level = &holder->children;
      continue;
    }
    // The boundaries of this level inside the new one move under it.
    for (size_t k = held.size(); k-- > 0;) {
      node->children.push_back(std::move((*level)[held[k]]));
      level->erase(level->begin() + held[k]);
    }
    level->push_back(std::move(node));
    return 0;
  }
}

int bndBuilder::regionArea(double* area) const {
  if (!area)
    return 6;
  *area = areaOf(m_data.roots, 0);
  return 0;
}

void bndBuilder::getAllBoundaries(GcGeCurve2dPtrArray& out, int copy) const {
  collect(m_data.roots, 0, -1, copy != 0, out);
}

void bndBuilder::getBoundariesAtDepth(GcGeCurve2dPtrArray& out, int depth, int copy) const {
  collect(m_data.roots, 0, depth, copy != 0, out);
}
