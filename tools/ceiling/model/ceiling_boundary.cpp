#include "ceiling/model/ceiling_boundary.h"

#include <algorithm>
#include <cmath>

#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "shared/geometry/contours.h"
#include "shared/geometry/offset.h"

namespace {

bool isSegmentOrArc(const GcGeCurve2d* curve) {
  return curve->isKindOf(GcGe::kLineSeg2d) || curve->isKindOf(GcGe::kCircArc2d);
}

}  // namespace

// ---- the record ---------------------------------------------------------------

int ceilingBoundary::edgeIndex(const GcGeCurve2d* edge) const {
  for (int i = 0; i < outline.numCurves(); ++i)
    if (outline.curveAt(i) == edge)
      return i;
  return -1;
}

bool ceilingBoundary::rebuild(const ceilingData& data) {
  loopPieces.clear();
  edgeMap.clear();
  GcGeCurve2dPtrArray curves;
  outline.getCurveList(curves);
  offsets.resize(std::size_t(curves.length()), 0.0);
  if (tags.size() < offsets.size())
    tags.resize(offsets.size(), 0);

  // The same offset means the same side whatever the outline's direction.
  const bool counterClockwise = contourExtremes(outline);
  const double tolerance = data.unitsPerMm > 0 ? data.unitsPerMm : 1.0;

  // Edges that are neither segments nor arcs cannot be offset: their chords
  // (within one millimetre) are offset in their place, each with the
  // edge's offset.
  GcGeCurve2dPtrArray input, inputEdges;
  GcGeDoubleArray distances;
  std::vector<std::unique_ptr<GcGeCurve2d>> chords;
  for (int i = 0; i < curves.length(); ++i) {
    const double distance = counterClockwise ? offsets[std::size_t(i)] : -offsets[std::size_t(i)];
    if (isSegmentOrArc(curves[i])) {
      input.append(curves[i]);
      inputEdges.append(curves[i]);
      distances.append(distance);
      continue;
    }
    GcGeInterval range;
    curves[i]->getInterval(range);
    GcGePoint2dArray points;
    GcGeDoubleArray params;
    curves[i]->getSamplePoints(range.lowerBound(), range.upperBound(), tolerance, points, params);
    for (int k = 1; k < points.length(); ++k) {
      chords.push_back(std::make_unique<GcGeLineSeg2d>(points[k - 1], points[k]));
      input.append(chords.back().get());
      inputEdges.append(curves[i]);
      distances.append(distance);
    }
  }

  GcGeCurve2dPtrArray pieces, offsetSources;
  bool ok = offsetContour(input, distances, pieces, offsetSources, 0) && !pieces.isEmpty();
  // The sources as outline edges.
  GcGeCurve2dPtrArray sources;
  for (int i = 0; i < offsetSources.length(); ++i) {
    const GcGeCurve2d* edge = offsetSources[i];
    for (int k = 0; k < input.length(); ++k)
      if (input[k] == offsetSources[i]) {
        edge = inputEdges[k];
        break;
      }
    sources.append(const_cast<GcGeCurve2d*>(edge));
  }
  if (ok) {
    splitSelfIntersections(pieces, sources);
  } else {
    for (int i = 0; i < pieces.length(); ++i)
      delete pieces[i];
    pieces.setLogicalLength(0);
    sources.setLogicalLength(0);
    for (int i = 0; i < curves.length(); ++i) {
      pieces.append(curves[i]->copy());
      sources.append(const_cast<GcGeCurve2d*>(curves[i]));
    }
  }

  // Chords in place of pieces that are neither segments nor arcs.
  GcGeCurve2dPtrArray finalPieces, finalSources;
  for (int i = 0; i < pieces.length(); ++i) {
    GcGeCurve2d* piece = pieces[i];
    if (isSegmentOrArc(piece)) {
      finalPieces.append(piece);
      finalSources.append(sources[i]);
      continue;
    }
    GcGeInterval range;
    piece->getInterval(range);
    GcGePoint2dArray points;
    GcGeDoubleArray params;
    piece->getSamplePoints(range.lowerBound(), range.upperBound(), tolerance, points, params);
    for (int k = 1; k < points.length(); ++k) {
      finalPieces.append(new GcGeLineSeg2d(points[k - 1], points[k]));
      finalSources.append(sources[i]);
    }
    delete piece;
  }

  offsetLoop = GcGeCompositeCurve2d();
  for (int i = 0; i < finalPieces.length(); ++i)
    offsetLoop.append(finalPieces[i], true);
  cleanComposite(offsetLoop);
  // The map follows the pieces that stayed.
  for (int i = 0; i < offsetLoop.numCurves(); ++i) {
    const GcGeCurve2d* piece = offsetLoop.curveAt(i);
    loopPieces.push_back(piece);
    const GcGeCurve2d* source = nullptr;
    for (int k = 0; k < finalPieces.length(); ++k)
      if (finalPieces[k] == piece) {
        source = finalSources[k];
        break;
      }
    edgeMap.push_back(source);
  }
  return ok;
}

