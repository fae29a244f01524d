#include "shared/ltent/ent_filter.h"

#include "shared/ltent/lt_ent.h"

entFilter::entFilter() {
  name.LoadString(108);
}

bool entFilter::matches(const entProps& props, int kind, bool extra) const {
  if ((flags & kLayer) && props.layer && name.CompareNoCase(props.layer) == 0)
    return true;
  if ((flags & kInsert) && (kind == kLtInsert || extra))
    return true;
  struct kindBit {
    int kind;
    int bit;
  };
  static const kindBit kBits[] = {
      {kLtAbscissa, kAbscissa}, {kLtArc, kArc},     {kLtEllipse, kEllipse},
      {kLtPolyline, kPolyline}, {kLtRay, kRay},     {kLtLine, kLine},
      {kLtHatch, kHatch},       {kLtPoint, kPoint}, {kLtSolid, kSolid},
      {kLtImage, kImage},
  };
  for (const kindBit& entry : kBits)
    if (entry.kind == kind && (flags & entry.bit))
      return true;
  return false;
}
