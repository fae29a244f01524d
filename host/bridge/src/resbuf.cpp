// Result buffer chains: building, copying and releasing.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "gcdb/gds.h"
#include "group_kinds.h"
#include "rb_util.h"

using vl::db::ValueKind;
using vl::db::groupKind;

namespace vl::rb {

GcChar* dupString(const GcChar* s) {
  std::size_t n = 0;
  if (s)
    while (s[n]) ++n;
  auto* copy = static_cast<GcChar*>(std::malloc((n + 1) * sizeof(GcChar)));
  if (n) std::memcpy(copy, s, n * sizeof(GcChar));
  copy[n] = 0;
  return copy;
}

GcChar* dupString(std::u16string_view s) {
  auto* copy = static_cast<GcChar*>(std::malloc((s.size() + 1) * sizeof(GcChar)));
  if (!s.empty()) std::memcpy(copy, s.data(), s.size() * sizeof(GcChar));
  copy[s.size()] = 0;
  return copy;
}

ValueKind kindOfType(int type) {
  if (type == -3 || type == RTLB || type == RTLE || type == RTDOTE || type == RTNIL ||
      type == RTT || type == RTVOID || type == RTNONE)
    return ValueKind::None;
  return groupKind(type);
}

bool holdsString(int type) {
  ValueKind k = kindOfType(type);
  return k == ValueKind::String || k == ValueKind::Handle;
}

void releaseValue(gds_resbuf* rb) {
  switch (kindOfType(rb->restype)) {
  case ValueKind::String:
  case ValueKind::Handle:
    std::free(rb->resval.rstring);
    rb->resval.rstring = nullptr;
    break;
  case ValueKind::Binary:
    std::free(rb->resval.rbinary.buf);
    rb->resval.rbinary.buf = nullptr;
    rb->resval.rbinary.clen = 0;
    break;
  default:
    break;
  }
}

gds_resbuf* newRecord(int type) {
  auto* rb = static_cast<gds_resbuf*>(std::calloc(1, sizeof(gds_resbuf)));
  rb->restype = static_cast<short>(type);
  return rb;
}

gds_resbuf* append(gds_resbuf**& tail, int type) {
  gds_resbuf* rb = newRecord(type);
  *tail = rb;
  tail = &rb->rbnext;
  return rb;
}

}  // namespace vl::rb

using namespace vl::rb;

gds_resbuf* gcutNewRb(int type) { return newRecord(type); }

int gcutRelRb(gds_resbuf* chain) {
  while (chain) {
    gds_resbuf* next = chain->rbnext;
    releaseValue(chain);
    std::free(chain);
    chain = next;
  }
  return RTNORM;
}

void* gcutNewBuffer(std::size_t size) { return std::malloc(size ? size : 1); }

gds_resbuf* gcutBuildList(int type, ...) {
  gds_resbuf* head = nullptr;
  gds_resbuf** tail = &head;
  va_list args;
  va_start(args, type);
  while (type != 0) {
    int code = type == RTDXF0 ? 0 : type;
    ValueKind kind = kindOfType(type);
    if (kind == ValueKind::None && type != -3 && type != RTLB && type != RTLE &&
        type != RTDOTE && type != RTNIL && type != RTT && type != RTVOID && type != RTNONE) {
      gcutRelRb(head);
      head = nullptr;
      break;
    }
    gds_resbuf* rb = append(tail, code);
    switch (kind) {
    case ValueKind::Real:
      rb->resval.rreal = va_arg(args, double);
      break;
    case ValueKind::Point: {
      const double* p = va_arg(args, const double*);
      if (p) {
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = p[2];
      }
      break;
    }
    case ValueKind::Int16:
    case ValueKind::Bool:
      rb->resval.rint = static_cast<short>(va_arg(args, int));
      break;
    case ValueKind::Int32:
      rb->resval.rlong = static_cast<std::int32_t>(va_arg(args, int));
      break;
    case ValueKind::Int64:
      rb->resval.mnInt64 = va_arg(args, std::int64_t);
      break;
    case ValueKind::String:
    case ValueKind::Handle:
      rb->resval.rstring = dupString(va_arg(args, const GcChar*));
      break;
    case ValueKind::Name:
    case ValueKind::Id: {
      const std::int32_t* name = va_arg(args, const std::int32_t*);
      if (name) {
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
      }
      break;
    }
    case ValueKind::Binary: {
      const gds_binary* chunk = va_arg(args, const gds_binary*);
      if (chunk && chunk->clen > 0 && chunk->buf) {
        rb->resval.rbinary.clen = chunk->clen;
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(chunk->clen));
        std::memcpy(rb->resval.rbinary.buf, chunk->buf, chunk->clen);
      }
      break;
    }
    case ValueKind::None:
      break;
    }
    type = va_arg(args, int);
  }
  va_end(args);
  return head;
}

gds_resbuf* gcutCopyRb(const gds_resbuf* chain) {
  gds_resbuf* head = nullptr;
  gds_resbuf** tail = &head;
  for (; chain; chain = chain->rbnext) {
    gds_resbuf* rb = append(tail, chain->restype);
    rb->resval = chain->resval;
    switch (kindOfType(chain->restype)) {
    case ValueKind::String:
    case ValueKind::Handle:
      rb->resval.rstring = dupString(chain->resval.rstring);
      break;
    case ValueKind::Binary:
      if (chain->resval.rbinary.clen > 0 && chain->resval.rbinary.buf) {
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(chain->resval.rbinary.clen));
        std::memcpy(rb->resval.rbinary.buf, chain->resval.rbinary.buf,
                    chain->resval.rbinary.clen);
      } else {
        rb->resval.rbinary.buf = nullptr;
        rb->resval.rbinary.clen = 0;
      }
      break;
    default:
      break;
    }
  }
  return head;
}
