// The route drawn: written into the drawing through the function table,
// and painted into a route dialog's preview.
#include <vector>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeScale2d.h"
#include "gcge/GcGeTol.h"
#include "piping/route/route_data.h"
#include "piping/route/route_geometry.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_preview.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/point_hash.h"
#include "shared/preview/preview_scene.h"

namespace {

using piece = pipeDrawData::piece;

// The colour of the preview's arrows and point markers.
constexpr COLORREF kMarkerColour = 0xFFFF00;
// The ids of the markers where four template ends meet: this base plus
// the crossing's index.
constexpr routeObjectId kCrossingIdBase = 1000;

// A block of the scene made again with one filled outline.
void defineBlock(previewScene& scene, int block, const GcGePoint2d& base, GcGeCurve2d* outline) {
  scene.removeBlock(block);
  scene.addBlock(base, block);
  GcGeCurve2dPtrArray boundaries;
  boundaries.append(outline);
  GcGeIntArray taken;
  taken.append(1);
  if (!scene.addSolid(boundaries, taken, -1, kMarkerColour, block, true))
    delete outline;
}

// Block 1, the direction arrow: 5 units long with its tip at the origin,
// based at its tail; block 2, the point marker: a disc of radius 1.
void definePreviewBlocks(previewScene& scene) {
  const GcGePoint2d arrow[] = {{0, 0}, {2, 2}, {2, 1}, {5, 1}, {5, -1}, {2, -1}, {2, -2}, {0, 0}};
  GcGeCurve2dPtrArray edges;
  for (std::size_t i = 0; i + 1 < std::size(arrow); ++i)
    edges.append(new GcGeLineSeg2d(arrow[i], arrow[i + 1]));
  defineBlock(scene, kRouteArrowBlock, GcGePoint2d(5, 0), new GcGeCompositeCurve2d(edges));
  defineBlock(scene, kRoutePointBlock, GcGePoint2d::kOrigin,
              new GcGeCircArc2d(GcGePoint2d::kOrigin, 1.0));
}

// The branch parts followed by the risers.
pipeDrawData::routePartList partsInOrder(const pipeDrawData& data) {
  pipeDrawData::routePartList parts = data.branchParts;
  parts.append(data.risers);
  return parts;
}

// Keys of the risers, then, when the branches group into single runs, of
// the branch parts.
void writePartKeys(pipeDrawData& data) {
  for (pipeDrawData::routePart* riser : data.risers)
    riser->writeRiserKeys(data.nbranchDesc, data.riserPrefix);
  pipeDrawData::pieceList groups, groupOf, memberOf;
  if (data.groupBranches(groups, groupOf, memberOf) == kRouteOk) {
    pipeDrawData::pieceList kept;
    for (piece* group : groups) {
      GcGeCurve2dPtrArray chained;
      group->chains(chained);
      if (chained.length() == 1)
        kept.append(group);
      else
        delete group;
      deleteCurves(chained);
    }
    groups = kept;
    pipeDrawData::pieceList chainedCurves;
    for (pipeDrawData::routePart* part : data.branchParts)
      part->writeBranchKeys(data.nbranchDesc, groups, chainedCurves, groupOf, memberOf);
  }
  deletePieces(groups);
}

// A point marker wherever two or more ends of the template pieces meet;
// where exactly four meet the point joins the crossings and the marker
// takes the crossing's id.
void markJunctions(pipeDrawData& data, previewScene& scene) {
  GcGePoint2dArray ends;
  for (const piece* p : data.templatePieces)
    p->freeEnds(ends);
  // Equal points counted as a scan in order would: each end joins the
  // earliest point it equals.
  std::vector<GcGePoint2d> points;
  std::vector<int> counts;
  geo::PointHash hash(GcGeContext::gTol.equalPoint());
  hash.reserve(std::size_t(ends.length()));
  for (const GcGePoint2d& end : ends) {
    int found = -1;
    hash.forEachNear(end, [&](int key) {
      if ((found < 0 || key < found) && points[std::size_t(key)].isEqualTo(end))
        found = key;
    });
    if (found < 0) {
      found = int(points.size());
      points.push_back(end);
      counts.push_back(0);
      hash.insert(end, found);
    }
    ++counts[std::size_t(found)];
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (counts[i] < 2)
      continue;
    routeObjectId id = -1;
    if (counts[i] == 4) {
      data.crossings.append(points[i]);
      id = kCrossingIdBase + data.crossings.length() - 1;
    }
    scene.addInsert(kRoutePointBlock, points[i], GcGeScale2d(4.0, 4.0), GcGeVector2d(1.0, 0.0), id,
                    false, true);
  }
}

}  // namespace

void pipeDrawData::piece::freeEnds(GcGePoint2dArray& out) const {
  routeNodeTable nodes;
  buildNodes(curves, nodes);
  for (const node& n : nodes)
    if (n.curves.length() == 1)
      out.append(n.point);
}

void pipeDrawData::draw(previewScene* scene, const Export2D* table, int flags) {
  if (scene) {
    highlightConflicts = (flags & kDrawConflicts) != 0;
    definePreviewBlocks(*scene);
  }

  if (table) {
    if (reductionPaint)
      prepareReduction(table);
    routePartList parts = partsInOrder(*this);
    if (!parts.isEmpty())
      writePartKeys(*this);
    for (const routePart* part : parts)
      part->writeEntity(*this, table);
    for (const piece* p : pipes)
      p->write(*this, table);
  }

  if (!scene)
    return;
  const bool withoutPipes = pipes.isEmpty();
  if (flags & kDrawEntities) {
    scene->clearEntities();
    if (withoutPipes)
      markJunctions(*this, *scene);
    for (const routePart* part : partsInOrder(*this))
      part->paint(*this, scene, withoutPipes);
    for (const piece* p : withoutPipes ? templatePieces : pipes)
      p->paint(*this, scene);
  }
  if (flags & kDrawOverlay) {
    scene->clearOverlay();
    if (4 * pipes.length() / 5 >= templatePieces.length()) {
      box2d extents = scene->getExtents();
      const double extent = extents.diagonal().length();
      for (const piece* p : templatePieces)
        p->paintArrows(*this, scene, extent);
    }
  }
  if (flags & kDrawZoom) {
    box2d extents = scene->getExtents();
    extents.inflate(extents.diagonal() * 0.05);
    scene->zoomWindow(&extents, nullptr);
  }
}
