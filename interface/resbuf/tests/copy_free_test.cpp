// Copying and releasing chains, and the last record of a chain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chain_checks.h"
#include "platform/cp1250_literal.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "text/text_conversion.h"

using namespace vl::literals;

namespace {

double point[3] = {1.5, -2.5, 3.5};

TEST(CopyResbuf, StopsAtTheFirstClasslessCode) {
  resbuf_16* rb = buildResbufA(0, 0, "LINE", 10, point, -9);
  resbuf_16* after = buildResbufA(0, 8, "lost", -9);
  recordAt(rb, 1)->rbnext = newResbufA();
  recordAt(rb, 2)->restype = 6000;
  recordAt(rb, 2)->rbnext = after;

  resbuf_16* copy = copyResbufA(rb, false, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(codesOf(copy), (std::vector<int>{0, 10}));
  EXPECT_STREQ(copy->resval.rstring, "LINE");
  EXPECT_NE(copy->resval.rstring, rb->resval.rstring);
  EXPECT_EQ(recordAt(copy, 1)->resval.rpoint[2], 3.5);

  // A chain starting at such a code copies to nothing.
  EXPECT_EQ(copyResbufA(recordAt(rb, 2), false, false), nullptr);
  EXPECT_EQ(copyResbufA(nullptr, true, false), nullptr);
  freeResbufA(copy, false);
  freeResbufA(rb, false);
}

TEST(CopyResbuf, FirstOnlyAndEveryKindOfValue) {
  std::int32_t name[2] = {7, 9};
  resbuf_16* rb = buildResbufA(1, RTDXF0, "POINT", 5, "1A", 70, -5, 90, 70000, 40, 0.25, 160,
                               8.0, 10, point, -1, name, 89, point, 1000, "Kůň"_cp1250, 0);
  resbuf_16* chunk = newResbufA();
  chunk->restype = 310;
  chunk->resval.rbinary.clen = 4;
  chunk->resval.rbinary.buf = static_cast<char*>(dupBytes("\x01\x00\xff\x7f", 4));
  lastResbuf(&rb)->rbnext = chunk;

  resbuf_16* copy = copyResbufA(rb, false, false);
  expectSameValues(rb, copy, false);
  freeResbufA(copy, false);

  resbuf_16* first = copyResbufA(rb, false, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(codesOf(first), (std::vector<int>{0}));
  freeResbufA(first, false);
  freeResbufA(rb, false);
}

// A chain whose object-id groups hold entity names, as the host gives them.
resbuf_16* chainWithIdNames() {
  std::int32_t self[2] = {0x11, 1};
  resbuf_16* rb = buildResbufA(0, -1, self, 0, "LINE", -9);
  for (int code : {330, 360, 390}) {
    resbuf_16* id = newResbufA();
    id->restype = static_cast<short>(code);
    id->resval.rlname[0] = code;  // not a pointer: freeing it would fail
    id->resval.rlname[1] = 3;
    lastResbuf(&rb)->rbnext = id;
  }
  return rb;
}

TEST(FreeResbuf, KeepIdsLeavesEntityNamesAlone) {
  resbuf_16* rb = chainWithIdNames();
  resbuf_16* copy = copyResbufA(rb, true, false);
  expectSameValues(rb, copy, true);
  EXPECT_EQ(freeResbufA(copy, true), RTNORM);
  EXPECT_EQ(freeResbufA(rb, true), RTNORM);
  EXPECT_EQ(freeResbufA(static_cast<resbuf_16*>(nullptr), false), RTNORM);
}

TEST(FreeResbuf, WithoutKeepIdsObjectIdGroupsAreStrings) {
  // As buildResbufA makes them: every string-class group holds a string.
  resbuf_16* rb = buildResbufA(0, 0, "LINE", 330, "1F-2", 390, "A-0", -9);
  resbuf_16* copy = copyResbufA(rb, false, false);
  expectSameValues(rb, copy, false);
  freeResbufA(copy, false);
  freeResbufA(rb, false);
}

TEST(LastResbuf, LastRecordOrTheHolder) {
  resbuf_16* head = nullptr;
  EXPECT_EQ(lastResbuf(&head), reinterpret_cast<resbuf_16*>(&head));
  lastResbuf(&head)->rbnext = buildResbufA(0, 8, "a", -9);
  lastResbuf(&head)->rbnext = buildResbufA(0, 62, 5, -9);
  EXPECT_EQ(codesOf(head), (std::vector<int>{8, 62}));
  EXPECT_EQ(lastResbuf(&head), head->rbnext);
  freeResbufA(head, false);
}

TEST(WidenChainStrings, CutFlagLimitsConvertedStringsTo255) {
  std::string text(300, 'x');
  for (bool cut : {true, false}) {
    SCOPED_TRACE(cut);
    resbuf_16* rb = buildResbufA(0, 1, text.c_str(), 5, "ABC", -9);
    gds_resbuf* wide = widenChainStrings(rb, cut);
    ASSERT_EQ(wide, asHostChain(rb));
    EXPECT_EQ(std::u16string(wide->resval.rstring).size(), cut ? 255u : 300u);
    EXPECT_EQ(std::u16string(wide->rbnext->resval.rstring), u"ABC");  // handles too
    freeResbufA(wide, true);
  }
}

}  // namespace
