// The route in a preview scene (see route_preview.h).
#include "piping/route/route_preview.h"

#include <cstring>
#include <memory>

#include "gcge/GcGeInterval.h"
#include "gcge/GcGePointEnt2d.h"
#include "gcge/GcGeScale2d.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "shared/geometry/curve_array.h"
#include "shared/ltent/lt_ent.h"
#include "shared/ltent/lt_point_solid.h"
#include "shared/preview/line_pattern.h"
#include "shared/preview/preview_scene.h"
#include "table/find_export2d.h"

namespace {

constexpr int kLayerLinetypeSize = 128;

// The linetype, colour and lineweight an entity previews with.
struct resolvedProps {
  CString linetype;
  int colour = 256;
  int lineweight = -1;
};

// The layer's values from the data's cache, asked of the table on first
// use of the layer (and cached also when the layer is not found).
const pipeDrawData::key_properties& layerProperties(pipeDrawData& data, const char* layer) {
  const char* key = layer ? layer : "";
  pipeDrawData::key_properties found;
  if (!data.Lookup(key, found)) {
    const Export2D* table = findExport2D();
    char linetype[kLayerLinetypeSize] = {};
    int colour = 256;
    int lineweight = 1;
    if (table && table->GetLayerRecord &&
        table->GetLayerRecord(key, nullptr, 0, linetype, kLayerLinetypeSize, nullptr, 0, &colour,
                              nullptr, &lineweight, nullptr, nullptr, 1)) {
      found.linetype = linetype;
      found.colour = colour;
      found.lineweight = lineweight;
    } else {
      found.linetype = "CONTINUOUS";
      found.colour = 256;
      found.lineweight = 1;
    }
    data.SetAt(key, found);
  }
  return data[key];
}

// Steps shared by curves and entities: by-layer values from the layer, a
// linetype pattern the scene lacks fetched and scaled.
resolvedProps resolve(pipeDrawData& data, previewScene* scene, const entProps& props) {
  resolvedProps out;
  out.linetype = props.linetype ? props.linetype : "CONTINUOUS";
  out.colour = props.color;
  out.lineweight = props.lineweight;
  bool byLayerLinetype = out.linetype == "BYLAYER";
  if (out.colour == 256 || byLayerLinetype || out.lineweight == -1) {
    const pipeDrawData::key_properties& layer = layerProperties(data, props.layer);
    if (out.colour == 256) out.colour = layer.colour;
    if (byLayerLinetype) out.linetype = layer.linetype;
    if (out.lineweight == -1) out.lineweight = layer.lineweight;
  }
  const char* name = out.linetype;
  if (std::strcmp(name, "CONTINUOUS") != 0 && std::strcmp(name, "BYBLOCK") != 0 &&
      std::strcmp(name, "BYLAYER") != 0 && scene && scene->linetypeTable() &&
      scene->linetypeTable()->find(name) < 0) {
    const Export2D* table = findExport2D();
    double* dashes = nullptr;
    unsigned count = 0;
    if (table && table->GetStdLinetypePattern && table->GetStdLinetypePattern(name, &dashes, &count) &&
        dashes && count > 0) {
      auto pattern = std::make_unique<linePattern>();
      for (unsigned i = 0; i < count; ++i) pattern->addDash(dashes[i] * data.ltScale * data.celtScale);
      pattern->setName(name);
      scene->linetypeTable()->add(pattern.release());
    }
  }
  return out;
}

}  // namespace

bool addCurveToPreview(pipeDrawData& data, previewScene* scene, const entProps& props,
                       GcGeCurve2d* curve, routeObjectId id, bool intoBlock, bool copy) {
  if (!scene || !curve) return false;
  resolvedProps r = resolve(data, scene, props);
  double scale = props.linetypeScale;
  return scene->addCurve(curve, r.colour, COLORREF(-1), lineweightToPixels(r.lineweight), r.linetype,
                         &scale, id, intoBlock, copy);
}

