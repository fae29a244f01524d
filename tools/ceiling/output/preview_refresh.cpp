// The ceiling preview rebuilt from the data by flags: the reference blocks,
// the fixed blocks (space cross, axis arrows), the boundaries with their
// offset loops, the frame markers, the painted positions and the axis
// arrows at the layout origin, and the zoom to the whole.
#include <cmath>
#include <cstdint>

#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "gcge/GcGeScale2d.h"
#include "shared/controls/delayed_wait.h"
#include "shared/entities/ent_props.h"
#include "shared/preview/caches.h"
#include "shared/preview/preview_scene.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr UINT kWaitText = 203;

constexpr COLORREF kRed = 255;
constexpr COLORREF kBlue = 16711680;
constexpr COLORREF kYellow = 0x0000FFFF;
constexpr COLORREF kTaggedEdge = 0x80FF80;
constexpr COLORREF kPlainEdge = 0xEE00EE;
constexpr COLORREF kOutlinePen = 0xAAFFFF;

// The arrow with its tip at the origin, pointing along +X.
void addArrowBlock(previewScene& scene, previewEntityId id, COLORREF colour) {
  static const double corners[][2] = {{0, 0},   {-10, 10}, {-10, 5},   {-25, 5},
                                      {-25, -5}, {-10, -5}, {-10, -10}, {0, 0}};
  scene.removeBlock(id);
  scene.addBlock(GcGePoint2d(-25, 0), id);
  auto* outline = new GcGeCompositeCurve2d;
  for (std::size_t i = 0; i + 1 < std::size(corners); ++i)
    outline->append(new GcGeLineSeg2d(GcGePoint2d(corners[i][0], corners[i][1]),
                                           GcGePoint2d(corners[i + 1][0], corners[i + 1][1])));
  GcGeCurve2dPtrArray loops;
  GcGeIntArray taken;
  loops.append(outline);
  taken.append(1);
  if (!scene.addSolid(loops, taken, int(kNoColor), colour, id, true))
    delete outline;
}

void addCrossBlock(previewScene& scene) {
  scene.removeBlock(ceilingPreviewId::kSpaceCross);
  scene.addBlock(GcGePoint2d(0, 0), ceilingPreviewId::kSpaceCross);
  const double scale = 1.0;
  GcGeLineSeg2d diagonal(GcGePoint2d(-5, -5), GcGePoint2d(5, 5));
  GcGeLineSeg2d upright(GcGePoint2d(0, -20), GcGePoint2d(0, 20));
  scene.addCurve(&diagonal, int(kNoColor), kYellow, 2, nullptr, &scale, ceilingPreviewId::kSpaceCross, true,
                 true);
  scene.addCurve(&upright, int(kNoColor), kYellow, 2, nullptr, &scale, ceilingPreviewId::kSpaceCross, true,
                 true);
}

void zoomToAll(previewScene& scene) {
  box2d window = scene.getExtents();
  window.inflateRelative(0.05);
  scene.zoomWindow(&window, nullptr);
}

}  // namespace

bool ceilingData::refreshPreview(previewScene& scene, int flags) {
  const Export2D* table = findExport2D();
  delayedWait wait(CWnd::FromHandle(export2d::getMainWindow(table)), kWaitText);
  wait.start(500);

  if (!(flags & kRefreshRebuild)) {
    if (flags & kRefreshZoom)
      zoomToAll(scene);
    return true;
  }

  scene.penCache()->setOutline(6, 2, kOutlinePen);
  scene.clear(false);
  const GcGeScale2d one(1.0, 1.0);
  const GcGeVector2d xDirection(1, 0);
  for (int block = 0; block <= referenceCurveCount / 10; ++block) {
    const previewEntityId id = ceilingPreviewId::kFirstReferenceBlock - block;
    scene.addInsert(id, GcGePoint2d(0, 0), one, xDirection, id, false, false);
  }

  addArrowBlock(scene, ceilingPreviewId::kXArrowBlock, kRed);
  addArrowBlock(scene, ceilingPreviewId::kYArrowBlock, kBlue);
  addCrossBlock(scene);

  // Boundaries: the offset loops dashed, the outline edges coloured by
  // their tag, selectable by the edge itself with 0x10 alone.
  if (flags & (kRefreshOffsetLoops | kRefreshSelectableEdges)) {
    GcGeCurve2dPtrArray loops;
    boundaryNest.getAllBoundaries(loops, 0);
    entProps props;
    props.layer = "0";
    props.linetype = "DASHED";
    props.color = 7;
    for (int i = 0; i < loops.length(); ++i)
      paintCurve(scene, props, loops[i], ceilingPreviewId::kFixed, false, true);
  }
  if (!((flags & kRefreshOffsetLoops) && (flags & kRefreshSelectableEdges))) {
    const bool selectable = (flags & kRefreshSelectableEdges) != 0;
    for (const auto& record : boundaries) {
      for (int i = 0; i < record->outline.numCurves(); ++i) {
        auto* edge = const_cast<GcGeCurve2d*>(record->outline.curveAt(i));
        const bool tagged = i < int(record->tags.size()) && (record->tags[std::size_t(i)] & 1);
        const previewEntityId id =
            selectable ? previewEntityId(reinterpret_cast<std::intptr_t>(edge)) : ceilingPreviewId::kFixed;
        scene.addCurve(edge, int(kNoColor), tagged ? kTaggedEdge : kPlainEdge, 2, nullptr, nullptr, id, false,
                       true);
      }
    }
  }

  if (flags & kRefreshFrameMarks) {
    for (ceilingPosItem* frame = positions.firstChildPos(); frame; frame = frame->nextPos()) {
      if (!frame->firstChildPos())
        continue;
      GcGePosition2d mark(frame->basePoint);
      scene.addCurve(&mark, int(kNoColor), kRed, 2, nullptr, nullptr, ceilingPreviewId::kFrameMark, false,
                     true);
    }
  }

  if (flags & kRefreshItems) {
    paintUnselectable = (flags & kRefreshUnselectable) != 0;
    emitPositions(&scene, nullptr);
    paintUnselectable = false;
  }

  if (flags & kRefreshZoom)
    zoomToAll(scene);

  const ceilingBox extents = boundaryExtents(false);
  const double size = extents.valid ? (extents.maximum - extents.minimum).length() * 0.01 : 0.0;
  if (size != 0.0) {
    const GcGeScale2d arrowScale(1.5, 1.5);
    if (flags & kRefreshYArrow) {
      GcGeVector2d up = xAxis;
      up.rotateBy(M_PI / 2);
      if (axisReversed)
        up.negate();
      scene.addInsert(ceilingPreviewId::kYArrowBlock, origin, arrowScale, up, ceilingPreviewId::kYArrow, false,
                      true);
    }
    scene.addInsert(ceilingPreviewId::kXArrowBlock, origin, arrowScale, xAxis, ceilingPreviewId::kXArrow, false,
                    true);
  }
  return true;
}
