// The strips of the rows clipped by the ceiling's boundaries, and the
// boundary input: adding a boundary, edge offsets.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeLine2d.h"
#include "platform/afx/afx.h"
#include "shared/controls/small_dialogs.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

// One crossing of a strip edge: its parameter on edge line A and the tag of
// the curve it lies on.
struct crossing {
  double at;
  std::uint32_t tag;
};

struct interval {
  double low, high;
  std::uint32_t lowTag, highTag;
};

// A clipping loop with a tag per piece (one tag for a loop without pieces).
struct clipLoop {
  const GcGeCurve2d* curve;
  std::vector<std::uint32_t> pieceTags;
};

// The crossings of one loop with an edge line, all at once through the
// host's intersection of the whole loop (a point at a joint of two pieces
// counts once there).
void loopCrossings(const clipLoop& loop, const GcGeLine2d& edge, const GcGePoint2d& base,
                   const GcGeVector2d& v, std::vector<crossing>& out) {
  GcGeCurveCurveInt2d hits(*loop.curve, edge);
  const double vv = v.lengthSqrd();
  const auto* composite = loop.curve->isKindOf(GcGe::kCompositeCrv2d)
                              ? static_cast<const GcGeCompositeCurve2d*>(loop.curve)
                              : nullptr;
  for (int i = 0; i < hits.numIntPoints(); ++i) {
    if (hits.isTangential(i))
      continue;
    std::uint32_t tag = 0;
    if (!loop.pieceTags.empty()) {
      std::size_t piece = 0;
      if (composite) {
        double onCurve = 0, onLine = 0;
        hits.getIntParams(i, onCurve, onLine);
        int segment = 0;
        composite->globalToLocalParam(onCurve, segment);
        piece = std::size_t(std::max(segment, 0));
      }
      tag = loop.pieceTags[std::min(piece, loop.pieceTags.size() - 1)];
    }
    out.push_back({(hits.intPoint(i) - base).dotProduct(v) / vv, tag});
  }
}

// Whether a piece may reach the line through the origin with the unit
// normal: a segment by its ends, an arc by its circle, anything else by its
// box.
bool mayCross(const GcGeCurve2d* piece, const GcGePoint2d& origin, const GcGeVector2d& normal,
              double tolerance) {
  if (piece->isKindOf(GcGe::kLineSeg2d)) {
    const auto* segment = static_cast<const GcGeLineSeg2d*>(piece);
    const double a = (segment->startPoint() - origin).dotProduct(normal);
    const double b = (segment->endPoint() - origin).dotProduct(normal);
    return std::min(a, b) <= tolerance && std::max(a, b) >= -tolerance;
  }
  if (piece->isKindOf(GcGe::kCircArc2d)) {
    const auto* arc = static_cast<const GcGeCircArc2d*>(piece);
    return std::abs((arc->center() - origin).dotProduct(normal)) <= arc->radius() + tolerance;
  }
  const GcGeBoundBlock2d box = piece->boundBlock();
  const GcGePoint2d low = box.getMinPoint(), high = box.getMaxPoint();
  double lo = 0, hi = 0;
  bool first = true;
  for (const GcGePoint2d& corner : {low, high, GcGePoint2d(low.x, high.y), GcGePoint2d(high.x, low.y)}) {
    const double side = (corner - origin).dotProduct(normal);
    lo = first ? side : std::min(lo, side);
    hi = first ? side : std::max(hi, side);
    first = false;
  }
  return lo <= tolerance && hi >= -tolerance;
}

// The crossings of a loop with an edge line: only the pieces whose boxes
// reach the line are intersected. A crossing at a piece's end (a joint)
// is left to the intersection of the whole loop, which judges it once.
void collectCrossings(const clipLoop& loop, const GcGeLine2d& edge, const GcGePoint2d& base,
                      const GcGeVector2d& v, std::vector<crossing>& out) {
  if (!loop.curve->isKindOf(GcGe::kCompositeCrv2d)) {
    loopCrossings(loop, edge, base, v, out);
    return;
  }
  const auto* composite = static_cast<const GcGeCompositeCurve2d*>(loop.curve);
  const GcGeVector2d normal = v.perpVector().normal();
  const GcGePoint2d origin = edge.pointOnLine();
  const double tolerance = GcGeContext::gTol.equalPoint();
  const double vv = v.lengthSqrd();
  const std::size_t first = out.size();
  for (std::size_t i = 0; i < std::size_t(composite->numCurves()); ++i) {
    const GcGeCurve2d* piece = composite->curveAt(int(i));
    if (!mayCross(piece, origin, normal, tolerance))
      continue;
    GcGeCurveCurveInt2d hits(*piece, edge);
    if (hits.numIntPoints() == 0)
      continue;
    GcGeInterval range;
    GcGePoint2d start, end;
    piece->getInterval(range, start, end);
    for (int k = 0; k < hits.numIntPoints(); ++k) {
      const GcGePoint2d at = hits.intPoint(k);
      if (at.isEqualTo(start) || at.isEqualTo(end)) {
        out.resize(first);
        loopCrossings(loop, edge, base, v, out);
        return;
      }
      if (hits.isTangential(k))
        continue;
      const std::uint32_t tag =
          loop.pieceTags.empty() ? 0 : loop.pieceTags[std::min(i, loop.pieceTags.size() - 1)];
      out.push_back({(at - base).dotProduct(v) / vv, tag});
    }
  }
}

