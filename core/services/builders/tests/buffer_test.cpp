// The selection buffer: what it keeps of a list, the walk, the entries that
// fill it, and the block-definition entries of the builders.
#include <gtest/gtest.h>

#include <cstring>

#include "list_text.h"
#include "resbuf/chain.h"
#include "services/builders/builder_slots.h"
#include "services/builders/builders.h"

namespace {

const double kP[3] = {1, 2, 0};

struct Owned {
  resbuf_16* list;
  ~Owned() { freeResbufA(list, false); }
};

class Buffer : public ::testing::Test {
 protected:
  void TearDown() override { releaseBuilders(); }
};

TEST_F(Buffer, WalkRestartsAfterTheNullAtTheEnd) {
  ASSERT_EQ(NewSelectionBuffer(), RTNORM);
  Owned a{buildResbufA(0, 0, "LINE", 8, "A", kBuildEndDxf)};
  Owned b{buildResbufA(0, 0, "LINE", 8, "B", kBuildEndDxf)};
  BufferAddEntity(a.list);
  BufferAddEntity(b.list);
  EXPECT_EQ(GetBufferEntityCount(), 2);
  EXPECT_EQ(GetBufferBlockCount(), 0);
  resbuf_16* first = alt_entnext(1);
  resbuf_16* second = alt_entnext(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(listText(first->rbnext), "0=LINE 8=A");
  EXPECT_EQ(listText(second->rbnext), "0=LINE 8=B");
  EXPECT_EQ(alt_entnext(0), nullptr);
  EXPECT_EQ(alt_entnext(0), first);
  EXPECT_EQ(alt_entnext(0), second);
  EXPECT_EQ(alt_entnext(1), first);
  // The list handed out is the buffer's own, with its -1 record.
  EXPECT_EQ(listText(alt_entnext(1)), "-1=<0-0> 0=LINE 8=A");
}

TEST_F(Buffer, WithoutABuffer) {
  Owned a{buildResbufA(0, 0, "LINE", kBuildEndDxf)};
  EXPECT_EQ(alt_entnext(1), nullptr);
  EXPECT_EQ(alt_blknext(1), nullptr);
  EXPECT_EQ(alt_entnextW(1), nullptr);
  EXPECT_EQ(GetBufferEntityCount(), 0);
  EXPECT_EQ(BufferAddEntity(a.list), RTREJ);
  EXPECT_EQ(BufferBlock(0, const_cast<char*>("B"), 0, 0, 0, 0), RTREJ);
  EXPECT_EQ(BufferBlock(4, nullptr, 0, 0, 0, 0), RTERROR);
}

TEST_F(Buffer, WhatTheBufferKeepsOfAList) {
  NewSelectionBuffer();
  const std::int32_t name[2] = {0x12, 0x34};
  struct Case {
    resbuf_16* list;
    const char* kept;
  };
  Case cases[] = {
      {buildResbufA(0, 0, "LINE", 8, "0", kBuildEndDxf), "-1=<0-0> 0=LINE 8=0"},
      {buildResbufA(0, -1, name, 0, "LINE", -3, 1001, "APP", 1000, "v", kBuildEndDxf),
       "-1=<12-34> 0=LINE 1001=APP 1000=v"},
      {buildResbufA(0, 0, "lwpolyline", 10, kP, 42, 0.0, 10, kP, 42, 1e-9, 10, kP, 42, 0.001,
                    kBuildEndDxf),
       "-1=<0-0> 0=lwpolyline 10=(1,2,0) 10=(1,2,0) 10=(1,2,0) 42=0.001"},
  };
  for (Case& c : cases) {
    Owned own{c.list};
    ASSERT_EQ(BufferAddEntity(c.list), RTNORM);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(listText(alt_entnext(i == 0)), cases[i].kept);
  Owned noType{buildResbufA(0, 8, "0", kBuildEndDxf)};
  EXPECT_EQ(BufferAddEntity(noType.list), RTREJ);
  EXPECT_EQ(BufferAddEntity(nullptr), RTNORM);
  EXPECT_EQ(GetBufferEntityCount(), 3);
}

TEST_F(Buffer, WideWalkCarriesEntityNames) {
  NewSelectionBuffer();
  Owned owned{buildResbufA(0, 0, "LINE", 330, "1A-2B", 8, "0", kBuildEndDxf)};
  BufferAddEntity(owned.list);
  gds_resbuf* wide = alt_entnextW(1);
  ASSERT_NE(wide, nullptr);
  const gds_resbuf* owner = wide;
  while (owner && owner->restype != 330) owner = owner->rbnext;
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->resval.rlname[0], 0x1A);
  EXPECT_EQ(owner->resval.rlname[1], 0x2B);
  // Queued back through the wide entries, the name is text again.
  EXPECT_EQ(BufferAddEntityW(wide), RTNORM);
  EXPECT_EQ(listText(alt_entnext(0)), "-1=<0-0> 0=LINE 330=1A-2B 8=0");
  freeResbufA(wide, true);
}

TEST_F(Buffer, BlockEntries) {
  NewSelectionBuffer();
  Owned line{buildResbufA(0, 0, "LINE", 10, kP, kBuildEndDxf)};
  char name[kBlockNameBufferSize];
  EXPECT_EQ(BufferBlock(0, const_cast<char*>("DOOR"), 2, 1, 2, 3), RTNORM);
  EXPECT_EQ(BufferBlock(3, line.list, 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(BufferBlock(2, name, 0, 0, 0, 0), RTNORM);
  EXPECT_STREQ(name, "DOOR");
  ASSERT_EQ(GetBufferBlockCount(), 3);
  EXPECT_EQ(listText(alt_blknext(1)), "-1=<0-0> 0=BLOCK 2=DOOR 70=2 10=(1,2,3)");
  EXPECT_EQ(listText(alt_blknext(0)), "-1=<0-0> 0=LINE 10=(1,2,0)");
  EXPECT_EQ(listText(alt_blknext(0)), "-1=<0-0> 0=ENDBLK");
}

TEST_F(Buffer, BuilderBlockEntriesRememberTheirOwnNames) {
  Owned line{buildResbufA(0, 0, "LINE", 10, kP, kBuildEndDxf)};
  char name[kBlockNameBufferSize];
  EXPECT_EQ(alt_blkmake(0, const_cast<char*>("TEXTBLOCK"), 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_blkmake_bin(0, const_cast<char*>("BINBLOCK"), 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_blkmake(3, line.list, 0, 0, 0, 0), RTERROR);
  EXPECT_EQ(alt_blkmake_bin(3, line.list, 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_blkmake(2, name, 0, 0, 0, 0), RTNORM);
  EXPECT_STREQ(name, "TEXTBLOCK");
  EXPECT_EQ(alt_blkmake_bin(2, name, 0, 0, 0, 0), RTNORM);
  EXPECT_STREQ(name, "BINBLOCK");
  EXPECT_EQ(textBuilder()->count(ListKind::Block), 2);
  EXPECT_EQ(binaryBuilder()->count(ListKind::Block), 3);
  EXPECT_EQ(CreateBlockDef(7, nullptr, nullptr, 0, 0, 0), RTERROR);

  // The wide entry hands the name back in UTF-16, bounded like the others.
  std::u16string longName(300, u'Ž');
  EXPECT_EQ(alt_blkmakeW(0, longName.data(), 0, 0, 0, 0), RTNORM);
  WCHAR wide[kBlockNameBufferSize + 8];
  std::fill(std::begin(wide), std::end(wide), u'#');
  EXPECT_EQ(alt_blkmakeW(2, wide, 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(std::u16string(wide), longName.substr(0, kBlockNameBufferSize - 1));
  EXPECT_EQ(wide[kBlockNameBufferSize], u'#');
}

TEST_F(Buffer, NarrowNamesAreBoundedToo) {
  std::string longName(400, 'N');
  EXPECT_EQ(alt_blkmake(0, longName.data(), 0, 0, 0, 0), RTNORM);
  char name[kBlockNameBufferSize + 8];
  std::memset(name, '#', sizeof name);
  alt_blkmake(2, name, 0, 0, 0, 0);
  EXPECT_EQ(std::strlen(name), std::size_t(kBlockNameBufferSize - 1));
  EXPECT_EQ(name[kBlockNameBufferSize], '#');
}

TEST(PseudoHandles, CountUpFromFiftyThousandInLowerCaseHex) {
  EXPECT_STREQ(GetLastHandle(), "c350");
  EXPECT_STREQ(GetLastHandle(), "c351");
  EXPECT_STREQ(GetLastHandle(), "c352");
}

TEST(BuilderSlots, FilledIntoAZeroedTable) {
  static Export2D table{};
  fillBuilderSlots(table);
  fillSelectionWalkSlots(table);
  EXPECT_EQ(table.alt_entmake_txt, &alt_entmake_txt);
  EXPECT_EQ(table.alt_entmake_bin, &alt_entmake_bin);
  EXPECT_EQ(table.DXF_HEADER, &DXF_HEADER);
  EXPECT_EQ(table.DXF_HEADER_BIN, &DXF_HEADER_BIN);
  EXPECT_EQ(table.DXF_EOF, &DXF_EOF);
  EXPECT_EQ(table.DXF_EOF_BIN, &DXF_EOF_BIN);
  EXPECT_EQ(table.alt_blkmake, &alt_blkmake);
  EXPECT_EQ(table.alt_blkmake_bin, &alt_blkmake_bin);
  EXPECT_EQ(table.NewSelectionBuffer, &NewSelectionBuffer);
  EXPECT_EQ(table.BufferBlock, &BufferBlock);
  EXPECT_EQ(table.BufferAddEntity, &BufferAddEntity);
  EXPECT_EQ(table.CreateBlockDef, &CreateBlockDef);
  EXPECT_EQ(table.alt_blkmakeW, &alt_blkmakeW);
  EXPECT_EQ(table.alt_entmake_binW, &alt_entmake_binW);
  EXPECT_EQ(table.BufferAddEntityW, &BufferAddEntityW);
  EXPECT_EQ(table.alt_entnext, &alt_entnext);
  EXPECT_EQ(table.alt_blknext, &alt_blknext);
  EXPECT_EQ(table.GetBufferEntityCount, &GetBufferEntityCount);
  EXPECT_EQ(table.GetBufferBlockCount, &GetBufferBlockCount);
  EXPECT_EQ(table.alt_entnextW, &alt_entnextW);
  EXPECT_EQ(table.alt_blknextW, &alt_blknextW);
  // Nothing else touched.
  int filled = 0;
  const void* const* slots = reinterpret_cast<const void* const*>(&table);
  for (int n = 1; n <= export2d::kSlotCount; ++n) filled += slots[n] != nullptr;
  EXPECT_EQ(filled, 21);
  EXPECT_EQ(table.isLtHost, 0);
}

}  // namespace
