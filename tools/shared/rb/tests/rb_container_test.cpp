// The shared chain holder: copies share, writers copy a shared chain first,
// and the saved byte form reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gcge/GcArray.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"

namespace {

std::vector<int> codesOf(const resbuf_16* rb) {
  std::vector<int> out;
  for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
  return out;
}

resbuf_16* entity() {
  return rbList(nullptr, 0, "LINE", 5, "2A", 8, "ZDI", 5, "2B", 5, "2C", 62, 3, kRbEnd);
}

TEST(RbContainer, CopiesShareOneChain) {
  T_rb_container a;
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.headForWrite(), nullptr);
  resbuf_16* chain = entity();
  a.attach(chain);
  EXPECT_EQ(a.head(), chain);
  T_rb_container b = a;
  EXPECT_EQ(b.head(), chain);
  EXPECT_EQ(a.refCount(), 2);
  GcArray<T_rb_container> list;
  list.append(a);
  EXPECT_EQ(a.refCount(), 3);
  b.release();
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(a.refCount(), 2);
  a.attach(chain);  // the chain held already: nothing changes
  EXPECT_EQ(a.head(), chain);
  EXPECT_EQ(a.refCount(), 2);
}

TEST(RbContainer, AWriterCopiesASharedChainFirst) {
  T_rb_container a;
  a.attach(entity());
  T_rb_container b = a;
  resbuf_16* seen = b.head();
  resbuf_16* mine = a.headForWrite();
  EXPECT_NE(mine, seen);
  EXPECT_EQ(b.head(), seen);
  EXPECT_EQ(a.refCount(), 1);
  EXPECT_EQ(b.refCount(), 1);
  // Alone, the holder writes in place.
  EXPECT_EQ(a.headForWrite(), mine);
}

TEST(RbContainer, RemoveCodeLeavesTheOtherHandleAndTheHeadAlone) {
  T_rb_container a;
  a.attach(entity());
  T_rb_container b = a;
  a.removeCode(5);
  EXPECT_EQ(codesOf(a.head()), (std::vector<int>{0, 8, 62}));
  EXPECT_EQ(codesOf(b.head()), (std::vector<int>{0, 5, 8, 5, 5, 62}));
  // The head entry is never examined.
  b.removeCode(0);
  EXPECT_EQ(codesOf(b.head()), (std::vector<int>{0, 5, 8, 5, 5, 62}));
  T_rb_container empty;
  empty.removeCode(5);
  EXPECT_TRUE(empty.empty());
}

TEST(RbContainer, AssignHoldsAPrivateCopy) {
  resbuf_16* chain = entity();
  T_rb_container a;
  ASSERT_TRUE(a.assign(chain));
  EXPECT_NE(a.head(), chain);
  EXPECT_EQ(codesOf(a.head()), codesOf(chain));
  rbFree(chain);
  // Assigning the held chain keeps a copy of it.
  T_rb_container b = a;
  ASSERT_TRUE(a.assign(a.head()));
  EXPECT_EQ(codesOf(a.head()), codesOf(b.head()));
  EXPECT_NE(a.head(), b.head());
  EXPECT_TRUE(a.assign(nullptr));
  EXPECT_TRUE(a.empty());
}

TEST(RbContainer, SavedChainReadsBack) {
  double p[3] = {1.5, -2, 3};
  std::int32_t name[2] = {1, 2};
  T_rb_container a;
  a.attach(rbList(nullptr, -1, name, 0, "CIRCLE", 5, "1F", 8, "VRSTVA", 62, 7, 370, -1, 290, 1,
                  90, 123456, 10, p, 40, 2.25, 1071, 5, kRbEnd));
  unsigned char* bytes = nullptr;
  int length = 0;
  ASSERT_GT(a.save(&bytes, &length), 0);
  // code + text per string, 2 + 2, 2 + 1 per 8-bit class, 2 + 4, 2 + 24, 2 + 8, end.
  EXPECT_EQ(length, (2 + 7) + (2 + 7) + (2 + 2) + (2 + 1) + (2 + 1) + (2 + 4) + (2 + 24) + (2 + 8) +
                        (2 + 4) + 2);
  EXPECT_EQ(bytes[length - 2], 0x9A);
  EXPECT_EQ(bytes[length - 1], 0x78);

  T_rb_container b;
  const unsigned char* pos = bytes;
  EXPECT_EQ(b.load(&pos, bytes + length), 0);
  EXPECT_EQ(pos, bytes + length);
  // The entity name and the handle are not saved.
  EXPECT_EQ(codesOf(b.head()), (std::vector<int>{0, 8, 62, 370, 290, 90, 10, 40, 1071}));
  EXPECT_EQ(rbFind(b.head(), 370)->resval.rint, -1);
  EXPECT_EQ(rbFind(b.head(), 90)->resval.rlong, 123456);
  EXPECT_EQ(rbFind(b.head(), 10)->resval.rpoint[1], -2.0);
  EXPECT_STREQ(rbFind(b.head(), 8)->resval.rstring, "VRSTVA");

  // Bytes that end before the end value leave the holder as it was.
  resbuf_16* before = b.head();
  pos = bytes;
  EXPECT_LT(b.load(&pos, bytes + length - 1), 0);
  EXPECT_EQ(pos, bytes);
  EXPECT_EQ(b.head(), before);
  std::free(bytes);

  T_rb_container empty;
  ASSERT_EQ(empty.save(&bytes, &length), 2);
  pos = bytes;
  EXPECT_EQ(b.load(&pos, bytes + length), 0);
  EXPECT_TRUE(b.empty());
  std::free(bytes);
}

}  // namespace
