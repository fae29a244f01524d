// A riser or branch part of a route: its entity data and outline.
#include "piping/route/route_part.h"

#include "shared/geometry/curve_array.h"
#include "shared/ltent/lt_insert.h"

void pipeDrawData::routePart::clear() {
  data.release();
  deleteCurves(outline);
  pieces.removeAll();
  points.removeAll();
}

bool pipeDrawData::routePart::loadFromInsert(const resbuf_16* chain, const Export2D* table) {
  clear();
  ltInsert2D insert;
  if (!chain || insert.setData(chain) != kLtReadOk)
    return false;
  ltEnt2DArray entities;
  if (!insert.explode(entities, table))
    return false;
  for (ltEnt2D* entity : entities)
    if (entity->kind() >= kLtAbscissa && entity->kind() <= kLtEllipse)
      if (const GcGeCurve2d* curve = entity->geometry())
        outline.append(curve->copy());
  deleteLtEnts(entities);
  data.assign(chain);
  return true;
}
