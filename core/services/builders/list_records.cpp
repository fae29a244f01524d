#include "services/builders/list_records.h"

#include <cstdlib>
#include <cstring>

#include "resbuf/chain.h"
#include "text/text_conversion.h"

namespace builders {

resbuf_16* findCode(resbuf_16* rb, int code) {
  while (rb && rb->restype != code) rb = rb->rbnext;
  return rb;
}

const resbuf_16* findCode(const resbuf_16* rb, int code) {
  while (rb && rb->restype != code) rb = rb->rbnext;
  return rb;
}

const char* entityType(const resbuf_16* list) {
  const resbuf_16* rb = findCode(list, 0);
  return rb ? rb->resval.rstring : nullptr;
}

bool equalsNoCase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'a' && ca <= 'z') ca -= 32;
    if (cb >= 'a' && cb <= 'z') cb -= 32;
    if (ca != cb) return false;
  }
  return *a == *b;
}

static resbuf_16* newRecord(short code) {
  resbuf_16* rb = newResbufA();
  if (rb) rb->restype = code;
  return rb;
}

resbuf_16* newStringRecord(short code, const char* text) {
  char* copy = dupStringA(text);
  if (!copy) return nullptr;
  resbuf_16* rb = newRecord(code);
  if (!rb) {
    std::free(copy);
    return nullptr;
  }
  rb->resval.rstring = copy;
  return rb;
}

resbuf_16* newRealRecord(short code, double value) {
  resbuf_16* rb = newRecord(code);
  if (rb) rb->resval.rreal = value;
  return rb;
}

resbuf_16* newShortRecord(short code, short value) {
  resbuf_16* rb = newRecord(code);
  if (rb) rb->resval.rint = value;
  return rb;
}

resbuf_16* newLongRecord(short code, int value) {
  resbuf_16* rb = newRecord(code);
  if (rb) rb->resval.rlong = value;
  return rb;
}

resbuf_16* newPointRecord(short code, double x, double y, double z) {
  resbuf_16* rb = newRecord(code);
  if (rb) {
    rb->resval.rpoint[0] = x;
    rb->resval.rpoint[1] = y;
    rb->resval.rpoint[2] = z;
  }
  return rb;
}

bool setRecordText(resbuf_16* rb, const char* text) {
  char* copy = dupStringA(text);
  if (!copy) return false;
  std::free(rb->resval.rstring);
  rb->resval.rstring = copy;
  return true;
}

void copyBounded(char* out, int size, const char* text) {
  if (!out || size < 1) return;
  std::size_t n = text ? std::strlen(text) : 0;
  if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
  if (n) std::memcpy(out, text, n);
  out[n] = 0;
}

}  // namespace builders
