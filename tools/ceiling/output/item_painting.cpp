// The layout tree as geometry: into the preview scene of the ceiling
// dialog, or as drawing entities queued in the open builder cycle, from the
// same curves; and the indicators of the in-place edits.
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <numbers>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "platform/afx/afx.h"
#include "shared/controls/assert_failed.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/geometry/box2d.h"
#include "shared/preview/preview_scene.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"
#include "table/export2d_calls.h"

namespace {

// Layers of the ceiling's entities (resource strings).
constexpr UINT kPrecastOutlineLayer = 592;
constexpr UINT kPrecastAxisLayer = 590;
constexpr UINT kSteelOutlineLayer = 593;
constexpr UINT kSteelAxisLayer = 591;
constexpr UINT kFillingLayer = 202;
constexpr UINT kPanelLayer = 279;

// The indicators: yellow (0x00BBGGRR), the space markers' block.
constexpr COLORREF kYellow = 0x0000FFFF;
constexpr std::intptr_t kSpaceMarkBlock = ceilingPreviewId::kSpaceCross;
// The preview's line weight of ceiling entities (0.40 mm).
constexpr int kPreviewLineWeight = 40;

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

std::string layerName(UINT id) {
  CStringA text;
  text.LoadString(id);
  return text.GetString();
}

// An item's corners: c1 = start - h, c3 = start + h, c4 = end + h, c2 = end - h.
struct corners {
  GcGePoint2d c1, c2, c3, c4;
  GcGeVector2d h;
};

corners cornersOf(const ceilingPosItem& item, const GcGePoint2d& start, const GcGePoint2d& end) {
  corners c;
  c.h = item.across * (item.width() * 0.5);
  c.c1 = start - c.h;
  c.c3 = start + c.h;
  c.c4 = end + c.h;
  c.c2 = end - c.h;
  return c;
}

GcGeCompositeCurve2d* outlineOf(const corners& c) {
  auto* outline = new GcGeCompositeCurve2d;
  outline->append(new GcGeLineSeg2d(c.c1, c.c3));
  outline->append(new GcGeLineSeg2d(c.c3, c.c4));
  outline->append(new GcGeLineSeg2d(c.c4, c.c2));
  outline->append(new GcGeLineSeg2d(c.c2, c.c1));
  return outline;
}

// Where the painting goes: the scene, or the builder cycle of the table.
class itemPainter {
 public:
  itemPainter(ceilingData& data, previewScene* scene, const Export2D* table, ceilingPosItem& item)
      : data_(data), scene_(scene), table_(table), item_(item) {}

  // One curve (taken) on the layer with the item's record of the role: into
  // the scene, or queued; false when the chain cannot be built.
  bool curve(GcGeCurve2d* geometry, const std::string& layer, int role, bool asPolyline) {
    std::unique_ptr<GcGeCurve2d> owned(geometry);
    entProps props;
    props.layer = layer.c_str();
    props.linetype = "BYLAYER";
    props.color = 256;
    props.lineweight = -1;
    if (scene_) {
      props.lineweight = kPreviewLineWeight;
      const std::intptr_t id =
          data_.paintUnselectable ? -1 : reinterpret_cast<std::intptr_t>(&item_);
      data_.paintCurve(*scene_, props, owned.release(), id, false, false);
      return true;
    }
    if (!table_)
      return true;
    T_rb_container xdata;
    item_.makeCeilingXData(xdata, role, data_);
    props.extra = xdata.head();
    resbuf_16* chain = asPolyline && geometry->isKindOf(GcGe::kCompositeCrv2d)
                           ? entBuilder2D::polyline(props, *static_cast<GcGeCompositeCurve2d*>(geometry))
                           : entBuilder2D::curve(props, *geometry);
    if (!chain)
      return false;
    export2d::alt_entmake_bin(table_, chain);
    rbFree(chain);
    return true;
  }

  bool toScene() const { return scene_ != nullptr; }

