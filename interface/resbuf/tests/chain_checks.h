// Helpers of the chain tests: codes of a chain and value comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "resbuf/group_codes.h"
#include "resbuf/resbuf16.h"
#include "text/text_conversion.h"

// The code page 1250 form of a text (Czech literals in the sources are UTF-8).
inline std::string cp1250(const char16_t* text) {
  char* narrow = wideToNarrowDup(text);
  std::string out(narrow);
  std::free(narrow);
  return out;
}

inline std::vector<int> codesOf(const resbuf_16* rb) {
  std::vector<int> codes;
  for (; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  return codes;
}

inline const resbuf_16* recordAt(const resbuf_16* rb, int index) {
  while (rb && index-- > 0) rb = rb->rbnext;
  return rb;
}
inline resbuf_16* recordAt(resbuf_16* rb, int index) {
  while (rb && index-- > 0) rb = rb->rbnext;
  return rb;
}

// Two narrow chains hold the same values, with object-id groups as entity
// names (keepIds) or as text; their heap strings and chunks are distinct.
inline void expectSameValues(const resbuf_16* a, const resbuf_16* b, bool keepIds) {
  ASSERT_EQ(codesOf(a), codesOf(b));
  for (; a; a = a->rbnext, b = b->rbnext) {
    SCOPED_TRACE(a->restype);
    std::uint32_t word = util_groupCodeType(a->restype);
    int cls = (word >> 8) & 0xFF;
    if (cls == kClassString && !(keepIds && (word & kGroupObjectId))) {
      EXPECT_STREQ(a->resval.rstring, b->resval.rstring);
      EXPECT_NE(a->resval.rstring, b->resval.rstring);
    } else if (cls == kClassBinary) {
      ASSERT_EQ(a->resval.rbinary.clen, b->resval.rbinary.clen);
      EXPECT_NE(a->resval.rbinary.buf, b->resval.rbinary.buf);
      EXPECT_EQ(0, std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf,
                               a->resval.rbinary.clen));
    } else if (cls == kClassPoint) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(a->resval.rpoint[i], b->resval.rpoint[i]);
    } else if (cls == kClassReal || cls == kClassInt64) {
      EXPECT_EQ(a->resval.mnInt64, b->resval.mnInt64);
    } else if (cls == kClassInt32) {
      EXPECT_EQ(a->resval.rlong, b->resval.rlong);
    } else if (cls == kClassInt16 || cls == kClassInt16Weight || cls == kClassFlag16) {
      EXPECT_EQ(a->resval.rint, b->resval.rint);
    } else {
      EXPECT_EQ(a->resval.rlname[0], b->resval.rlname[0]);
      EXPECT_EQ(a->resval.rlname[1], b->resval.rlname[1]);
    }
  }
}
