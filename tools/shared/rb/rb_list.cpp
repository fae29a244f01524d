#include <cstdarg>
#include <cstdlib>
#include <vector>

#include "shared/rb/rb_chain.h"
#include "text/text_conversion.h"

namespace {

// One step of the list: a record of its own or a spliced chain.
struct Piece {
  resbuf_16* first;
  resbuf_16* last;
  bool own;
};

// The record of one group with its value read from the list; null when the
// code cannot be built or the heap is exhausted.
resbuf_16* readGroup(int code, va_list& args) {
  if (code == kXDataMarker) return newResbufA();
  resbuf_16* rb = nullptr;
  switch (groupCodeClass(code)) {
  case kClassString: {
    const char* text = va_arg(args, const char*);
    rb = newResbufA();
    if (!rb) return nullptr;
    rb->resval.rstring = dupStringA(text);
    if (!rb->resval.rstring) {
      std::free(rb);
      return nullptr;
    }
    return rb;
  }
  case kClassPoint: {
    const double* point = va_arg(args, const double*);
    rb = newResbufA();
    if (rb && point)
      for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = point[i];
    return rb;
  }
  case kClassReal:
  case kClassInt64: {
    double value = va_arg(args, double);
    rb = newResbufA();
    if (rb) rb->resval.rreal = value;
    return rb;
  }
  case kClassInt16:
  case kClassInt16Weight:
  case kClassFlag16: {
    int value = va_arg(args, int);
    rb = newResbufA();
    if (rb) rb->resval.rlong = static_cast<short>(value);
    return rb;
  }
  case kClassInt32: {
    int value = va_arg(args, int);
    rb = newResbufA();
    if (rb) rb->resval.rlong = value;
    return rb;
  }
  case kClassEntityName: {
    const std::int32_t* name = va_arg(args, const std::int32_t*);
    rb = newResbufA();
    if (rb && name) {
      rb->resval.rlname[0] = name[0];
      rb->resval.rlname[1] = name[1];
    }
    return rb;
  }
  default:  // binary chunks and codes without a class
    return nullptr;
  }
}

// Gives every spliced chain back as it was and frees the list's own records.
void dropPieces(std::vector<Piece>& pieces) {
  for (Piece& p : pieces) {
    if (p.own) {
      p.first->rbnext = nullptr;
      rbFree(p.first);
    } else {
      p.last->rbnext = nullptr;
    }
  }
}

}  // namespace

resbuf_16* rbList(rbPtr* holder, ...) {
  std::vector<Piece> pieces;
  va_list args;
  va_start(args, holder);
  bool failed = false;
  for (;;) {
    int code = static_cast<short>(va_arg(args, int));
    if (code == kRbEnd) break;
    if (code == kRbSplice) {
      resbuf_16* chain = va_arg(args, resbuf_16*);
      if (chain) pieces.push_back({chain, rbTail(chain), false});
      continue;
    }
    resbuf_16* rb = readGroup(code, args);
    if (!rb) {
      failed = true;
      break;
    }
    rb->restype = static_cast<short>(code);
    pieces.push_back({rb, rb, true});
  }
  va_end(args);
  resbuf_16* head = nullptr;
  if (failed) {
    dropPieces(pieces);
  } else {
    resbuf_16** link = &head;
    for (Piece& p : pieces) {
      *link = p.first;
      link = &p.last->rbnext;
    }
    *link = nullptr;
  }
  if (holder) holder->assign(head);
  return head;
}
