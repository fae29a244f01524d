// Parallel pipes: the route axis offset once per element row of the bundle,
// the corners closed, the pipes cut where they cross, one piece per curve,
// pieces that continue each other joined.
#include "piping/route/route_pipes.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gcge/GcGeBoundBlock2d.h"
#include "piping/route/route_geometry.h"
#include "piping/route/route_piece.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/point_hash.h"
#include "shared/geometry/split.h"

bool joinPiecesEnabled = true;

namespace {

using piece = pipeDrawData::piece;

struct box {
  double xmin, ymin, xmax, ymax;
  bool meets(const box& o, double eps) const {
    return xmin <= o.xmax + eps && o.xmin <= xmax + eps && ymin <= o.ymax + eps &&
           o.ymin <= ymax + eps;
  }
};

box boxOf(const GcGeCurve2d& c) {
  GcGeBoundBlock2d b;
  if (!curveBoundBlock(c, b, false))
    return {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
  GcGePoint2d lo, hi;
  b.getMinMaxPoints(lo, hi);
  return {lo.x, lo.y, hi.x, hi.y};
}

// The node count of the curves joined into chains.
int chainNodeCount(const pipeDrawData::pieceList& pieces) {
  GcGeCurve2dPtrArray runs;
  for (const piece* p : pieces)
    p->chains(runs);
  routeNodeTable nodes;
  buildNodes(runs, nodes);
  deleteCurves(runs);
  return nodes.length();
}

// Cuts every offset curve where it crosses the others, except near marked
// crossings; the pieces of a cut curve take its place with its source.
void cutCrossings(const pipeDrawData& data, double d, GcGeCurve2dPtrArray& offsets,
                  GcGeCurve2dPtrArray& sources) {
  const double eps = GcGeContext::gTol.equalPoint();
  std::vector<box> boxes;
  for (const GcGeCurve2d* c : offsets)
    boxes.push_back(boxOf(*c));
  for (int k = 0; k < offsets.length(); ++k) {
    std::vector<GcGeCurve2d*> work{offsets[k]->copy()};
    std::vector<box> workBoxes{boxes[std::size_t(k)]};
    for (std::size_t w = 0; w < work.size(); ++w) {
      for (int j = 0; j < offsets.length(); ++j) {
        if (j == k || !workBoxes[w].meets(boxes[std::size_t(j)], eps))
          continue;
        GcGeCurve2dPtrArray parts;
        splitCurveByCurve(*work[w], *offsets[j], parts);
        if (parts.length() < 2) {
          deleteCurves(parts);
          continue;
        }
        bool near = false;
        if (!data.markedCrossings.isEmpty())
          for (int q = 0; q < 2 && !near; ++q) {
            GcGePoint2d p;
            near = (parts[q]->hasStartPoint(p) && data.isNearMarkedCrossing(d, p)) ||
                   (parts[q]->hasEndPoint(p) && data.isNearMarkedCrossing(d, p));
          }
        if (near) {
          deleteCurves(parts);
          continue;
        }
        delete work[w];
        work[w] = nullptr;
        for (GcGeCurve2d* part : parts) {
          work.push_back(part);
          workBoxes.push_back(boxOf(*part));
        }
        break;
      }
    }
    std::vector<GcGeCurve2d*> kept;
    std::vector<box> keptBoxes;
    for (std::size_t w = 0; w < work.size(); ++w)
      if (work[w]) {
        kept.push_back(work[w]);
        keptBoxes.push_back(workBoxes[w]);
      }
    if (kept.size() < 2) {
      for (GcGeCurve2d* c : kept)
        delete c;
      continue;
    }
    // The first work curve takes curve k's place, the others go in front of
    // it in their order.
    GcGeCurve2d* source = sources[k];
    delete offsets[k];
    offsets[k] = kept[0];
    boxes[std::size_t(k)] = keptBoxes[0];
    for (std::size_t w = 1; w < kept.size(); ++w) {
      const int at = k + int(w) - 1;
      offsets.insertAt(at, kept[w]);
      sources.insertAt(at, source);
      boxes.insert(boxes.begin() + at, keptBoxes[w]);
    }
    k += int(kept.size()) - 1;
  }
}

}  // namespace

int offsetCurves(const double* distance, const GcGeCurve2dPtrArray& input,
                 GcGeCurve2dPtrArray& offsets, GcGeCurve2dPtrArray& sources) {
  const double d = distance ? *distance : 0.0;
  const int n = input.length();
  std::vector<GcGeCurve2d*> current(std::size_t(n), nullptr);
  for (int i = 0; i < n; ++i) {
    GcGeCurve2dPtrArray made;
    if (input[i] && std::fabs(d) < GcGeContext::gTol.equalPoint())
      made.append(input[i]->copy());
    else if (input[i])
      input[i]->getTrimmedOffset(d, made, GcGe::kExtend, GcGeContext::gTol);
    if (made.length() != 1) {
      deleteCurves(made);
      for (GcGeCurve2d* c : current)
        delete c;
      return 1;
    }
    current[std::size_t(i)] = made[0];
  }

  std::unordered_map<const GcGeCurve2d*, int> indexOf;
  for (int i = n - 1; i >= 0; --i)
    indexOf[input[i]] = i;
  std::vector<int> joined(std::size_t(n), 0);  // 2 the start joined, 1 the end
  // The order in which the offsets leave the working lists; a moved offset
  // may still be adjusted at a later node.
  std::vector<bool> moved(std::size_t(n), false);
  std::vector<int> order;
  auto moveOut = [&](int i) {
    if (moved[std::size_t(i)])
      return;
    moved[std::size_t(i)] = true;
    order.push_back(i);
  };

  routeNodeTable nodes;
  buildNodes(input, nodes);
  for (const pipeDrawData::node& node : nodes) {
    for (int a = 0; a < node.curves.length(); ++a)
      for (int b = a + 1; b < node.curves.length(); ++b) {
        const int c = indexOf[node.curves[a]], e = indexOf[node.curves[b]];
        if (c == e)
          continue;
        const bool cAtStart = node.ends[a] == 0, dAtStart = node.ends[b] == 0;
        const int bitC = cAtStart ? 2 : 1, bitD = dAtStart ? 2 : 1;
        const bool freeC = !(joined[std::size_t(c)] & bitC);
        const bool freeD = !(joined[std::size_t(e)] & bitD);
        GcGeCurve2d*& offC = current[std::size_t(c)];
        GcGeCurve2d*& offD = current[std::size_t(e)];
        if (freeC && freeD) {
          if (joinCorner(offC, offD, cAtStart, dAtStart) == kRouteOk) {
            joined[std::size_t(c)] |= bitC;
            joined[std::size_t(e)] |= bitD;
          }
        } else if (freeC) {
          if (joinCornerKeep(offC, offD, cAtStart, dAtStart) == kRouteOk)
            joined[std::size_t(c)] |= bitC;
        } else if (freeD) {
          if (joinCornerKeep(offD, offC, dAtStart, cAtStart) == kRouteOk)
            joined[std::size_t(e)] |= bitD;
        }
        // Both from the working lists: the later one first.
        if (e > c) {
          moveOut(e);
          moveOut(c);
        } else {
          moveOut(c);
          moveOut(e);
        }
      }
  }
  for (int i = 0; i < n; ++i)
    moveOut(i);
  for (int i : order) {
    offsets.append(current[std::size_t(i)]);
    sources.append(input[i]);
  }
  return 0;
}

int pipeDrawData::joinPieces(pieceList& list) {
  std::unordered_map<const GcGeCurve2d*, piece*> owner;
  GcGeCurve2dPtrArray curves;
  for (piece* p : list)
    for (GcGeCurve2d* c : p->curves) {
      curves.append(c);
      owner[c] = p;
    }
  routeNodeTable nodes;
  buildNodes(curves, nodes);
  if (!joinPiecesEnabled)
    return kRouteOk;

  for (bool movedOne = true; movedOne;) {
    movedOne = false;
    for (const node& n : nodes) {
      if (n.curves.length() != 2)
        continue;
      piece* first = owner[n.curves[0]];
      piece* second = owner[n.curves[1]];
      if (first == second)
        continue;
      const int at0 = list.findFrom(first, 0), at1 = list.findFrom(second, 0);
      if (at0 < 0 || at1 < 0)
        continue;
      piece* keeper = at0 < at1 ? first : second;
      piece* other = at0 < at1 ? second : first;
      GcGeCurve2d* curve = at0 < at1 ? n.curves[1] : n.curves[0];
      const int index = other->curves.findFrom(curve, 0);
      if (index < 0)
        continue;
      keeper->curves.append(curve);
      keeper->sourceCurves.append(index < other->sourceCurves.length()
                                      ? other->sourceCurves[index]
                                      : nullptr);
      other->curves.removeAt(index);
      if (index < other->sourceCurves.length())
        other->sourceCurves.removeAt(index);
      owner[curve] = keeper;
      if (other->curves.isEmpty()) {
        list.removeAt(list.findFrom(other, 0));
        delete other;
      }
      movedOne = true;
      break;
    }
  }
  return kRouteOk;
}

int pipeDrawData::buildPipes(bool* changedTopology) {
  clearPipes();
  const bool electrical = profession == 'E' || profession == 'e';
  const int referenceNodes = chainNodeCount(templatePieces);
  if (changedTopology)
    *changedTopology = false;
  const int rows = bundle.length();
  double d = (rows - 1) / 2.0 * pipeSpacing;
  if (rows == 0)
    return kRouteOk;

  GcGeCurve2dPtrArray axis;
  for (const piece* t : templatePieces)
    axis.append(t->curves);

  pieceList result;
  for (int i = 0; i < rows; ++i) {
    GcGeCurve2dPtrArray offsets, sources;
    if (offsetCurves(&d, axis, offsets, sources) == 0)
      cutCrossings(*this, d, offsets, sources);

    pieceList made;
    const int row = bundle[i];
    const bool rowOk = row >= 0 && row < elements.getRowCount();
    // The ends of the pieces made so far (each has its one curve yet), the
    // starts hashed.
    std::vector<std::pair<GcGePoint2d, GcGePoint2d>> madeEnds;
    geo::PointHash madeStarts(GcGeContext::gTol.equalPoint());
    madeStarts.reserve(std::size_t(offsets.length()));
    for (int m = 0; m < offsets.length(); ++m) {
      GcGeCurve2d* curve = offsets[m];
      GcGePoint2d start, end;
      bool duplicate = false;
      const bool bounded = curve->hasStartPoint(start) && curve->hasEndPoint(end);
      if (bounded)
        madeStarts.forEachNear(start, [&](int k) {
          duplicate = duplicate || (madeEnds[std::size_t(k)].first.isEqualTo(start) &&
                                    madeEnds[std::size_t(k)].second.isEqualTo(end));
        });
      if (duplicate) {
        delete curve;
        continue;
      }
      auto* p = new piece(profession);
      if (rowOk) {
        const auto& texts = elements.getRow(row).texts;
        p->typeName = texts[1];
        p->itemId = texts[0];
        p->layer = texts[2];
        if (electrical) {
          p->pipeType = texts[3];
          p->dimension = texts[4];
        }
      }
      p->curves.append(curve);
      p->sourceCurves.append(sources[m]);
      GcGePoint2d s, e;
      if (curve->hasStartPoint(s) && curve->hasEndPoint(e)) {
        madeStarts.insert(s, made.length());
        madeEnds.emplace_back(s, e);
      } else {
        madeEnds.emplace_back(GcGePoint2d(HUGE_VAL, HUGE_VAL), GcGePoint2d(HUGE_VAL, HUGE_VAL));
      }
      made.append(p);
    }
    joinPieces(made);
    // The template's properties, but each pipe stays the element of its row:
    // its type name, item id and layer are the row's.
    inheritProperties(made, templatePieces, electrical);
    if (rowOk)
      for (piece* p : made) {
        const auto& texts = elements.getRow(row).texts;
        p->typeName = texts[1];
        p->itemId = texts[0];
        p->layer = texts[2];
      }
    result.append(made);
    d -= pipeSpacing;

    if (changedTopology && !*changedTopology) {
      if (made.length() != templatePieces.length())
        *changedTopology = true;
      else if (chainNodeCount(made) != referenceNodes)
        *changedTopology = true;
    }
  }
  pipes.removeAll();
  pipes.append(result);
  return kRouteOk;
}
