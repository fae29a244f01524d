#include "services/builders/selection_buffer.h"

#include "resbuf/chain.h"
#include "services/builders/list_records.h"

namespace {

// Bulges closer to 0 than single precision tells apart (2^-23).
constexpr double kZeroBulge = 1.1920928955078125e-7;

void removeZeroBulges(resbuf_16* list) {
  for (resbuf_16* rb = list; rb && rb->rbnext;) {
    resbuf_16* next = rb->rbnext;
    if (next->restype == 42 && next->resval.rreal > -kZeroBulge &&
        next->resval.rreal < kZeroBulge) {
      rb->rbnext = next->rbnext;
      next->rbnext = nullptr;
      freeResbufA(next, false);
    } else {
      rb = next;
    }
  }
}

void removeFirstMarker(resbuf_16* list) {
  for (resbuf_16* rb = list; rb && rb->rbnext; rb = rb->rbnext) {
    resbuf_16* next = rb->rbnext;
    if (next->restype == -3) {
      rb->rbnext = next->rbnext;
      next->rbnext = nullptr;
      freeResbufA(next, false);
      return;
    }
  }
}

}  // namespace

selectionBuffer::~selectionBuffer() { clear(); }

bool selectionBuffer::addList(ListKind kind, resbuf_16* list) {
  resbuf_16* head = builders::findCode(list, -1);
  if (!head) {
    head = newResbufA();
    if (!head) {
      freeResbufA(list, false);
      return false;
    }
    head->restype = -1;
    head->rbnext = list;
  } else if (head != list) {
    resbuf_16* before = list;
    while (before->rbnext != head) before = before->rbnext;
    before->rbnext = nullptr;
    freeResbufA(list, false);
  }
  removeFirstMarker(head);
  if (builders::isType(head, "LWPOLYLINE")) removeZeroBulges(head);
  append(kind, head);
  return true;
}

resbuf_16* selectionBuffer::next(ListKind kind, bool first) {
  std::vector<resbuf_16*>& all = lists(kind);
  std::size_t& at = cursor(kind);
  if (first || at > all.size()) at = 0;
  resbuf_16* list = at < all.size() ? all[at] : nullptr;
  ++at;
  return list;
}

void selectionBuffer::clear() {
  for (resbuf_16* list : entities_) freeResbufA(list, false);
  for (resbuf_16* list : blocks_) freeResbufA(list, false);
  entities_.clear();
  blocks_.clear();
  entityCursor_ = 0;
  blockCursor_ = 0;
}
