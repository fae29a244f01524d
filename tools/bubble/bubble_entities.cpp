#include "bubble/bubble_entities.h"

#include "platform/afx/cstring.h"

namespace bubbleEntities {

const char* typeOf(const resbuf_16* list) {
  const char* type = text(list, 0);
  return type ? type : "";
}

bool isType(const resbuf_16* list, const char* type) {
  return CString(typeOf(list)).CompareNoCase(type) == 0;
}

const resbuf_16* group(const resbuf_16* list, int code) {
  for (const resbuf_16* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

const char* text(const resbuf_16* list, int code) {
  const resbuf_16* rb = group(list, code);
  return rb ? (rb->resval.rstring ? rb->resval.rstring : "") : nullptr;
}

double real(const resbuf_16* list, int code, double fallback) {
  const resbuf_16* rb = group(list, code);
  return rb ? rb->resval.rreal : fallback;
}

bool point(const resbuf_16* list, int code, GcGePoint2d& out) {
  const resbuf_16* rb = group(list, code);
  if (!rb) return false;
  out.set(rb->resval.rpoint[0], rb->resval.rpoint[1]);
  return true;
}

const resbuf_16* application(const resbuf_16* list, const char* name) {
  for (const resbuf_16* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(name) == 0)
      return rb;
  return nullptr;
}

std::vector<const resbuf_16*> items(const resbuf_16* app) {
  std::vector<const resbuf_16*> out;
  if (!app) return out;
  for (const resbuf_16* rb = app->rbnext; rb && rb->restype != 1001; rb = rb->rbnext) out.push_back(rb);
  return out;
}

const char* firstText(const resbuf_16* app) {
  for (const resbuf_16* rb : items(app))
    if (rb->restype == 1000) return rb->resval.rstring ? rb->resval.rstring : "";
  return nullptr;
}

bool ends(const resbuf_16* list, GcGePoint2d& start, GcGePoint2d& end) {
  if (!point(list, 10, start)) return false;
  end = start;
  if (isType(list, "LEADER")) {
    for (const resbuf_16* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == 10) end.set(rb->resval.rpoint[0], rb->resval.rpoint[1]);
    return true;
  }
  point(list, 11, end);
  return true;
}

}  // namespace bubbleEntities
