// The narrow result-buffer chain of the module interface.
//
// A chain is a singly linked list of typed values whose strings are code
// page 1250 text. The record has exactly the layout of the bridge's
// gds_resbuf, so a chain becomes a host chain by swapping its string
// pointers for UTF-16 ones. Records, strings and chunks come from malloc and
// are owned by the chain; either plug-in may release what the other made.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gcdb/gds.h"

struct resbuf_16_binary {
  short clen;
  char* buf;
};

union resbuf_16_value {
  double rreal;
  double rpoint[3];
  short rint;
  char* rstring;
  std::int32_t rlname[2];
  std::int32_t rlong;
  std::int64_t mnInt64;
  resbuf_16_binary rbinary;
  unsigned char ihandle[8];
};

struct resbuf_16 {
  resbuf_16* rbnext;
  short restype;
  resbuf_16_value resval;
};

static_assert(sizeof(resbuf_16) == sizeof(gds_resbuf));
static_assert(alignof(resbuf_16) == alignof(gds_resbuf));
static_assert(alignof(resbuf_16_value) == alignof(double));
static_assert(offsetof(resbuf_16, rbnext) == offsetof(gds_resbuf, rbnext));
static_assert(offsetof(resbuf_16, restype) == offsetof(gds_resbuf, restype));
static_assert(offsetof(resbuf_16, resval) == offsetof(gds_resbuf, resval));
static_assert(sizeof(resbuf_16_value) == sizeof(gds_u_val));
static_assert(offsetof(resbuf_16_binary, buf) == offsetof(gds_binary, buf));

// The same records seen as the other kind of chain.
inline gds_resbuf* asHostChain(resbuf_16* rb) { return reinterpret_cast<gds_resbuf*>(rb); }
inline const gds_resbuf* asHostChain(const resbuf_16* rb) {
  return reinterpret_cast<const gds_resbuf*>(rb);
}
inline resbuf_16* asNarrowChain(gds_resbuf* rb) { return reinterpret_cast<resbuf_16*>(rb); }
inline const resbuf_16* asNarrowChain(const gds_resbuf* rb) {
  return reinterpret_cast<const resbuf_16*>(rb);
}
