// Ceiling curves and entities in the preview in the properties they get in
// the drawing: by-layer values from the layer map (cached per layer), dash
// patterns registered with the scene, line weights as pen widths.
#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "shared/entities/ent_props.h"
#include "shared/entities/ent_readers.h"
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
  if (!entity)
    return false;
  entProps props;
  GcGeCurve2d* curve = nullptr;
  if (curveFromData(curve, entity, &props)) {
    (void)copy;
    return paintCurve(scene, props, curve, -1, intoBlock, false);
  }
  GcGePoint2d position;
  if (pointFromData(position, entity, &props)) {
    resolvedProps resolved = resolve(*this, scene, props);
    const double scale = 1.0;
    return scene.addCurve(new GcGePosition2d(position), resolved.colour, kNoColor, 1, nullptr,
                          &scale, -1, intoBlock, false);
  }
  // Texts, inserts and images show nothing; filled kinds (hatch, solid,
  // wipeout) are not painted here.
  return false;
}
