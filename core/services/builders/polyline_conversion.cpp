// POLYLINE, VERTEX ... SEQEND into one LWPOLYLINE while queueing.
#include <cstring>

#include "resbuf/chain.h"
#include "services/builders/dxf_builder.h"
#include "services/builders/list_records.h"

namespace {

// Appends records to a chain being built; remembers whether any failed.
struct chainTail {
  resbuf_16* last;
  bool ok = true;
  resbuf_16* add(resbuf_16* rb) {
    if (!rb) {
      ok = false;
      return nullptr;
    }
    last->rbnext = rb;
    last = rb;
    return rb;
  }
};

resbuf_16* copyRecord(const resbuf_16* rb) { return copyResbufA(rb, false, true); }

// Codes copied from right after the layer, each at most once, in this order.
constexpr short kAfterLayer[] = {6, 62, 48, 60, 92};

}  // namespace

QueueResult dxfBuilder::startConversion(const resbuf_16* polyline) {
  const resbuf_16* layer = builders::findCode(polyline, 8);
  if (!layer) return QueueResult::Refused;

  resbuf_16* head = builders::newStringRecord(0, "LWPOLYLINE");
  if (!head) return QueueResult::Failed;
  chainTail tail{head};
  for (const resbuf_16* rb = polyline->rbnext; tail.ok; rb = rb->rbnext) {
    tail.add(copyRecord(rb));
    if (rb == layer) break;
  }
  const resbuf_16* rb = layer->rbnext;
  for (std::size_t next = 0; rb && tail.ok; rb = rb->rbnext) {
    std::size_t at = next;
    while (at < std::size(kAfterLayer) && kAfterLayer[at] != rb->restype) ++at;
    if (at == std::size(kAfterLayer)) break;
    tail.add(copyRecord(rb));
    next = at + 1;
  }
  for (; rb && rb->restype == 310 && tail.ok; rb = rb->rbnext) tail.add(copyRecord(rb));

  if (const resbuf_16* colour = builders::findCode(polyline, 62)) tail.add(copyRecord(colour));
  tail.add(builders::newStringRecord(100, "AcDbPolyline"));
  resbuf_16* count = tail.add(builders::newLongRecord(90, 0));
  if (const resbuf_16* v = builders::findCode(polyline, 60)) tail.add(copyRecord(v));
  if (const resbuf_16* v = builders::findCode(polyline, 70))
    tail.add(builders::newShortRecord(70, static_cast<short>(v->resval.rint & 129)));
  if (const resbuf_16* v = builders::findCode(polyline, 40))
    tail.add(builders::newRealRecord(43, v->resval.rreal));
  if (const resbuf_16* v = builders::findCode(polyline, 10))
    tail.add(builders::newRealRecord(38, v->resval.rpoint[2]));
  if (const resbuf_16* v = builders::findCode(polyline, 39)) tail.add(copyRecord(v));

  resbuf_16* xdata = nullptr;
  for (const resbuf_16* x = polyline; x && tail.ok; x = x->rbnext)
    if (x->restype >= 1000) {
      xdata = copyResbufA(x, false, false);
      tail.ok = xdata != nullptr;
      break;
    }

  bool hasEntityMarker = false;
  for (resbuf_16* r = head; r && tail.ok; r = r->rbnext) {
    if (r->restype != 100) continue;
    if (!r->resval.rstring || !*r->resval.rstring) tail.ok = builders::setRecordText(r, "AcDbEntity");
    hasEntityMarker |= builders::equalsNoCase(r->resval.rstring, "AcDbEntity");
  }
  if (tail.ok && !hasEntityMarker) {
    resbuf_16* marker = builders::newStringRecord(100, "AcDbEntity");
    if (marker)
      builders::insertAfter(head, marker);
    else
      tail.ok = false;
  }
  if (!tail.ok) {
    freeResbufA(head, false);
    freeResbufA(xdata, false);
    return QueueResult::Failed;
  }
  dropConversion();
  pending_ = head;
  pendingLast_ = tail.last;
  pendingCount_ = count;
  pendingXData_ = xdata;
  return QueueResult::Queued;
}

QueueResult dxfBuilder::addVertex(const resbuf_16* vertex) {
  const resbuf_16* point = builders::findCode(vertex, 10);
  if (!point) return QueueResult::Refused;
  const resbuf_16* bulge = builders::findCode(vertex, 42);
  resbuf_16* p = builders::newPointRecord(10, point->resval.rpoint[0], point->resval.rpoint[1], 0);
  resbuf_16* b = bulge && bulge->resval.rreal != 0 ? builders::newRealRecord(42, bulge->resval.rreal)
                                                   : nullptr;
  if (!p || (bulge && bulge->resval.rreal != 0 && !b)) {
    freeResbufA(p, false);
    freeResbufA(b, false);
    return QueueResult::Failed;
  }
  p->rbnext = b;
  pendingLast_->rbnext = p;
  pendingLast_ = b ? b : p;
  return QueueResult::Queued;
}

resbuf_16* dxfBuilder::takeConversion() {
  int vertices = 0;
  for (const resbuf_16* rb = pending_; rb; rb = rb->rbnext) vertices += rb->restype == 10;
  pendingCount_->resval.rlong = vertices;
  pendingLast_->rbnext = pendingXData_;
  resbuf_16* polyline = pending_;
  pending_ = pendingLast_ = pendingCount_ = pendingXData_ = nullptr;
  return polyline;
}

void dxfBuilder::dropConversion() {
  freeResbufA(pending_, false);
  freeResbufA(pendingXData_, false);
  pending_ = pendingLast_ = pendingCount_ = pendingXData_ = nullptr;
}