 private:
  ceilingData& data_;
  previewScene* scene_;
  const Export2D* table_;
  ceilingPosItem& item_;
};

void overlayLine(previewScene& scene, const GcGePoint2d& a, const GcGePoint2d& b, int width = 1,
                 std::intptr_t id = -1, bool overlay = true) {
  if (overlay)
    scene.addCurveOverlay(new GcGeLineSeg2d(a, b), -1, kYellow, width, nullptr, nullptr, id, false,
                          false);
  else
    scene.addCurve(new GcGeLineSeg2d(a, b), -1, kYellow, width, nullptr, nullptr, id, false, false);
}

// A tick of +-5 pixels at the corner, along the direction turned by pi/4.
void tick(previewScene& scene, const GcGePoint2d& corner, const GcGeVector2d& direction,
          double pixel) {
  GcGeVector2d t = direction;
  t.rotateBy(std::numbers::pi / 4);
  overlayLine(scene, corner - t * (5 * pixel), corner + t * (5 * pixel));
}

double pixelSize(const previewScene& scene) { return scene.deviation * 2 * 0.7071; }

void stamp(ceilingData& data, ceilingPosItem& item) {
  item.outputId = {data.outputRun.stamp, data.outputRun.group, data.outputRun.item};
}

}  // namespace

int ceilingData::emitPositions(previewScene* scene, const Export2D* table) {
  outputRun.stamp = static_cast<std::uint32_t>(std::time(nullptr));
  outputRun.group = 0;
  outputRun.item = 0;
  return positions.paintItem(*this, scene, table, 0, nullptr);
}