std::vector<interval> pairUp(std::vector<crossing>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const crossing& a, const crossing& b) { return a.at < b.at; });
  std::vector<interval> out;
  for (std::size_t i = 0; i + 1 < list.size(); i += 2)
    out.push_back({list[i].at, list[i + 1].at, list[i].tag, list[i + 1].tag});
  return out;
}

}  // namespace

void ceilingData::stripIntervals(const GcGePoint2d& basePoint, const GcGeVector2d& direction,
                                 double width, std::vector<GcGePoint2d>& points,
                                 bool longerIntervals, bool useWorkingRegion,
                                 std::vector<std::uint32_t>* tags) const {
  points.clear();
  if (tags)
    tags->clear();
  if (direction.isZeroLength())
    return;
  GcGeVector2d v = direction.perpVector();
  if (axisReversed)
    v = -v;
  const GcGePoint2d baseB = basePoint + direction.normal() * width;
  const GcGeLine2d lineA(basePoint, v), lineB(baseB, v);

  // The clipping loops and their tags.
  std::vector<clipLoop> loops;
  GcGeCurve2dPtrArray nestLoops;
  if (!useWorkingRegion) {
    for (const auto& record : boundaries)
      loops.push_back({&record->outline, {}});
  } else {
    boundaryNest.getAllBoundaries(nestLoops, 0);
    for (int i = 0; i < nestLoops.length(); ++i) {
      clipLoop loop{nestLoops[i], {}};
      GcGeCurve2dPtrArray pieces;
      if (nestLoops[i]->isKindOf(GcGe::kCompositeCrv2d))
        static_cast<const GcGeCompositeCurve2d*>(nestLoops[i])->getCurveList(pieces);
      else
        pieces.append(nestLoops[i]);
      for (int k = 0; k < pieces.length(); ++k) {
        // The outline edge of the offset piece on which two interior points
        // of this piece lie.
        GcGeInterval range;
        pieces[k]->getInterval(range);
        const double span = range.upperBound() - range.lowerBound();
        const GcGePoint2d p1 = pieces[k]->evalPoint(range.lowerBound() + 0.33 * span);
        const GcGePoint2d p2 = pieces[k]->evalPoint(range.lowerBound() + 0.66 * span);
        std::uint32_t tag = 0;
        bool found = false;
        for (const auto& record : boundaries) {
          for (std::size_t s = 0; s < record->loopPieces.size() && !found; ++s) {
            const GcGeCurve2d* piece = record->loopPieces[s];
            if (!piece->isOn(p1) || !piece->isOn(p2))
              continue;
            found = true;
            int edge = s < record->edgeMap.size() ? record->edgeIndex(record->edgeMap[s]) : -1;
            if (edge >= 0 && std::size_t(edge) < record->tags.size())
              tag = record->tags[std::size_t(edge)];
          }
          if (found)
            break;
        }
        loop.pieceTags.push_back(tag);
      }
      loops.push_back(std::move(loop));
    }
  }

  std::vector<crossing> onA, onB;
  for (const clipLoop& loop : loops) {
    collectCrossings(loop, lineA, basePoint, v, onA);
    collectCrossings(loop, lineB, basePoint, v, onB);
  }
  std::vector<interval> a = pairUp(onA), b = pairUp(onB);

  std::vector<interval> result;
  if (longerIntervals) {
    std::vector<interval> all = a;
    all.insert(all.end(), b.begin(), b.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const interval& x, const interval& y) { return x.low < y.low; });
    for (const interval& next : all) {
      if (!result.empty() && next.low <= result.back().high) {
        if (next.high > result.back().high) {
          result.back().high = next.high;
          result.back().highTag = next.highTag;
        }
      } else {
        result.push_back(next);
      }
    }
  } else {
    for (const interval& x : a)
      for (const interval& y : b) {
        double low = std::max(x.low, y.low), high = std::min(x.high, y.high);
        if (high < low)
          continue;
        result.push_back({low, high, low == x.low ? x.lowTag : y.lowTag,
                          high == x.high ? x.highTag : y.highTag});
      }
  }

  for (const interval& r : result) {
    GcGePoint2d from = basePoint + v * r.low, to = basePoint + v * r.high;
    if (from.isEqualTo(to))
      continue;
    points.push_back(from);
    points.push_back(to);
    if (tags) {
      tags->push_back(r.lowTag);
      tags->push_back(r.highTag);
    }
  }
}

