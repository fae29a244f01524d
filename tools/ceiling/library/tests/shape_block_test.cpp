// Shape blocks: shared bytes with copy on write, chains saved into them
// and decoded from them, damaged bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ceiling/library/shape_block.h"
#include "library_test_support.h"

namespace {

using namespace ceilingtest;

// Little-endian pieces of hand-made saved chains.
void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(std::uint8_t(value & 0xFF));
  out.push_back(std::uint8_t((value >> 8) & 0xFF));
}
void putText(std::vector<std::uint8_t>& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text) + 1);
}
void putDouble(std::vector<std::uint8_t>& out, double value) {
  std::uint8_t bytes[8];
  std::memcpy(bytes, &value, 8);
  out.insert(out.end(), bytes, bytes + 8);
}

// LINE on layer 0 with the line weight byte, from (1, 2) to (3, 4).
std::vector<std::uint8_t> savedLine(std::uint8_t lineweight) {
  std::vector<std::uint8_t> out;
  put16(out, 0);
  putText(out, "LINE");
  put16(out, 8);
  putText(out, "0");
  put16(out, 370);
  out.push_back(lineweight);
  put16(out, 10);
  for (double v : {1.0, 2.0, 0.0})
    putDouble(out, v);
  put16(out, 11);
  for (double v : {3.0, 4.0, 0.0})
    putDouble(out, v);
  put16(out, 0x789A);
  return out;
}

shapeBlock blockOf(const std::vector<std::uint8_t>& bytes) {
  shapeBlock shape;
  EXPECT_TRUE(shape.assign(bytes.data(), int(bytes.size())));
  return shape;
}

TEST(CeilingShapeBlock, HandlesShareOneBlockAndCopyBeforeWriting) {
  shapeBlock none;
  EXPECT_FALSE(none.hasBlock());
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.refCount(), 0);
  shapeBlock fresh = shapeBlock::newEmpty();
  EXPECT_TRUE(fresh.hasBlock());
  EXPECT_TRUE(fresh.empty());
  EXPECT_EQ(fresh.length(), 0);

  const std::uint8_t first[] = {1, 2, 3};
  ASSERT_TRUE(fresh.assign(first, 3));
  shapeBlock copy = fresh;
  EXPECT_EQ(fresh.refCount(), 2);
  EXPECT_TRUE(copy.sharesBlockWith(fresh));
  const std::uint8_t second[] = {9};
  ASSERT_TRUE(copy.assign(second, 1));
  EXPECT_EQ(fresh.length(), 3);
  EXPECT_EQ(fresh.bytes()[2], 3);
  EXPECT_EQ(copy.length(), 1);
  EXPECT_EQ(fresh.refCount(), 1);
  EXPECT_EQ(copy.refCount(), 1);

  shapeBlock appended = fresh;
  resbuf_16* line = lineChain(0, 0, 1, 1);
  EXPECT_GT(appended.appendChain(line), 0);
  rbFree(line);
  EXPECT_EQ(fresh.length(), 3);
  EXPECT_GT(appended.length(), 3);

  EXPECT_FALSE(copy.assign(nullptr, 4));
  EXPECT_FALSE(copy.assign(second, -1));
  EXPECT_EQ(copy.length(), 1);
  ASSERT_TRUE(copy.assign(nullptr, 0));
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(copy.hasBlock());
}

TEST(CeilingShapeBlock, SavedChainsDecodeInOrder) {
  shapeBlock shape = shapeOf({closedRectangleChain(0, 0, 2, 1), lineChain(5, 6, 7, 8)});
  std::vector<T_rb_container> chains;
  EXPECT_EQ(shape.chains(chains), 0);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_STREQ(chains[0].head()->resval.rstring, "LWPOLYLINE");
  EXPECT_STREQ(chains[1].head()->resval.rstring, "LINE");
  const resbuf_16* end = rbFind(chains[1].head(), 11);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->resval.rpoint[0], 7);
  EXPECT_EQ(end->resval.rpoint[1], 8);
  // Decoding appends to what the list holds.
  EXPECT_EQ(shape.chains(chains), 0);
  EXPECT_EQ(chains.size(), 4u);
  // An empty shape decodes to nothing.
  std::vector<T_rb_container> none;
  EXPECT_EQ(shapeBlock::newEmpty().chains(none), 0);
  EXPECT_TRUE(none.empty());
}

TEST(CeilingShapeBlock, HandMadeBytesAndTheirFaults) {
  // 0xFF under group 370 is -1 (by layer), 0x32 is 50.
  std::vector<std::uint8_t> bytes = savedLine(0x32);
  std::vector<std::uint8_t> second = savedLine(0xFF);
  bytes.insert(bytes.end(), second.begin(), second.end());
  std::vector<T_rb_container> chains;
  EXPECT_EQ(blockOf(bytes).chains(chains), 0);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(rbFind(chains[0].head(), 370)->resval.rint, 50);
  EXPECT_EQ(rbFind(chains[1].head(), 370)->resval.rint, -1);

  // Cut anywhere inside the second chain: the first stays, the result is
  // negative.
  const std::size_t firstLength = second.size();
  for (std::size_t cut = firstLength + 1; cut < bytes.size(); ++cut) {
    std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + long(cut));
    std::vector<T_rb_container> read;
    EXPECT_LT(blockOf(shorter).chains(read), 0) << cut;
    EXPECT_EQ(read.size(), 1u) << cut;
  }
  // A text without its NUL, an end value alone, a lone byte.
  std::vector<std::uint8_t> unterminated;
  put16(unterminated, 0);
  unterminated.insert(unterminated.end(), {'L', 'I', 'N', 'E'});
  std::vector<T_rb_container> read;
  EXPECT_LT(blockOf(unterminated).chains(read), 0);
  std::vector<std::uint8_t> endOnly;
  put16(endOnly, 0x789A);
  EXPECT_EQ(blockOf(endOnly).chains(read), 0);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(read[0].empty());
  EXPECT_LT(blockOf({0x9A}).chains(read), 0);
}

}  // namespace
