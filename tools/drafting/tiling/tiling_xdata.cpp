#include "drafting/tiling/tiling_xdata.h"

#include "drafting/tiling/tiling_seg_info.h"
#include "gcge/GcGeInterval.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/chain_writer.h"
#include "shared/rb/rb_chain.h"

namespace {

// The length of the curve over its whole parameter interval.
double fullLength(const GcGeCurve2d* curve) {
  if (!curve)
    return 0.0;
  GcGeInterval range(1e-12);
  curve->getInterval(range);
  if (!range.isBounded())
    return 0.0;
  return curve->length(range.lowerBound(), range.upperBound());
}

int labelBits(const tilingSegInfo& s) { return (s.labelOn ? 1 : 0) | (s.leader ? 2 : 0); }

bool named(const char* app, const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (equalsNoCase(app, names[i]))
      return true;
  return false;
}

}  // namespace

resbuf_16* tilingXData(const tilingSegInfo* head) {
  if (!head)
    return nullptr;
  resbuf_16* chain = nullptr;
  chainWriter out(&chain);
  out.str(1001, kTilingElementApp);
  out.str(1000, kTilingElementKind);
  out.str(1000, head->tilingTypeName.c_str());
  out.integer(1070, 0);
  out.integer(1070, head->typeId);
  int i = 0;
  for (const tilingSegInfo* s = head; s; s = s->next, ++i) {
    out.str(1000, s->label.c_str());
    out.integer(1070, s->bottom);
    out.integer(1070, s->top);
    out.integer(1070, 0);
    int flags = s->next ? labelBits(*s->next) + 128 * (i + 1) : labelBits(*head);
    out.integer(1070, flags);
  }
  if (!head->roomId.empty()) {
    out.str(1001, kTilingRoomApp);
    out.str(1000, head->roomId.c_str());
  }
  out.str(1001, kTilingOffsetApp);
  out.real(1040, head->offset);
  for (const tilingSegInfo* s = head; s; s = s->next) {
    bool closingEnd = s->endClosing && (s == head || !s->next);
    out.real(1040, closingEnd ? 0.0 : fullLength(s->curve));
  }
  return out.finish(chain);
}

resbuf_16* filterXData(const resbuf_16* data, const char* const* names, int count, int mode) {
  const resbuf_16* first = data;
  while (first && first->restype != 1001)
    first = first->rbnext;
  if (!first)
    return nullptr;
  resbuf_16* copy = rbCopy(first);
  if (!copy)
    return nullptr;
  // Unlink the blocks to drop, keep the others in place.
  resbuf_16* head = nullptr;
  resbuf_16** link = &head;
  bool keep = true;
  for (resbuf_16* rb = copy; rb;) {
    resbuf_16* following = rb->rbnext;
    if (rb->restype == 1001) {
      bool listed = rb->resval.rstring && named(rb->resval.rstring, names, count);
      keep = mode == 1 ? !listed : listed;
    }
    rb->rbnext = nullptr;
    if (keep) {
      *link = rb;
      link = &rb->rbnext;
    } else {
      rbFree(rb);
    }
    rb = following;
  }
  return head;
}
