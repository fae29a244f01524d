// Entity lists painted into a preview scene (see bubble_paint.h).
#include "bubble/bubble_paint.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bubble/bubble_data.h"
#include "gcge/GcGeVector2d.h"
#include "shared/entities/ent_props.h"
#include "shared/entities/ent_readers.h"
#include "shared/preview/line_pattern.h"
#include "shared/preview/preview_scene.h"
#include "shared/rb/rb_chain.h"
#include "table/find_export2d.h"

namespace {

// Asks vlcore for the pattern of a line type the scene lacks; the dashes
// are scaled from pattern units to the drawing.
void fetchLinetype(previewScene& scene, const char* name, const bubbleData& store) {
  if (std::strcmp(name, "CONTINUOUS") == 0 || std::strcmp(name, "BYBLOCK") == 0 ||
      std::strcmp(name, "BYLAYER") == 0)
    return;
  previewLinetypeTable* table = scene.linetypeTable();
  if (!table || table->find(name) >= 0) return;
  const Export2D* functions = findExport2D();
  double* dashes = nullptr;
  unsigned count = 0;
  if (!functions || !functions->GetStdLinetypePattern || !functions->GetStdLinetypePattern(name, &dashes, &count) ||
      !dashes)
    return;
  // A drawing without units would give infinite dashes: such a pattern
  // stays unscaled.
  double factor = store.ltScale * store.celtScale;
  if (store.units != 0.0) factor /= store.units;
  auto pattern = std::make_unique<linePattern>();
  for (unsigned i = 0; i < count; ++i) pattern->addDash(dashes[i] * factor);
  pattern->setName(name);
  table->add(pattern.release());
}

// An MTEXT's text: its chunks (groups 3) and its last part (group 1) in
// the order they stand.
std::string mtextText(const resbuf_16* data) {
  std::string text;
  for (const resbuf_16* rb = data ? data->rbnext : nullptr; rb && rb->restype != 0; rb = rb->rbnext)
    if ((rb->restype == 1 || rb->restype == 3) && rb->resval.rstring) text += rb->resval.rstring;
  return text;
}

void paintOne(previewScene& scene, const resbuf_16* data, bool resolve, const bubbleData* store) {
  entProps props;
  props.fromData(data);
  const char* linetype = nullptr;
  if (resolve) {
    linetype = props.linetype ? props.linetype : "CONTINUOUS";
    fetchLinetype(scene, linetype, *store);
  }
  const double one = 1.0;
  GcGeCurve2d* curve = nullptr;
  if (curveFromData(curve, data)) {
    scene.addCurve(curve, props.color, COLORREF(-1), -1, linetype, &one, -1, false, false);
    return;
  }
  textData text;
  if (textFromData(text, data)) {
    bool justified = text.hAlign != 0 || text.vAlign != 0;
    GcGePoint2d at = justified ? text.alignment : text.position;
    GcGeVector2d direction = GcGeVector2d::kXAxis;
    direction.rotateBy(text.rotation);
    scene.addText(at, direction, text.text, props.color, COLORREF(-1), &text.height, text.vAlign, text.hAlign, -1,
                  false, &text.widthFactor);
    return;
  }
  if (!isEntityType(data, "MTEXT")) return;
  const resbuf_16* position = rbFind(data, 10);
  const resbuf_16* height = rbFind(data, 40);
  const resbuf_16* direction = rbFind(data, 11);
  const resbuf_16* attachment = rbFind(data, 71);
  const resbuf_16* width = rbFind(data, 41);
  double h = height ? height->resval.rreal : 100.0;
  GcGeVector2d along = GcGeVector2d::kXAxis;
  if (direction) along.rotateBy(GcGeVector2d(direction->resval.rpoint[0], direction->resval.rpoint[1]).angle());
  std::string content = mtextText(data);
  scene.addMText(position ? rbToPoint2d(position) : GcGePoint2d::kOrigin, along, content.c_str(), props.color,
                 COLORREF(-1), &h, attachment ? attachment->resval.rint : 1, width ? width->resval.rreal : 0.0, -1);
}

}  // namespace

void paintBubbleEntities(previewScene& scene, const resbuf_16* single, const GcArray<T_rb_container>& lists,
                         bool resolveLinetypes, const bubbleData* store, COLORREF background) {
  if (!single && lists.isEmpty()) return;
  scene.clear(false);
  scene.colorMap.setMode(1, background);
  bool resolve = resolveLinetypes && store;
  if (single) {
    for (const resbuf_16* rb = single; rb; rb = rb->rbnext)
      if (rb->restype == 0) paintOne(scene, rb, resolve, store);
    return;
  }
  for (int i = 0; i < lists.length(); ++i)
    if (const resbuf_16* data = lists[i].head()) paintOne(scene, data, resolve, store);
}