void ceilingData::closeShortGaps(std::vector<GcGePoint2d>& points, double length, int mode) {
  if (mode == 0) {
    for (std::size_t k = 1; k + 1 < points.size();) {
      if (points[k].distanceTo(points[k + 1]) < length)
        points.erase(points.begin() + std::ptrdiff_t(k), points.begin() + std::ptrdiff_t(k + 2));
      else
        k += 2;
    }
  } else {
    for (std::size_t k = 0; k + 1 < points.size();) {
      if (points[k].distanceTo(points[k + 1]) < length)
        points.erase(points.begin() + std::ptrdiff_t(k), points.begin() + std::ptrdiff_t(k + 2));
      else
        k += 2;
    }
  }
}

int ceilingData::setBoundary(const GcGeCompositeCurve2d& curve) {
  if (curve.numCurves() == 0 || !curve.isClosed())
    return 2;
  pushBoundarySnapshot();
  bndBuilder nest;
  for (const auto& record : boundaries)
    if (nest.addBoundaryNoIntersect(record->outline, 2) != 0) {
      dropLastSnapshot();
      return 4;
    }
  if (nest.addBoundaryNoIntersect(curve, 2) != 0) {
    HWND main = export2d::getMainWindow(findExport2D());
    askBoundaryDlg question(main ? CWnd::FromHandle(main) : nullptr);
    INT_PTR answer = question.DoModal();
    if (answer != askBoundaryDlg::firstChoice && answer != askBoundaryDlg::secondChoice) {
      dropLastSnapshot();
      return 0;
    }
    if (nest.addBoundary(curve, answer == askBoundaryDlg::firstChoice ? 0 : 1) != 0) {
      dropLastSnapshot();
      return 4;
    }
  }

  boundaries.clear();
  bool ok = true;
  for (int depth = 0;; ++depth) {
    GcGeCurve2dPtrArray loops;
    nest.getBoundariesAtDepth(loops, depth, 0);
    if (loops.isEmpty())
      break;
    for (int i = 0; i < loops.length(); ++i) {
      auto record = std::make_unique<ceilingBoundary>();
      if (loops[i]->isKindOf(GcGe::kCompositeCrv2d))
        record->outline = *static_cast<const GcGeCompositeCurve2d*>(loops[i]);
      else
        record->outline.append(loops[i]->copy(), true);
      record->offsets.assign(std::size_t(record->outline.numCurves()), 0.0);
      record->tags.assign(std::size_t(record->outline.numCurves()), 0);
      record->depth = depth;
      if (record->rebuild(*this))
        boundaries.push_back(std::move(record));
      else
        ok = false;
    }
  }
  if (!rebuildWorkingRegion())
    ok = false;
  return ok ? 0 : 1;
}

bool ceilingData::setEdgeOffset(const std::vector<const GcGeCurve2d*>& edges, double offset,
                                bool allEdges) {
  bool changedAny = false;
  bool ok = true;
  for (auto& record : boundaries) {
    bool changed = false;
    for (int i = 0; i < record->outline.numCurves(); ++i) {
      const GcGeCurve2d* edge = record->outline.curveAt(i);
      if (!allEdges && std::find(edges.begin(), edges.end(), edge) == edges.end())
        continue;
      if (record->offsets.size() <= std::size_t(i))
        record->offsets.resize(std::size_t(i) + 1, 0.0);
      record->offsets[std::size_t(i)] = offset;
      changed = true;
    }
    if (changed) {
      changedAny = true;
      if (!record->rebuild(*this)) {
        ok = false;
        break;
      }
    }
  }
  if (ok && changedAny && !rebuildWorkingRegion())
    ok = false;
  if (ok)
    return true;
  if (!(allEdges && offset == 0))
    setEdgeOffset({}, 0, true);
  return false;
}
