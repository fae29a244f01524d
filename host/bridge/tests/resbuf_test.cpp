// Result buffers: building by type, copying and releasing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gcdb/gds.h"

namespace {

int count(const gds_resbuf* rb) {
  int n = 0;
  for (; rb; rb = rb->rbnext) ++n;
  return n;
}

TEST(ResultBuffers, BuildListTakesEachTypesValue) {
  double start[3] = {1, 2, 3};
  gds_name name = {7, 1};
  char bytes[3] = {1, 2, 3};
  gds_binary chunk{3, bytes};
  gds_resbuf* rb = gcutBuildList(RTDXF0, u"LINE", 8, u"WALL", 10, start, 62, 5, 40, 2.5, 90,
                                 123456, 160, std::int64_t(1) << 40, 330, name, RTLB, -3, 1001,
                                 u"APP", 1004, &chunk, 0);
  ASSERT_EQ(count(rb), 12);
  const gds_resbuf* r = rb;
  EXPECT_EQ(r->restype, 0);
  EXPECT_EQ(std::u16string(r->resval.rstring), u"LINE");
  r = r->rbnext;
  EXPECT_EQ(std::u16string(r->resval.rstring), u"WALL");
  r = r->rbnext;
  EXPECT_EQ(r->resval.rpoint[2], 3.0);
  r = r->rbnext;
  EXPECT_EQ(r->resval.rint, 5);
  r = r->rbnext;
  EXPECT_EQ(r->resval.rreal, 2.5);
  r = r->rbnext;
  EXPECT_EQ(r->resval.rlong, 123456);
  r = r->rbnext;
  EXPECT_EQ(r->resval.mnInt64, std::int64_t(1) << 40);
  r = r->rbnext;
  EXPECT_EQ(r->resval.rlname[0], 7);
  EXPECT_EQ(r->resval.rlname[1], 1);
  r = r->rbnext;
  EXPECT_EQ(r->restype, RTLB);
  r = r->rbnext->rbnext->rbnext;
  ASSERT_EQ(r->restype, 1004);
  ASSERT_EQ(r->resval.rbinary.clen, 3);
  EXPECT_NE(r->resval.rbinary.buf, bytes);  // a copy
  EXPECT_EQ(std::memcmp(r->resval.rbinary.buf, bytes, 3), 0);
  EXPECT_EQ(gcutRelRb(rb), RTNORM);
}

TEST(ResultBuffers, UnknownTypeGivesNullAndEmptyListGivesNull) {
  EXPECT_EQ(gcutBuildList(8, u"A", 85, 1, 0), nullptr);  // 85 has no value kind
  EXPECT_EQ(gcutBuildList(0), nullptr);
  EXPECT_EQ(gcutRelRb(nullptr), RTNORM);
}

TEST(ResultBuffers, NullStringBecomesEmpty) {
  gds_resbuf* rb = gcutBuildList(RTSTR, static_cast<const GcChar*>(nullptr), 0);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(std::u16string(rb->resval.rstring), u"");
  gcutRelRb(rb);
}

TEST(ResultBuffers, CopyIsIndependentOfTheOriginal) {
  gds_resbuf* rb = gcutBuildList(1, u"text", 1071, 9, 0);
  gds_resbuf* copy = gcutCopyRb(rb);
  ASSERT_EQ(count(copy), 2);
  EXPECT_NE(copy->resval.rstring, rb->resval.rstring);
  rb->resval.rstring[0] = u'T';
  EXPECT_EQ(std::u16string(copy->resval.rstring), u"text");
  EXPECT_EQ(copy->rbnext->resval.rlong, 9);
  gcutRelRb(rb);
  gcutRelRb(copy);
}

TEST(ResultBuffers, NewRecordIsZero) {
  gds_resbuf* rb = gcutNewRb(RTSTR);
  EXPECT_EQ(rb->restype, RTSTR);
  EXPECT_EQ(rb->resval.rstring, nullptr);
  EXPECT_EQ(rb->rbnext, nullptr);
  gcutRelRb(rb);
}

}  // namespace