bool ceilingBoundary::assign(const ceilingData& data, const ceilingBoundary& other) {
  depth = other.depth;
  outline = other.outline;
  offsets = other.offsets;
  tags = other.tags;
  return rebuild(data);
}

// ---- the boundary list of the ceiling ----------------------------------------------

ceilingBox ceilingData::boundaryExtents(bool useOffsetLoops) const {
  ceilingBox box;
  for (const auto& record : boundaries) {
    const GcGeCompositeCurve2d& curve = useOffsetLoops ? record->offsetLoop : record->outline;
    GcGeBoundBlock2d block;
    if (!compositeBoundBlock(curve, block, false))
      continue;
    GcGePoint2d low = block.getMinPoint(), high = block.getMaxPoint();
    if (!box.valid) {
      box.minimum = low;
      box.maximum = high;
      box.valid = true;
    } else {
      box.minimum.set(std::min(box.minimum.x, low.x), std::min(box.minimum.y, low.y));
      box.maximum.set(std::max(box.maximum.x, high.x), std::max(box.maximum.y, high.y));
    }
  }
  return box;
}

bool ceilingData::commonEdgeOffset(const std::vector<const GcGeCurve2d*>& edges,
                                   double& value) const {
  bool found = false;
  for (const auto& record : boundaries) {
    for (int i = 0; i < record->outline.numCurves(); ++i) {
      const GcGeCurve2d* edge = record->outline.curveAt(i);
      if (std::find(edges.begin(), edges.end(), edge) == edges.end() ||
          std::size_t(i) >= record->offsets.size())
        continue;
      double offset = record->offsets[std::size_t(i)];
      if (!found) {
        value = offset;
        found = true;
      } else if (offset != value) {
        return false;
      }
    }
  }
  return found;
}

bool ceilingData::setEdgeTags(const std::vector<const GcGeCurve2d*>& edges, std::uint32_t set,
                              std::uint32_t cleared, bool allEdges) {
  for (auto& record : boundaries) {
    for (int i = 0; i < record->outline.numCurves(); ++i) {
      const GcGeCurve2d* edge = record->outline.curveAt(i);
      if (!allEdges && std::find(edges.begin(), edges.end(), edge) == edges.end())
        continue;
      if (record->tags.size() <= std::size_t(i))
        record->tags.resize(std::size_t(i) + 1, 0);
      record->tags[std::size_t(i)] = (record->tags[std::size_t(i)] | set) & ~cleared;
    }
  }
  return true;
}

bool ceilingData::rebuildWorkingRegion() {
  boundaryNest.clear();
  bool ok = true;
  for (const auto& record : boundaries)
    if (boundaryNest.addBoundary(record->offsetLoop, record->depth & 1) != 0)
      ok = false;
  return ok;
}