bool addEntityToPreview(pipeDrawData& data, previewScene* scene, const resbuf_16* chain,
                        routeObjectId id, bool intoBlock) {
  if (!scene || !chain) return false;
  std::unique_ptr<ltEnt2D> entity(ltEnt2D::createBasic(chain));
  if (!entity) return false;
  const entProps& props = static_cast<const ltEnt2D&>(*entity).props();
  resolvedProps r = resolve(data, scene, props);
  double scale = props.linetypeScale;
  switch (entity->kind()) {
    case kLtAbscissa:
    case kLtArc:
    case kLtPolyline:
    case kLtEllipse:
    case kLtRay:
    case kLtLine: {
      const GcGeCurve2d* curve = entity->geometry();
      if (!curve) return false;
      return scene->addCurve(const_cast<GcGeCurve2d*>(curve), r.colour, COLORREF(-1),
                             lineweightToPixels(r.lineweight), r.linetype, &scale, id, intoBlock, true);
    }
    case kLtPoint: {
      GcGePosition2d point(static_cast<ltPoint2D&>(*entity).position());
      double one = 1.0;
      return scene->addCurve(&point, r.colour, COLORREF(-1), 1, nullptr, &one, id, intoBlock, true);
    }
    case kLtHatch:
    case kLtSolid:
    case kLtWipeout: {
      GcGeCurve2dPtrArray loops;
      if (!entity->copyCurves(loops) || loops.isEmpty()) return false;
      GcGeIntArray taken;
      for (int i = 0; i < loops.length(); ++i) taken.append(0);
      bool wipeout = entity->kind() == kLtWipeout;
      bool added = scene->addSolid(loops, taken, wipeout ? -1 : r.colour,
                                   wipeout ? scene->backgroundColor : COLORREF(-1), id, intoBlock);
      for (int i = 0; i < loops.length(); ++i) delete loops[i];
      return added;
    }
    default:
      return false;  // images, texts
  }
}

void pipeDrawData::piece::paint(pipeDrawData& data, previewScene* scene) const {
  entProps props;
  props.layer = layer;
  for (int i = 0; i < curves.length(); ++i)
    addCurveToPreview(data, scene, props, curves[i], routeObjectId(this), false, true);
}

void pipeDrawData::piece::paintArrows(pipeDrawData&, previewScene* scene, double) const {
  if (!scene) return;
  for (int i = 0; i < curves.length(); ++i) {
    GcGeCurve2d* curve = curves[i];
    GcGeInterval range(1e-12);
    curve->getInterval(range);
    double middle = (range.lowerBound() + range.upperBound()) / 2.0;
    GcGeVector2dArray derivatives;
    GcGePoint2d point = curve->evalPoint(middle, 1, derivatives);
    if (derivatives.isEmpty()) continue;
    GcGeVector2d direction = derivatives[0].perpVector();
    direction.normalize();
    scene->addInsertOverlay(kRouteArrowBlock, point, GcGeScale2d(5.0, 5.0), direction,
                            routeObjectId(curve), false, true);
  }
}

void pipeDrawData::routePart::paint(pipeDrawData& data, previewScene* scene, bool withPoints) const {
  if (!scene) return;
  entProps props;
  props.layer = "0";
  props.color = 1;
  props.lineweight = -1;
  if (data.isConflict(this)) {
    props.color = 6;
    props.lineweight = 40;
  }
  routeObjectId id = pieces.isEmpty() ? routeObjectId(-1) : routeObjectId(pieces[0]);
  for (int i = 0; i < outline.length(); ++i)
    addCurveToPreview(data, scene, props, outline[i], id, false, true);
  if (withPoints)
    for (int i = 0; i < points.length(); ++i)
      scene->addInsert(kRoutePointBlock, points[i], GcGeScale2d(4.0, 4.0), GcGeVector2d(1.0, 0.0), -1,
                       false, true);
}
