#include "shared/rb/rb_chain.h"

resbuf_16* rbCopy(const resbuf_16* chain, bool keepIds, bool firstOnly) {
  return copyResbufA(chain, keepIds, firstOnly);
}

int rbFree(resbuf_16* chain, bool keepIds) { return freeResbufA(chain, keepIds); }

resbuf_16* rbFind(resbuf_16* chain, int code) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == code) return chain;
  return nullptr;
}

const resbuf_16* rbFind(const resbuf_16* chain, int code) {
  return rbFind(const_cast<resbuf_16*>(chain), code);
}

resbuf_16* rbTail(resbuf_16* chain) {
  if (!chain) return nullptr;
  while (chain->rbnext) chain = chain->rbnext;
  return chain;
}

resbuf_16** rbTail(resbuf_16** slot) {
  while (*slot) slot = &(*slot)->rbnext;
  return slot;
}

void rbInsertChain(resbuf_16* entry, resbuf_16* chain) {
  if (!entry || !chain) return;
  resbuf_16* last = rbTail(chain);
  last->rbnext = entry->rbnext;
  entry->rbnext = chain;
}

resbuf_16* rbRemoveCode(resbuf_16* chain, int code) {
  resbuf_16** link = &chain;
  while (*link) {
    resbuf_16* rb = *link;
    if (rb->restype == code) {
      *link = rb->rbnext;
      rb->rbnext = nullptr;
      rbFree(rb);
    } else {
      link = &rb->rbnext;
    }
  }
  return chain;
}

const double* rbPoint2d(const GcGePoint2d& point) {
  constexpr int kRing = 16;
  thread_local double ring[kRing][3];
  thread_local int next = 0;
  double* slot = ring[next];
  next = (next + 1) % kRing;
  slot[0] = point.x;
  slot[1] = point.y;
  slot[2] = 0.0;
  return slot;
}

namespace {

// Code page 1250, the module's code page, is a single-byte code page.
bool isLeadByte(unsigned char) { return false; }

}  // namespace

unsigned int mbNextChar(const char* text) {
  auto first = static_cast<unsigned char>(text[0]);
  if (isLeadByte(first) && text[1] != '\0')
    return (static_cast<unsigned int>(first) << 8) + static_cast<unsigned char>(text[1]);
  return first;
}
