#include "gcge/GcGePoint3d.h"
#include "resbuf/chain.h"
#include "services/builders/builders.h"
#include "services/selection/selection_slots.h"
#include "services/transform/resbuf_transform.h"

bool GetBufferCenter(double* center) {
  selectionBuffer* buffer = currentSelectionBuffer();
  if (!buffer) return false;
  resbuf_transform extents;
  extents.beginExtents();
  for (resbuf_16* list : buffer->lists(ListKind::Entity)) extents.xformEnt(list);
  GcGePoint3d middle;
  if (!extents.extentsCenter(middle)) return false;
  if (center) {
    center[0] = middle.x;
    center[1] = middle.y;
    center[2] = middle.z;
  }
  return true;
}

bool TransformBuffer(const double* point, int mode) {
  selectionBuffer* buffer = currentSelectionBuffer();
  if (!buffer) return false;
  resbuf_16* directive = nullptr;
  if (mode == 1) {
    directive = buildResbufA(0, 0, "TRANSFORM", 1, "UCS", 2, "WCS", kBuildEndDxf);
  } else if (mode == 2) {
    directive = buildResbufA(0, 0, "TRANSFORM", 1, "WCS", 2, "UCS", kBuildEndDxf);
  } else {
    if (!point) return false;
    double target[3] = {-point[0], -point[1], -point[2]};
    directive = buildResbufA(0, 0, "TRANSFORM", 15, target, kBuildEndDxf);
  }
  if (!directive) return false;
  resbuf_transform transform;
  transform.parseTransform(directive);
  freeResbufA(directive, false);
  for (resbuf_16* list : buffer->lists(ListKind::Entity)) transform.xformEnt(list);
  return true;
}
