#include "resbuf/chain.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "resbuf/chain_walk.h"
#include "resbuf/group_codes.h"
#include "text/text_conversion.h"

using namespace vl::resbuf;

namespace {

bool endsList(int mode, short type) {
  return mode ? (type == 0 || type == RTNONE) : type == kBuildEndDxf;
}

// Reads the value of one group from the list into a new record. Null when
// the type cannot be built or the heap is exhausted; `omitted` tells a
// string left out on purpose.
resbuf_16* readGroup(short code, va_list& args, bool& omitted) {
  omitted = false;
  if (code == kXDataMarker) return newResbufA();
  if (code == RTLB || code == RTLE || code == RTDOTE) {
    resbuf_16* rb = newResbufA();
    if (rb) rb->resval.rint = -1;
    return rb;
  }
  switch (groupCodeClass(code)) {
  case kClassString: {
    const char* text = va_arg(args, const char*);
    if (text == kOmitString) {
      omitted = true;
      return nullptr;
    }
    resbuf_16* rb = newResbufA();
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
    resbuf_16* rb = newResbufA();
    if (rb && point)
      for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = point[i];
    return rb;
  }
  case kClassReal:
  case kClassInt64: {
    double value = va_arg(args, double);
    resbuf_16* rb = newResbufA();
    if (rb) rb->resval.rreal = value;
    return rb;
  }
  case kClassInt16:
  case kClassInt16Weight:
  case kClassFlag16: {
    int value = va_arg(args, int);
    resbuf_16* rb = newResbufA();
    if (rb) rb->resval.rlong = static_cast<short>(value);
    return rb;
  }
  case kClassInt32: {
    int value = va_arg(args, int);
    resbuf_16* rb = newResbufA();
    if (rb) rb->resval.rlong = value;
    return rb;
  }
  case kClassEntityName: {
    const std::int32_t* name = va_arg(args, const std::int32_t*);
    resbuf_16* rb = newResbufA();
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

}  // namespace

resbuf_16* newResbufA() { return static_cast<resbuf_16*>(std::calloc(1, sizeof(resbuf_16))); }

// A chain spliced in with -8 stands behind a marker record of our own until
// the list is complete, so that a list that fails can give it back intact.
namespace {

struct Splice {
  resbuf_16* first;
  resbuf_16* last;
};
static_assert(sizeof(Splice) <= sizeof(resbuf_16_value));

Splice spliceOf(const resbuf_16* marker) {
  Splice splice;
  std::memcpy(&splice, &marker->resval, sizeof splice);
  return splice;
}

// Removes the markers. With `keep`, the spliced chains join the list;
// otherwise the list's own records are released and each spliced chain is
// cut loose again as its caller gave it. Returns the list's first record.
resbuf_16* finishList(resbuf_16* head, bool keep) {
  resbuf_16* result = nullptr;
  resbuf_16** link = &result;
  resbuf_16* rb = head;
  while (rb) {
    if (rb->restype != kBuildSplice) {
      resbuf_16* next = rb->rbnext;
      if (keep) {
        *link = rb;
        link = &rb->rbnext;
      } else {
        rb->rbnext = nullptr;
        freeResbufA(rb, false);
      }
      rb = next;
      continue;
    }
    Splice splice = spliceOf(rb);
    resbuf_16* next = splice.last ? splice.last->rbnext : rb->rbnext;
    if (splice.first) {
      if (keep) {
        *link = splice.first;
        link = &splice.last->rbnext;
      } else {
        splice.last->rbnext = nullptr;
      }
    }
    std::free(rb);
    rb = next;
  }
  *link = nullptr;
  return keep ? result : nullptr;
}

}  // namespace

resbuf_16* buildResbufA(int mode, ...) {
  va_list args;
  va_start(args, mode);
  resbuf_16* list = buildResbufAV(mode, args);
  va_end(args);
  return list;
}

namespace {

resbuf_16* buildList(int mode, va_list& args) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  bool spliced = false;
  for (;;) {
    short type = static_cast<short>(va_arg(args, int));
    if (endsList(mode, type)) break;
    if (type == kBuildSplice) {
      Splice splice{va_arg(args, resbuf_16*), nullptr};
      resbuf_16* marker = newResbufA();
      if (!marker) return finishList(head, false);
      for (splice.last = splice.first; splice.last && splice.last->rbnext;)
        splice.last = splice.last->rbnext;
      marker->restype = kBuildSplice;
      marker->rbnext = splice.first;
      std::memcpy(&marker->resval, &splice, sizeof splice);
      *tail = marker;
      tail = splice.last ? &splice.last->rbnext : &marker->rbnext;
      spliced = true;
      continue;
    }
    short code = mode && type == RTDXF0 ? 0 : type;
    bool omitted = false;
    resbuf_16* rb = readGroup(code, args, omitted);
    if (omitted) continue;
    if (!rb) return finishList(head, false);
    rb->restype = code;
    *tail = rb;
    tail = &rb->rbnext;
  }
  return spliced ? finishList(head, true) : head;
}

}  // namespace

resbuf_16* buildResbufAV(int mode, va_list given) {
  va_list args;
  va_copy(args, given);
  resbuf_16* list = buildList(mode, args);
  va_end(args);
  return list;
}

int freeResbufA(resbuf_16* chain, bool keepIds) {
  releaseChain(chain, keepIds);
  return RTNORM;
}

resbuf_16* copyResbufA(const resbuf_16* chain, bool keepIds, bool firstOnly) {
  return copyChain(chain, keepIds, firstOnly,
                   [](const void* text) -> void* { return dupStringA(static_cast<const char*>(text)); });
}

resbuf_16* lastResbuf(resbuf_16** holder) {
  if (!*holder) return reinterpret_cast<resbuf_16*>(holder);
  resbuf_16* rb = *holder;
  while (rb->rbnext) rb = rb->rbnext;
  return rb;
}