int ceilingPosItem::paintItem(ceilingData& data, previewScene* scene, const Export2D* table,
                              int mode, GcGePoint2d* points) {
  itemPainter painter(data, scene, table, *this);
  switch (kind) {
    case posBeam: {
      const bool precast = isClass(beamType(), prefaBeam::className);
      if (!precast && !isClass(beamType(), steelBeam::className))
        VL_ASSERT_REPORT_NARROW("ceilingPosItem::paintItem");
      ++data.outputRun.item;
      stamp(data, *this);
      GcGePoint2d a, b;
      int code = axisEnds(a, b);
      if (code != 0)
        return code;
      const corners c = cornersOf(*this, a, b);
      if (mode == 1 || mode == 2) {
        if (!scene || !points)
          return kInconsistent;
        return paintBeamEnd(data, *scene, *points, mode == 2);
      }
      if (mode != 0)
        return kInconsistent;
      const std::string outline = layerName(precast ? kPrecastOutlineLayer : kSteelOutlineLayer);
      const std::string axis = layerName(precast ? kPrecastAxisLayer : kSteelAxisLayer);
      if (!scene || (data.settingsBits & ceilingData::kBeamsPreviewFull))
        if (!painter.curve(outlineOf(c), outline, 0, true))
          return kInconsistent;
      if (!painter.curve(new GcGeLineSeg2d(a, b), axis, 1, false))
        return kInconsistent;
      return 0;
    }
    case posFilling: {
      ++data.outputRun.item;
      stamp(data, *this);
      GcGePoint2d a, b;
      int code = axisEnds(a, b);
      if (code != 0)
        return code;
      if (mode == 1) {
        if (!scene || !points)
          return kInconsistent;
        return paintMoveMarks(data, *scene, points);
      }
      if (mode != 0)
        return kInconsistent;
      const corners c = cornersOf(*this, a, b);
      const std::string layer = layerName(kFillingLayer);
      if (!painter.curve(outlineOf(c), layer, 0, true))
        return kInconsistent;
      if (templateIndex != -1) {
        if (templateIndex < 0 || std::size_t(templateIndex) >= data.fillingTemplates.size()) {
          VL_ASSERT_REPORT_NARROW("ceilingPosItem::paintItem");
        } else {
          // Template coordinates -1..1 span the piece: X across, Y along.
          const GcGePoint2d middle((a.x + b.x) / 2, (a.y + b.y) / 2);
          const GcGeVector2d alongHalf = (b - a) * 0.5;
          for (const ceilingTemplateSegment& s :
               data.fillingTemplates[std::size_t(templateIndex)].segments) {
            GcGePoint2d p = middle + c.h * s.start.x + alongHalf * s.start.y;
            GcGePoint2d q = middle + c.h * s.end.x + alongHalf * s.end.y;
            if (!painter.curve(new GcGeLineSeg2d(p, q), layer, 1, false))
              return kInconsistent;
          }
        }
      }
      return 0;
    }
    case posPanel: {
      ++data.outputRun.item;
      stamp(data, *this);
      const panelsItem* own = ownPanel();
      const std::string layer = layerName(kPanelLayer);
      if (own && own->contours().length() > 0) {
        if (mode != 0)
          return kInconsistent;
        GcGeCurve2dPtrArray copies;
        for (int i = 0; i < own->contours().length(); ++i)
          copies.append(own->contours()[i]->copy());
        GcGeBoundBlock2d box;
        for (int i = 0; i < copies.length(); ++i) {
          copies[i]->transformBy(GcGeMatrix2d::rotation(turn));
          GcGeBoundBlock2d piece = copies[i]->boundBlock();
          if (i == 0)
            box = piece;
          else
            box.extend(piece);
        }
        const GcGeMatrix2d place =
            GcGeMatrix2d::translation(basePoint.asVector()) *
            GcGeMatrix2d::rotation(across.angle()) * GcGeMatrix2d::scaling(data.unitsPerMm) *
            GcGeMatrix2d::translation(GcGePoint2d(0, 0) - box.getMinPoint());
        bool ok = true;
        for (int i = 0; i < copies.length(); ++i) {
          copies[i]->transformBy(place);
          if (ok && !painter.curve(copies[i], layer, i == 0 ? 0 : 1, true))
            ok = false;
          else if (!ok)
            delete copies[i];
        }
        return ok ? 0 : kInconsistent;
      }
      if (mode != 0)
        return kInconsistent;
      GcGePoint2d a, b;
      int code = axisEnds(a, b);
      if (code != 0)
        return code;
      return painter.curve(outlineOf(cornersOf(*this, a, b)), layer, 0, true) ? 0 : kInconsistent;
    }
    case posSpace: {
      ++data.outputRun.group;
      ++data.outputRun.item;
      stamp(data, *this);
      if (mode == 1) {
        if (!scene || !points)
          return kInconsistent;
        return paintSpaceMark(data, *scene, *points);
      }
      if (mode != 0)
        return kInconsistent;
      if (!scene)
        return 0;  // a space is never drawn
      GcGePoint2d marker;
      paintSpaceMark(data, *scene, marker);
      const GcGePoint2d q1 = marker + across * (spaceWidth * 0.5);
      const GcGePoint2d q2 = q1 - across * spaceWidth;
      const std::intptr_t id = data.paintUnselectable ? -1 : reinterpret_cast<std::intptr_t>(this);
      scene->addInsert(kSpaceMarkBlock, q1, GcGeScale2d(1.0), across, id, false, true);
      if (!q2.isEqualTo(q1)) {
        scene->addInsert(kSpaceMarkBlock, q2, GcGeScale2d(1.0), across, id, false, true);
        overlayLine(*scene, q1, q2, 2, id, false);
      }
      return 0;
    }
    default: {
      ++data.outputRun.group;
      stamp(data, *this);
      for (ceilingPosItem* child = firstChildPos(); child; child = child->nextPos()) {
        int code = child->paintItem(data, scene, table, mode, points);
        if (code != 0)
          return code;
      }
      return 0;
    }
  }
}

int ceilingPosItem::paintBeamEnd(ceilingData& data, previewScene& scene, GcGePoint2d& point,
                                 bool shown) {
  if (kind != posBeam)
    return -1;
  double bearing = 0;
  bool isStart = false;
  GcGePoint2d endAt;
  int code = shown ? shownBearing(point, bearing, isStart) : endBearing(point, bearing, endAt, isStart);
  if (code != 0)
    return code;
  GcGePoint2d a, b;
  if ((code = axisEnds(a, b)) != 0)
    return code;
  const corners c = cornersOf(*this, a, b);
  const double pixel = pixelSize(scene);
  const bool firstSide = point.distanceTo(c.c1) < point.distanceTo(c.c3);
  const GcGePoint2d innerStart = firstSide ? c.c1 : c.c3;
  const GcGePoint2d innerEndOfBeam = firstSide ? c.c2 : c.c4;
  const GcGeVector2d out = (firstSide ? c.c1 - c.c3 : c.c3 - c.c1).normal();
  const GcGeVector2d axis = (b - a).normal();
  const double length = bearing * data.unitsPerMm;
  GcGePoint2d from, to;
  if (point.isEqualTo(a)) {
    from = innerStart;
    to = innerStart + axis * length;
  } else if (point.isEqualTo(b)) {
    from = innerEndOfBeam;
    to = innerEndOfBeam - axis * length;
  } else {
    return kInconsistent;
  }
  const GcGePoint2d outerFrom = from + out * (20 * pixel), outerTo = to + out * (20 * pixel);
  overlayLine(scene, from, outerFrom);
  overlayLine(scene, outerFrom, outerTo);
  overlayLine(scene, outerTo, to);
  tick(scene, outerFrom, out, pixel);
  tick(scene, outerTo, out, pixel);
  point = GcGePoint2d((outerFrom.x + outerTo.x) / 2, (outerFrom.y + outerTo.y) / 2);
  return 0;
}

