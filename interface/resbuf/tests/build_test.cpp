// Building chains from type and value lists, in ADS and DXF mode.
#include <gtest/gtest.h>

#include <cstring>

#include "chain_checks.h"
#include "platform/cp1250_literal.h"
#include "resbuf/chain.h"

using namespace vl::literals;

namespace {

double origin[3] = {0, 0, 0};
double corner[3] = {1, 1, 0};

constexpr int kAds = 1;
constexpr int kDxf = 0;

TEST(BuildResbuf, AdsModeLineWithEntityTypeAsDxf0) {
  resbuf_16* rb = buildResbufA(kAds, RTDXF0, "LINE", 8, "0", 10, origin, 11, corner, 0);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(codesOf(rb), (std::vector<int>{0, 8, 10, 11}));
  EXPECT_STREQ(rb->resval.rstring, "LINE");
  EXPECT_STREQ(recordAt(rb, 1)->resval.rstring, "0");
  EXPECT_EQ(recordAt(rb, 2)->resval.rpoint[0], 0.0);
  const resbuf_16* end = recordAt(rb, 3);
  EXPECT_EQ(end->resval.rpoint[0], 1.0);
  EXPECT_EQ(end->resval.rpoint[1], 1.0);
  EXPECT_EQ(end->resval.rpoint[2], 0.0);
  EXPECT_EQ(end->rbnext, nullptr);
  freeResbufA(rb, false);
}

TEST(BuildResbuf, GroupZeroIsDataInDxfModeAndEndsTheListInAdsMode) {
  resbuf_16* dxf = buildResbufA(kDxf, 0, "LINE", 62, 1, -9);
  ASSERT_NE(dxf, nullptr);
  EXPECT_EQ(codesOf(dxf), (std::vector<int>{0, 62}));
  EXPECT_EQ(recordAt(dxf, 1)->resval.rint, 1);
  freeResbufA(dxf, false);

  EXPECT_EQ(buildResbufA(kAds, 0, "LINE", 62, 1, -9), nullptr);
  // RTNONE ends an ADS list but is an unknown code (a point) in a DXF list.
  EXPECT_EQ(buildResbufA(kAds, RTNONE), nullptr);
  resbuf_16* unknown = buildResbufA(kDxf, 5000, corner, -9);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->restype, 5000);
  EXPECT_EQ(unknown->resval.rpoint[1], 1.0);
  freeResbufA(unknown, false);
}