bool ceilingData::stripRegions(const GcGePoint2d& basePoint, const GcGeVector2d& direction,
                               std::vector<std::unique_ptr<bndBuilder>>& regions,
                               std::vector<GcGePoint2d>& origins) const {
  regions.clear();
  origins.clear();
  GcGeBoundBlock2d box;
  if (boundaryNest.getBoundBlock(box) != 0 || direction.isZeroLength())
    return false;
  const GcGePoint2d low = box.getMinPoint(), high = box.getMaxPoint();
  const GcGePoint2d centre((low.x + high.x) / 2, (low.y + high.y) / 2);
  // L: through the base point, perpendicular to the direction.
  const GcGeVector2d lineDirection = direction.perpVector();
  GcGePoint2d q = basePoint;
  double best = -1;
  auto consider = [&](const GcGePoint2d& p) {
    double distance = p.distanceTo(centre);
    if (best < 0 || distance < best) {
      best = distance;
      q = p;
    }
  };
  for (const GcGePoint2d& corner : {low, high}) {
    // The lines y = corner.y and x = corner.x.
    if (std::abs(lineDirection.y) > 1e-12) {
      double t = (corner.y - basePoint.y) / lineDirection.y;
      consider(basePoint + lineDirection * t);
    }
    if (std::abs(lineDirection.x) > 1e-12) {
      double t = (corner.x - basePoint.x) / lineDirection.x;
      consider(basePoint + lineDirection * t);
    }
  }
  const GcGeVector2d c = direction.perpVector().normal() * (high - low).length();
  GcGeCompositeCurve2d strip;
  const GcGePoint2d corners[4] = {q - c, q - c + direction, q + c + direction, q + c};
  for (int i = 0; i < 4; ++i)
    strip.append(new GcGeLineSeg2d(corners[i], corners[(i + 1) % 4]));
  bndBuilder clipped;
  if (boundaryNest.clipByBoundary(strip, clipped) != 0)
    return true;
  clipped.splitOuter(regions);
  const double angle = direction.angle();
  const double scale = unitsPerMm > 0 ? 1.0 / unitsPerMm : 1.0;
  for (auto& region : regions) {
    region->transformBy(GcGeMatrix2d::rotation(-angle));
    GcGeBoundBlock2d regionBox;
    region->getBoundBlock(regionBox);
    GcGePoint2d corner = regionBox.getMinPoint();
    GcGePoint2d drawing = corner;
    drawing.rotateBy(angle);
    origins.push_back(drawing);
    region->transformBy(GcGeMatrix2d::translation(GcGePoint2d(0, 0) - corner));
    region->transformBy(GcGeMatrix2d::scaling(scale));
  }
  return true;
}

// ---- undo snapshots --------------------------------------------------------------------

void ceilingData::copyBoundaries(ceilingBoundaryList& into) const {
  into.clear();
  for (const auto& record : boundaries) {
    auto copy = std::make_unique<ceilingBoundary>();
    copy->assign(*this, *record);
    into.push_back(std::move(copy));
  }
}

void ceilingData::pushBoundarySnapshot() {
  ceilingBoundaryList snapshot;
  copyBoundaries(snapshot);
  boundarySnapshots.push_back(std::move(snapshot));
}

bool ceilingData::restoreBoundaries(const ceilingBoundaryList& snapshot) {
  boundaries.clear();
  boundaryNest.clear();
  for (const auto& record : snapshot) {
    auto copy = std::make_unique<ceilingBoundary>();
    copy->assign(*this, *record);
    boundaries.push_back(std::move(copy));
  }
  return rebuildWorkingRegion();
}

void ceilingData::undoBoundaries() {
  if (boundarySnapshots.empty())
    return;
  restoreBoundaries(boundarySnapshots.back());
  dropLastSnapshot();
}

void ceilingData::dropLastSnapshot() {
  if (!boundarySnapshots.empty())
    boundarySnapshots.pop_back();
}

void ceilingData::clearBoundaryUndo() { boundarySnapshots.clear(); }
