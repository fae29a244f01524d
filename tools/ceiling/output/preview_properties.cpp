// Ceiling curves and entities in the preview in the properties they get in
// the drawing: by-layer values from the layer map (cached per layer), dash
// patterns registered with the scene, line weights as pen widths.
#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>
#include <utility>

#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "shared/entities/ent_props.h"
#include "shared/ltent/lt_ent.h"
#include "shared/ltent/lt_hatch.h"
#include "shared/ltent/lt_point_solid.h"
#include "shared/preview/caches.h"
#include "shared/preview/line_pattern.h"
#include "shared/preview/preview_scene.h"
#include "table/find_export2d.h"

namespace {

bool sameText(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

// The pen width of a line weight: 1 to 14 for 0 to 211, 1 above and for
// the by-layer and by-block values.
int penWidth(int lineWeight) {
  if (lineWeight < 0 || lineWeight > 211)
    return 1;
  return std::max(1, int(double(lineWeight) / 211.0 * 14.0));
}

struct resolvedProps {
  std::string lineType;
  int colour;
  int width;
};


// Colour, linetype and pen width of a properties record with its by-layer
// values taken from the layer; the linetype's pattern is added to the scene
// when it lacks it.
resolvedProps resolve(ceilingData& data, previewScene& scene, const entProps& props) {
  resolvedProps out;
  out.colour = props.color;
  out.lineType = props.linetype ? props.linetype : "CONTINUOUS";
  int weight = props.lineweight;
  const bool colourByLayer = props.color == 256;
  const bool lineTypeByLayer = sameText(out.lineType.c_str(), "BYLAYER");
  const bool weightByLayer = props.lineweight == -1;
  if (colourByLayer || lineTypeByLayer || weightByLayer) {
    const ceilingData::key_properties& layer = data.layerPropertiesOf(props.layer ? props.layer : "0");
    if (colourByLayer)
      out.colour = layer.colour;
    if (lineTypeByLayer)
      out.lineType = layer.lineType;
    if (weightByLayer)
      weight = layer.lineWeight;
  }
  const char* name = out.lineType.c_str();
  if (!sameText(name, "CONTINUOUS") && !sameText(name, "BYBLOCK") && !sameText(name, "BYLAYER") &&
      scene.linetypeTable() && scene.linetypeTable()->find(name) < 0) {
    const Export2D* table = findExport2D();
    double* dashes = nullptr;
    unsigned count = 0;
    if (table && table->GetStdLinetypePattern && table->GetStdLinetypePattern(name, &dashes, &count) &&
        dashes && count > 0) {
      auto pattern = std::make_unique<linePattern>();
      for (unsigned i = 0; i < count; ++i)
        pattern->addDash(dashes[i] * data.ltScale * data.celtScale);
      pattern->setName(name);
      scene.linetypeTable()->add(pattern.release());
    }
  }
  out.width = penWidth(weight);
  return out;
}

}  // namespace

bool ceilingData::paintCurve(previewScene& scene, const entProps& props, GcGeEntity2d* curve,
                             std::intptr_t owner, bool intoBlock, bool copy) {
  resolvedProps resolved = resolve(*this, scene, props);
  const double scale = props.linetypeScale;
  return scene.addCurve(curve, resolved.colour, kNoColor, resolved.width, resolved.lineType.c_str(),
                        &scale, owner, intoBlock, copy);
}

bool ceilingData::paintEntity(previewScene& scene, const resbuf_16* entity, bool intoBlock,
                              bool copy) {
  (void)copy;  // the entity's geometry is always copied into the scene
  if (!entity)
    return false;
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::create(entity));
  if (!ent)
    return false;
  const entProps& props = std::as_const(*ent).props();
  switch (ent->kind()) {
    case kLtAbscissa:
    case kLtArc:
    case kLtPolyline:
    case kLtEllipse:
    case kLtRay:
    case kLtLine: {
      const GcGeCurve2d* curve = ent->geometry();
      return curve && paintCurve(scene, props, const_cast<GcGeCurve2d*>(curve), -1, intoBlock, true);
    }
    case kLtPoint: {
      resolvedProps resolved = resolve(*this, scene, props);
      GcGePosition2d position(static_cast<const ltPoint2D&>(*ent).position());
      const double scale = 1.0;
      return scene.addCurve(&position, resolved.colour, kNoColor, 1, nullptr, &scale, -1, intoBlock, true);
    }
    case kLtHatch: {
      const auto& hatch = static_cast<const ltHatch2D&>(*ent);
      GcGeCurve2dPtrArray loops;
      GcGeIntArray taken;
      for (int i = 0; i < hatch.loopCount(); ++i) {
        loops.append(const_cast<GcGeCompositeCurve2d*>(hatch.loop(i)));
        taken.append(0);
      }
      if (loops.isEmpty())
        return false;
      resolvedProps resolved = resolve(*this, scene, props);
      return scene.addSolid(loops, taken, resolved.colour, kNoColor, -1, intoBlock);
    }
    case kLtSolid:
    case kLtWipeout: {
      const GcGeCurve2d* outline = ent->geometry();
      if (!outline)
        return false;
      GcGeCurve2dPtrArray loops;
      GcGeIntArray taken;
      loops.append(const_cast<GcGeCurve2d*>(outline));
      taken.append(0);
      if (ent->kind() == kLtWipeout)
        // Covers what lies below it: the background, no outline.
        return scene.addSolid(loops, taken, kNoColor, scene.backgroundColor, -1, intoBlock);
      resolvedProps resolved = resolve(*this, scene, props);
      return scene.addSolid(loops, taken, resolved.colour, kNoColor, -1, intoBlock);
    }
    case kLtInsert:
    case kLtImage:
    case kLtText:
      // Known kinds that the preview of a shape leaves out.
      return true;
    default:
      return false;
  }
}