TEST(BuildResbuf, StringMinusOneLeavesTheGroupOut) {
  struct {
    int mode;
    resbuf_16* (*build)();
  } cases[] = {
      {kAds, [] { return buildResbufA(kAds, RTDXF0, "TEXT", 8, kOmitString, 1, "Žluťoučký"_cp1250, 0); }},
      {kDxf, [] { return buildResbufA(kDxf, 0, "TEXT", 8, kOmitString, 1, "Žluťoučký"_cp1250, -9); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    resbuf_16* rb = c.build();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(codesOf(rb), (std::vector<int>{0, 1}));
    EXPECT_STREQ(recordAt(rb, 1)->resval.rstring, "Žluťoučký"_cp1250);
    freeResbufA(rb, false);
  }
  // Only -1 omits: a null string is an empty one.
  resbuf_16* empty = buildResbufA(kDxf, 1, static_cast<const char*>(nullptr), -9);
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty->resval.rstring, "");
  freeResbufA(empty, false);
}

TEST(BuildResbuf, MinusEightSplicesAnExistingChain) {
  resbuf_16* existing = buildResbufA(kDxf, 8, "A", 62, 3, 40, 2.5, -9);
  ASSERT_EQ(codesOf(existing), (std::vector<int>{8, 62, 40}));
  const resbuf_16* third = recordAt(existing, 2);

  resbuf_16* rb = buildResbufA(kAds, RTDXF0, "CIRCLE", -8, existing, 10, origin, -8,
                               static_cast<resbuf_16*>(nullptr), -8, buildResbufA(kDxf, 1, "t", -9),
                               0);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(codesOf(rb), (std::vector<int>{0, 8, 62, 40, 10, 1}));
  EXPECT_EQ(rb->rbnext, existing);
  ASSERT_NE(third->rbnext, nullptr);
  EXPECT_EQ(third->rbnext->restype, 10);
  freeResbufA(rb, false);  // releases the spliced records once, with the rest
}

TEST(BuildResbuf, ChunksAndClasslessCodesAreRefusedWithoutLeaking) {
  gds_binary chunk{3, const_cast<char*>("abc")};
  struct {
    const char* what;
    resbuf_16* (*build)(gds_binary*);
  } cases[] = {
      {"310", [](gds_binary* b) { return buildResbufA(kDxf, 0, "LINE", 8, "x", 310, b, -9); }},
      {"1004", [](gds_binary* b) { return buildResbufA(kAds, RTDXF0, "LINE", -3, 1001, "APP", 1004, b, 0); }},
      {"-6", [](gds_binary*) { return buildResbufA(kAds, RTDXF0, "LINE", 8, "x", -6, 1, 0); }},
      {"5024", [](gds_binary*) { return buildResbufA(kAds, RTDXF0, "LINE", 5024, 1, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.build(&chunk), nullptr);
  }
}

// A refused list has not taken the chain it was to splice: the caller still
// owns it, whole, and releases it once.
TEST(BuildResbuf, RefusedListGivesSplicedChainBack) {
  gds_binary chunk{3, const_cast<char*>("abc")};
  resbuf_16* first = buildResbufA(kDxf, 8, "y", 1, "z", -9);
  resbuf_16* second = buildResbufA(kDxf, 62, 2, -9);
  EXPECT_EQ(buildResbufA(kDxf, 0, "LINE", -8, first, 10, origin, -8, second, 310, &chunk, -9),
            nullptr);
  EXPECT_EQ(codesOf(first), (std::vector<int>{8, 1}));
  EXPECT_EQ(codesOf(second), (std::vector<int>{62}));
  freeResbufA(first, false);
  freeResbufA(second, false);
}

TEST(BuildResbuf, ValuesByClass) {
  std::int32_t name[2] = {0x1234, 0x7f};
  resbuf_16* rb = buildResbufA(kDxf, 70, -2, 290, 1, 280, 300, 90, -123456, 40, 2.5, 160, 4.0,
                               -1, name, -3, RTLB, RTLE, RTDOTE, 1000, "x", -9);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(codesOf(rb), (std::vector<int>{70, 290, 280, 90, 40, 160, -1, -3, RTLB, RTLE, RTDOTE,
                                           1000}));
  EXPECT_EQ(rb->resval.rlong, -2);  // 16-bit values sign-extended over 32 bits
  EXPECT_EQ(rb->resval.rint, -2);
  EXPECT_EQ(recordAt(rb, 1)->resval.rint, 1);
  EXPECT_EQ(recordAt(rb, 2)->resval.rint, 300);
  EXPECT_EQ(recordAt(rb, 3)->resval.rlong, -123456);
  EXPECT_EQ(recordAt(rb, 4)->resval.rreal, 2.5);
  EXPECT_EQ(recordAt(rb, 5)->resval.rreal, 4.0);  // 64-bit groups take an eight-byte double
  EXPECT_EQ(recordAt(rb, 6)->resval.rlname[0], 0x1234);
  EXPECT_EQ(recordAt(rb, 6)->resval.rlname[1], 0x7f);
  EXPECT_EQ(recordAt(rb, 7)->resval.mnInt64, 0);  // -3 takes no value
  for (int i = 8; i <= 10; ++i) EXPECT_EQ(recordAt(rb, i)->resval.rint, -1);
  EXPECT_STREQ(recordAt(rb, 11)->resval.rstring, "x");
  freeResbufA(rb, false);
}

}  // namespace
