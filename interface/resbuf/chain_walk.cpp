#include "resbuf/chain_walk.h"

#include <cstdlib>
#include <cstring>

#include "resbuf/chain.h"
#include "resbuf/group_codes.h"
#include "text/text_conversion.h"

namespace vl::resbuf {

namespace {

// Copies one value; false when the heap is exhausted (the record then holds
// nothing that needs releasing).
bool copyValue(resbuf_16* to, const resbuf_16* from, bool keepIds, StringCopy copyString) {
  std::uint32_t word = util_groupCodeType(from->restype);
  int cls = (word >> 8) & 0xFF;
  if (cls == kClassString) {
    if (keepIds && (word & kGroupObjectId)) {
      to->resval.rlname[0] = from->resval.rlname[0];
      to->resval.rlname[1] = from->resval.rlname[1];
      return true;
    }
    to->resval.rstring = static_cast<char*>(copyString(from->resval.rstring));
    return to->resval.rstring != nullptr;
  }
  if (cls == kClassBinary) {
    short length = from->resval.rbinary.clen;
    to->resval.rbinary.clen = length;
    if (!from->resval.rbinary.buf) return true;
    std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
    to->resval.rbinary.buf = static_cast<char*>(dupBytes(from->resval.rbinary.buf, size));
    return to->resval.rbinary.buf != nullptr;
  }
  std::size_t size = word & kGroupSizeMask;
  if (cls == kClassPoint) size *= 3;
  std::memcpy(&to->resval, &from->resval, size);
  return true;
}

}  // namespace

resbuf_16* copyChain(const resbuf_16* chain, bool keepIds, bool firstOnly,
                     StringCopy copyString) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  for (const resbuf_16* from = chain; from; from = from->rbnext) {
    if (groupCodeClass(from->restype) == kClassNone) break;
    resbuf_16* rb = newResbufA();
    if (!rb) {
      releaseChain(head, keepIds);
      return nullptr;
    }
    rb->restype = from->restype;
    *tail = rb;
    tail = &rb->rbnext;
    if (!copyValue(rb, from, keepIds, copyString)) {
      releaseChain(head, keepIds);
      return nullptr;
    }
    if (firstOnly) break;
  }
  return head;
}

void releaseChain(resbuf_16* chain, bool keepIds) {
  while (chain) {
    resbuf_16* next = chain->rbnext;
    std::uint32_t word = util_groupCodeType(chain->restype);
    int cls = (word >> 8) & 0xFF;
    if (cls == kClassString && !(keepIds && (word & kGroupObjectId)))
      std::free(chain->resval.rstring);
    else if (cls == kClassBinary)
      std::free(chain->resval.rbinary.buf);
    std::free(chain);
    chain = next;
  }
}

bool convertsInPlace(int code) {
  std::uint32_t word = util_groupCodeType(code);
  return ((word >> 8) & 0xFF) == kClassString && !(word & kGroupObjectId);
}

bool replaceStrings(resbuf_16* chain, StringCopy copyString) {
  std::size_t count = 0;
  for (resbuf_16* rb = chain; rb; rb = rb->rbnext)
    if (convertsInPlace(rb->restype)) ++count;
  if (count == 0) return true;

  // Make every new string first, so that a failure leaves the chain whole.
  auto** made = static_cast<void**>(std::calloc(count, sizeof(void*)));
  if (!made) return false;
  std::size_t n = 0;
  for (resbuf_16* rb = chain; rb; rb = rb->rbnext) {
    if (!convertsInPlace(rb->restype)) continue;
    made[n] = copyString(rb->resval.rstring);
    if (!made[n]) {
      for (std::size_t i = 0; i < n; ++i) std::free(made[i]);
      std::free(made);
      return false;
    }
    ++n;
  }
  n = 0;
  for (resbuf_16* rb = chain; rb; rb = rb->rbnext) {
    if (!convertsInPlace(rb->restype)) continue;
    std::free(rb->resval.rstring);
    rb->resval.rstring = static_cast<char*>(made[n++]);
  }
  std::free(made);
  return true;
}

}  // namespace vl::resbuf
