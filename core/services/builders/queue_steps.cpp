#include "services/builders/queue_steps.h"

#include "resbuf/chain.h"
#include "services/builders/list_records.h"

namespace builders {

int clampLineweight(int value) {
  if (value >= kLowestLineweight && value <= kHighestLineweight) return value;
  int low = static_cast<signed char>(value & 0xFF);
  if (low < kLowestLineweight) low = value & 0xFF;
  return low > kHighestLineweight ? kHighestLineweight : low;
}

void clampListLineweight(resbuf_16* list) {
  if (resbuf_16* rb = findCode(list, 370)) rb->resval.rint = static_cast<short>(clampLineweight(rb->resval.rint));
}

resbuf_16* xdataStart(resbuf_16* list) {
  for (resbuf_16* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == -3 || rb->restype >= 1001) return rb;
  return nullptr;
}

bool insertXDataMarker(resbuf_16* list) {
  resbuf_16* start = xdataStart(list);
  if (!start || start->restype == -3 || start == list) return true;
  resbuf_16* marker = newResbufA();
  if (!marker) return false;
  marker->restype = -3;
  resbuf_16* before = list;
  while (before->rbnext != start) before = before->rbnext;
  insertAfter(before, marker);
  return true;
}

bool insertDefaults(resbuf_16* list) {
  if (!list || list->restype != 0) return true;
  resbuf_16* end = xdataStart(list);
  bool hasLinetype = false, hasColour = false;
  resbuf_16* firstSubclass = nullptr;
  for (resbuf_16* rb = list; rb != end; rb = rb->rbnext) {
    hasLinetype |= rb->restype == 6;
    hasColour |= rb->restype == 62;
    if (rb->restype == 100 && !firstSubclass) firstSubclass = rb;
  }
  if (hasLinetype && hasColour) return true;
  resbuf_16* at = firstSubclass && equalsNoCase(firstSubclass->resval.rstring, "AcDbEntity")
                      ? firstSubclass
                      : list;
  resbuf_16* linetype = hasLinetype ? nullptr : newStringRecord(6, "BYLAYER");
  resbuf_16* colour = hasColour ? nullptr : newShortRecord(62, 256);
  if ((!hasLinetype && !linetype) || (!hasColour && !colour)) {
    freeResbufA(linetype, false);
    freeResbufA(colour, false);
    return false;
  }
  if (linetype) insertAfter(at, linetype);
  if (colour) insertAfter(at, colour);
  return true;
}

bool insertHatchExtrusion(resbuf_16* list) {
  resbuf_16* type = findCode(list, 0);
  if (!type || !equalsNoCase(type->resval.rstring, "HATCH") || findCode(type, 210)) return true;
  resbuf_16* base = findCode(list, 10);
  if (!base) return true;
  resbuf_16* extrusion = newPointRecord(210, 0, 0, 1);
  if (!extrusion) return false;
  insertAfter(base, extrusion);
  return true;
}

}  // namespace builders
