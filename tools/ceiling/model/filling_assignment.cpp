// Another filling type and template for filling elements, with the rows
// after a wider (or differently borne) row laid again.
#include <algorithm>
#include <cstring>

#include "ceiling/library/beam_items.h"
#include "ceiling/model/ceiling_data.h"

int ceilingPosItem::assignFilling(const ceilingData& data, dbItem* type, int newTemplate) {
  if (!type || std::strcmp(type->typeName(), fillingItem::className) != 0)
    return kNotAFilling;
  auto* filling = static_cast<ceilingLibElement*>(type);
  if (fillingType_ == filling)
    return kSameFilling;
  ceilingPosItem* row = rowOf();
  const double oldWidth = row ? row->width() : 0;
  const double oldBearing = row ? row->fillingBearing() : 0;
  ceilingLibElement* oldType = fillingType_;
  const int oldTemplate = templateIndex;

  setFillingType(filling);
  if (row && (row->width() != oldWidth || row->fillingBearing() != oldBearing)) {
    if (ceilingPosItem* following = row->nextPos()) {
      const int code = following->relayoutFrom(data);
      if (code != 0) {
        setFillingType(oldType);
        templateIndex = oldTemplate;
        return code;
      }
    }
  }
  templateIndex = newTemplate;
  return 0;
}

int ceilingData::assignFilling(dbItem* type, const std::vector<ceilingPosItem*>& selection,
                               int newTemplate) {
  std::vector<ceilingPosItem*> order = selection;
  std::stable_sort(order.begin(), order.end(), [](const ceilingPosItem* a, const ceilingPosItem* b) {
    return comparePositions(a, b) > 0;
  });
  bool sameMet = false;
  int last = 0;
  for (ceilingPosItem* item : order) {
    if (!item || !positions.contains(item) || item->kind != posFilling)
      continue;
    last = item->assignFilling(*this, type, newTemplate);
    if (last == ceilingPosItem::kSameFilling) {
      sameMet = true;
      continue;
    }
    if (last != 0)
      return last;
  }
  return sameMet ? ceilingPosItem::kSameFilling : 0;
}
