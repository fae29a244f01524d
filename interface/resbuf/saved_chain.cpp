#include "resbuf/saved_chain.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "resbuf/chain.h"
#include "resbuf/group_codes.h"

namespace {

class ByteSink {
public:
  ~ByteSink() { std::free(m_data); }
  bool put(const void* data, std::size_t size) {
    if (m_size + size > m_capacity) {
      std::size_t capacity = m_capacity ? m_capacity * 2 : 256;
      while (capacity < m_size + size) capacity *= 2;
      auto* grown = static_cast<unsigned char*>(std::realloc(m_data, capacity));
      if (!grown) return false;
      m_data = grown;
      m_capacity = capacity;
    }
    std::memcpy(m_data + m_size, data, size);
    m_size += size;
    return true;
  }
  template <class T>
  bool value(T v) {
    return put(&v, sizeof v);
  }
  unsigned char* take() { return std::exchange(m_data, nullptr); }
  std::size_t size() const { return m_size; }

private:
  unsigned char* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

bool saveEntry(ByteSink& out, const resbuf_16* rb) {
  int code = rb->restype;
  if (!out.value<short>(rb->restype)) return false;
  const resbuf_16_value& v = rb->resval;
  switch (groupCodeClass(code)) {
  case kClassString: {
    const char* text = v.rstring ? v.rstring : "";
    return out.put(text, std::strlen(text) + 1);
  }
  case kClassInt32: return out.value<std::int32_t>(v.rlong);
  case kClassInt16: return out.value<short>(v.rint);
  case kClassInt16Weight:
  case kClassFlag16: return out.value<signed char>(static_cast<signed char>(v.rint));
  case kClassBinary: {
    unsigned short length = v.rbinary.clen > 0 ? static_cast<unsigned short>(v.rbinary.clen) : 0;
    return out.value(length) && (length == 0 || out.put(v.rbinary.buf, length));
  }
  case kClassPoint: return out.put(v.rpoint, sizeof v.rpoint);
  case kClassReal:
  case kClassInt64: return out.put(&v.rreal, 8);
  default: return true;  // no value
  }
}

class ByteSource {
public:
  ByteSource(const unsigned char* pos, const unsigned char* end) : m_pos(pos), m_end(end) {}
  bool get(void* out, std::size_t size) {
    if (static_cast<std::size_t>(m_end - m_pos) < size) return false;
    std::memcpy(out, m_pos, size);
    m_pos += size;
    return true;
  }
  template <class T>
  bool value(T& v) {
    return get(&v, sizeof v);
  }
  // The length of a NUL-terminated text at the position, -1 without a NUL.
  long textLength() const {
    const void* nul = std::memchr(m_pos, 0, m_end - m_pos);
    return nul ? static_cast<const unsigned char*>(nul) - m_pos : -1;
  }
  const unsigned char* pos() const { return m_pos; }

private:
  const unsigned char* m_pos;
  const unsigned char* m_end;
};

// One value into rb; false when the bytes end first or memory runs out.
bool loadValue(ByteSource& in, resbuf_16* rb, bool& valueless) {
  int code = rb->restype;
  resbuf_16_value& v = rb->resval;
  switch (groupCodeClass(code)) {
  case kClassString: {
    long length = in.textLength();
    if (length < 0) return false;
    v.rstring = static_cast<char*>(std::malloc(length + 1));
    return v.rstring && in.get(v.rstring, length + 1);
  }
  case kClassInt32: return in.value(v.rlong);
  case kClassInt16: {
    short s;
    if (!in.value(s)) return false;
    v.rlong = s;
    return true;
  }
  case kClassInt16Weight:
  case kClassFlag16: {
    unsigned char byte;
    if (!in.value(byte)) return false;
    v.rlong = code == 370 && byte >= 250 ? byte - 256 : byte;
    return true;
  }
  case kClassBinary: {
    unsigned short length;
    if (!in.value(length)) return false;
    v.rbinary.clen = static_cast<short>(length);
    if (length == 0) return true;
    v.rbinary.buf = static_cast<char*>(std::malloc(length));
    return v.rbinary.buf && in.get(v.rbinary.buf, length);
  }
  case kClassPoint: return in.get(v.rpoint, sizeof v.rpoint);
  case kClassReal:
  case kClassInt64: return in.get(&v.rreal, 8);
  default:
    valueless = true;
    return true;
  }
}

}  // namespace

int saveChainA(const resbuf_16* chain, unsigned char** bytes, int* length) {
  *bytes = nullptr;
  *length = 0;
  ByteSink out;
  for (const resbuf_16* rb = chain; rb; rb = rb->rbnext) {
    std::uint32_t type = util_groupCodeType(rb->restype);
    if ((type & kGroupHandle) || groupCodeClass(rb->restype) == kClassEntityName) continue;
    if (!saveEntry(out, rb)) return -1;
  }
  if (!out.value<unsigned short>(kSavedChainEnd)) return -1;
  *length = static_cast<int>(out.size());
  *bytes = out.take();
  return *length;
}

int loadChainA(const unsigned char** pos, const unsigned char* end, resbuf_16** chain) {
  *chain = nullptr;
  ByteSource in(*pos, end);
  resbuf_16* headRb = nullptr;
  resbuf_16** link = &headRb;
  int valueless = 0;
  for (;;) {
    unsigned short code;
    if (!in.value(code)) break;
    if (code == kSavedChainEnd) {
      *chain = headRb;
      *pos = in.pos();
      return valueless;
    }
    resbuf_16* rb = newResbufA();
    if (!rb) break;
    rb->restype = static_cast<short>(code);
    *link = rb;
    link = &rb->rbnext;
    bool noValue = false;
    if (!loadValue(in, rb, noValue)) break;
    if (noValue) ++valueless;
  }
  freeResbufA(headRb, false);
  return -1;
}