int ceilingPosItem::paintMoveMarks(ceilingData&, previewScene& scene, GcGePoint2d points[3]) {
  if (kind != posFilling)
    return -1;
  GcGePoint2d a, b;
  int code = axisEnds(a, b);
  if (code != 0)
    return code;
  const GcGeVector2d h = across * (width() * 0.5);
  const GcGeVector2d u = (b - a).normal();
  const double pixel = pixelSize(scene);
  const GcGePoint2d q1 = a + u * (points[0] - a).dotProduct(u);
  const GcGePoint2d q2 = a + u * (points[1] - a).dotProduct(u);
  const GcGeVector2d plus = h.isZeroLength() ? GcGeVector2d(0, 0) : h.normal();
  const GcGePoint2d testPlus = q1 + h + plus * (20 * pixel);
  const GcGePoint2d testMinus = q1 - h - plus * (20 * pixel);
  const bool positive = testPlus.distanceTo(points[2]) <= testMinus.distanceTo(points[2]);
  const GcGeVector2d side = positive ? h : -h;
  const GcGeVector2d out = positive ? plus : -plus;
  const GcGePoint2d p1 = q1 + side, p2 = q2 + side;
  const GcGePoint2d o1 = p1 + out * (20 * pixel), o2 = p2 + out * (20 * pixel);
  overlayLine(scene, p1, o1);
  overlayLine(scene, o1, o2);
  overlayLine(scene, o2, p2);
  tick(scene, o1, out, pixel);
  tick(scene, o2, out, pixel);
  points[2] = GcGePoint2d((o1.x + o2.x) / 2, (o1.y + o2.y) / 2);
  return 0;
}

int ceilingPosItem::paintSpaceMark(ceilingData& data, previewScene&, GcGePoint2d& point) {
  if (kind != posSpace)
    return -1;
  GcGePoint2d p;
  if (points.size() >= 2) {
    const GcGePoint2d& first = points.front();
    const GcGePoint2d& last = points.back();
    p = GcGePoint2d((first.x + last.x) / 2, (first.y + last.y) / 2) + across * (spaceWidth * 0.5);
  } else {
    const GcGePoint2d middle = basePoint + across * (spaceWidth * 0.5);
    const GcGeVector2d reach = along.isZeroLength() ? GcGeVector2d(0, 1e10) : along.normal() * 1e10;
    GcGePoint2d from = middle - reach, to = middle + reach;
    p = middle;
    const ceilingBox extents = data.boundaryExtents(false);
    if (extents.valid) {
      const box2d box(extents.minimum, extents.maximum);
      if (box.clipSegment(from, to)) {
        p = from.y >= to.y ? from : to;
      } else {
        // The first crossing with a line through a side of the box.
        const GcGeVector2d d = to - from;
        const double sides[4][2] = {{extents.minimum.x, 0}, {extents.maximum.x, 0},
                                    {extents.minimum.y, 1}, {extents.maximum.y, 1}};
        for (const auto& s : sides) {
          const double component = s[1] == 0 ? d.x : d.y;
          if (std::abs(component) < 1e-12)
            continue;
          const double t = (s[0] - (s[1] == 0 ? from.x : from.y)) / component;
          p = from + d * t;
          break;
        }
      }
    }
  }
  // The marker's middle: halfway between its two ends.
  point = p;
  return 0;
}
