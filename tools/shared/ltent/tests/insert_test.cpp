// Block references: the block transform worked out by hand, exploding
// through the function table's block walk, the block cache, and the data
// a reference writes.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gcge/GcGeLine2d.h"

#include "table/export2d.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_insert.h"
#include "shared/ltent/lt_text.h"
#include "lt_test_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectPoint(const GcGePoint2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

GcGePoint2d mapped(const GcGeMatrix2d& m, double x, double y) {
  GcGePoint2d p(x, y);
  return p.transformBy(m);
}

// The drawing's block table as the function table's walk gives it.
struct blockTable {
  std::vector<ownedChain> lists;
  size_t next = 0;
  int walks = 0;
};
blockTable* g_blocks = nullptr;

resbuf_16* blockWalk(int first) {
  if (first) {
    g_blocks->next = 0;
    ++g_blocks->walks;
  }
  if (g_blocks->next >= g_blocks->lists.size())
    return nullptr;
  return g_blocks->lists[g_blocks->next++].get();
}

class explodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_blocks = &m_blocks;
    m_table = new Export2D{};
    m_table->alt_blknext = blockWalk;
    auto add = [&](resbuf_16* list) { m_blocks.lists.emplace_back(list); };
    add(rbList(nullptr, 0, "BLOCK", 2, "OTHER", 10, pt(0, 0), 70, 0, kRbEnd));
    add(rbList(nullptr, 0, "POINT", 8, "0", 10, pt(9, 9), kRbEnd));
    add(rbList(nullptr, 0, "ENDBLK", kRbEnd));
    // Base point (1, 1): the block's origin for its references.
    add(rbList(nullptr, 0, "BLOCK", 2, "Door", 10, pt(1, 1), 70, 0, kRbEnd));
    add(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(1, 1), 11, pt(2, 1), kRbEnd));
    add(rbList(nullptr, 0, "CIRCLE", 8, "0", 10, pt(2, 2), 40, 0.5, kRbEnd));
    add(rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(1, 1), 40, 1.0, 1, "D", 50, 0.0, kRbEnd));
    add(rbList(nullptr, 0, "ATTDEF", 8, "0", 10, pt(1, 2), 40, 1.0, 2, "TAG", kRbEnd));
    add(rbList(nullptr, 0, "ENDBLK", kRbEnd));
  }
  void TearDown() override {
    delete m_table;
    g_blocks = nullptr;
  }

  ltInsert2D reference(const char* block, GcGePoint2d at, double sx, double sy, double rotation) {
    ownedChain data(rbList(nullptr, 0, "INSERT", 8, "PARTS", 2, block, 10, pt(at.x, at.y), 41, sx,
                           42, sy, 43, 1.0, 50, rotation, kRbEnd));
    ltInsert2D ref;
    EXPECT_EQ(ref.setData(data.get()), kLtReadOk);
    return ref;
  }

  blockTable m_blocks;
  Export2D* m_table = nullptr;
};

TEST(ltInsert2D, TransformByHand) {
  ltInsert2D ref;
  ref.setPosition(GcGePoint2d(10, 20));
  ref.setScale(2, 2, 2);
  ref.setRotation(kPi / 2);
  // (1, 0): scaled (2, 0), turned (0, 2), moved (10, 22).
  expectPoint(mapped(ref.transform(), 1, 0), 10, 22);
  expectPoint(mapped(ref.transform(), 0, 0), 10, 20);

  // The base point comes off first: (1, 0) - (1, 1) = (0, -1) -> (0, -2)
  // -> (2, 0) -> (12, 20); the base point itself lands on the position.
  ref.setBasePoint(GcGePoint2d(1, 1));
  expectPoint(mapped(ref.transform(), 1, 0), 12, 20);
  expectPoint(mapped(ref.transform(), 1, 1), 10, 20);

  // A mirrored reference: X scale -1.
  ltInsert2D mirrored;
  mirrored.setPosition(GcGePoint2d(5, 0));
  mirrored.setScale(-1, 1, 1);
  expectPoint(mapped(mirrored.transform(), 1, 2), 4, 2);
}

TEST(ltInsert2D, ReadsDataAndResetsOnAssignment) {
  ownedChain data(rbList(nullptr, 0, "INSERT", 8, "L", 66, 1, 2, "B", 10, pt(3, 4), 41, 2.0, 42,
                         -2.0, 43, 1.0, 50, 0.5, 70, 3, 71, 2, 44, 1.5, 45, 2.5, kRbEnd));
  ltInsert2D ref;
  ASSERT_EQ(ref.setData(data.get()), kLtReadOk);
  EXPECT_STREQ(ref.blockName(), "B");
  expectPoint(ref.position(), 3, 4);
  EXPECT_DOUBLE_EQ(ref.scaleY(), -2.0);
  EXPECT_DOUBLE_EQ(ref.rotation(), 0.5);
  EXPECT_EQ(ref.columns(), 3);
  EXPECT_EQ(ref.rows(), 2);
  EXPECT_DOUBLE_EQ(ref.rowSpacing(), 2.5);
  EXPECT_TRUE(ref.attributesFollow());
  EXPECT_STREQ(ref.props().layer, "L");

  ownedChain line(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 0), 11, pt(1, 0), kRbEnd));
  ltInsert2D other;
  EXPECT_EQ(other.setData(line.get()), kLtReadWrongKind);

  ref = ltInsert2D();
  EXPECT_STREQ(ref.blockName(), "");
  EXPECT_DOUBLE_EQ(ref.scaleX(), 1.0);
  EXPECT_TRUE(ref.data().empty());
  EXPECT_STREQ(ref.props().layer, "0");
}

TEST(ltInsert2D, DataPlaceTheBlockOriginWhereTheBaseLands) {
  ltInsert2D ref;
  ref.setBlockName("PART");
  ref.setPosition(GcGePoint2d(10, 0));
  ref.setScale(-2, 2, 2);
  ref.setRotation(kPi / 2);
  ref.setBasePoint(GcGePoint2d(1, 0));
  const resbuf_16* data = ref.getData(kLtDataIfModified);
  ASSERT_TRUE(data);
  EXPECT_STREQ(group(data, 2)->resval.rstring, "PART");
  // Origin (0, 0) - base (1, 0) = (-1, 0) -> scaled (2, 0) -> turned (0, 2).
  expectPoint(rbToPoint2d(group(data, 10)), 10, 2);
  EXPECT_DOUBLE_EQ(group(data, 41)->resval.rreal, -2.0);
  EXPECT_NEAR(group(data, 50)->resval.rreal, kPi / 2, 1e-12);

  // Read back, the reference maps block points as before.
  ltInsert2D back;
  ASSERT_EQ(back.setData(data), kLtReadOk);
  expectPoint(mapped(back.transform(), 3, 1), mapped(ref.transform(), 3, 1).x,
              mapped(ref.transform(), 3, 1).y);
}

TEST(ltInsert2D, TransformComposesWithTheReference) {
  ltInsert2D ref;
  ref.setPosition(GcGePoint2d(1, 0));
  ref.setScale(1, 2, 1);
  ref.setRotation(0.3);
  ref.setArray(2, 1, 4.0, 0.0);
  GcGeMatrix2d mirror = GcGeMatrix2d::mirroring(GcGeLine2d(GcGePoint2d(0, 0), GcGeVector2d(1, 1)));
  GcGeMatrix2d m = GcGeMatrix2d::translation(GcGeVector2d(3, -1)) * mirror * GcGeMatrix2d::scaling(3);
  GcGeMatrix2d expected = m * ref.transform();
  ASSERT_TRUE(ref.transformBy(m));
  for (GcGePoint2d p : {GcGePoint2d(0, 0), GcGePoint2d(1, 0), GcGePoint2d(2, 5)}) {
    GcGePoint2d got = mapped(ref.transform(), p.x, p.y);
    GcGePoint2d want = mapped(expected, p.x, p.y);
    expectPoint(got, want.x, want.y);
  }
  EXPECT_DOUBLE_EQ(ref.columnSpacing(), 12.0);
  EXPECT_DOUBLE_EQ(ref.scaleZ(), 3.0);
  // A shear cannot be a reference's transform.
  GcGeMatrix2d shear;
  shear(0, 1) = 1.0;
  EXPECT_FALSE(ref.transformBy(shear));
}

TEST_F(explodeTest, BlockEntitiesTransformedPerColumn) {
  // Rotated a quarter turn, scaled 2, two columns 5 apart (along the
  // rotated X axis, not scaled); the block name in another case.
  ltInsert2D ref = reference("DOOR", GcGePoint2d(10, 10), 2, 2, kPi / 2);
  ref.setArray(2, 0, 5.0, 0.0);
  ltEnt2DArray pieces;
  ASSERT_TRUE(ref.explode(pieces, m_table));
  ASSERT_EQ(pieces.length(), 8);

  // Block point p lands on (10, 10) + R90 2 (p - (1, 1)).
  auto& line = static_cast<const ltAbscissa2D&>(*pieces[0]);
  ASSERT_EQ(line.kind(), kLtAbscissa);
  expectPoint(line.curve()->startPoint(), 10, 10);
  expectPoint(line.curve()->endPoint(), 10, 12);
  auto& circle = static_cast<const ltArc2D&>(*pieces[1]);
  expectPoint(circle.curve()->center(), 8, 12);
  EXPECT_NEAR(circle.curve()->radius(), 1.0, 1e-12);
  auto& text = static_cast<const ltText2D&>(*pieces[2]);
  ASSERT_EQ(text.kind(), kLtText);
  expectPoint(text.position(), 10, 10);
  EXPECT_DOUBLE_EQ(text.height(), 2.0);
  EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);
  // The attribute definition comes as an unknown entity, moved along.
  ASSERT_EQ(pieces[3]->kind(), kLtUnknown);
  expectPoint(rbToPoint2d(group(pieces[3]->getData(kLtDataIfModified), 10)), 8, 10);

  // The second column: 5 along the rotated X axis, that is (0, 5).
  auto& line2 = static_cast<const ltAbscissa2D&>(*pieces[4]);
  expectPoint(line2.curve()->startPoint(), 10, 15);
  expectPoint(line2.curve()->endPoint(), 10, 17);
  deleteLtEnts(pieces);
}

TEST_F(explodeTest, MirroredReferenceExplodes) {
  ltInsert2D ref = reference("Door", GcGePoint2d(10, 10), -2, 2, 0.0);
  ltEnt2DArray pieces;
  ASSERT_TRUE(ref.explode(pieces, m_table));
  auto& line = static_cast<const ltAbscissa2D&>(*pieces[0]);
  expectPoint(line.curve()->startPoint(), 10, 10);
  expectPoint(line.curve()->endPoint(), 8, 10);
  auto& text = static_cast<const ltText2D&>(*pieces[2]);
  EXPECT_EQ(text.generation() & 2, 2);  // reads backwards
  deleteLtEnts(pieces);
}

TEST_F(explodeTest, RefusesWhatItCannotExplode) {
  ltEnt2DArray pieces;
  pieces.append(nullptr);  // what the caller had stays
  EXPECT_FALSE(reference("Door", GcGePoint2d(0, 0), 2, 3, 0).explode(pieces, m_table));
  EXPECT_FALSE(reference("Missing", GcGePoint2d(0, 0), 1, 1, 0).explode(pieces, m_table));
  EXPECT_FALSE(reference("Door", GcGePoint2d(0, 0), 1, 1, 0).explode(pieces, nullptr));
  Export2D noWalk{};
  EXPECT_FALSE(reference("Door", GcGePoint2d(0, 0), 1, 1, 0).explode(pieces, &noWalk));
  EXPECT_EQ(pieces.length(), 1);
}

TEST_F(explodeTest, CacheReadsEachBlockOnce) {
  ltBlockCache cache;
  ltEnt2DArray pieces;
  ASSERT_TRUE(reference("Door", GcGePoint2d(0, 0), 1, 1, 0).explode(pieces, m_table, &cache));
  ASSERT_TRUE(reference("door", GcGePoint2d(5, 0), 1, 1, 0).explode(pieces, m_table, &cache));
  EXPECT_FALSE(reference("Missing", GcGePoint2d(0, 0), 1, 1, 0).explode(pieces, m_table, &cache));
  EXPECT_FALSE(reference("Missing", GcGePoint2d(0, 0), 1, 1, 0).explode(pieces, m_table, &cache));
  EXPECT_EQ(m_blocks.walks, 2);  // Door once, Missing once
  EXPECT_EQ(cache.count(), 2);
  ASSERT_EQ(pieces.length(), 8);
  // The second reference's pieces are its own, moved by (5, 0).
  expectPoint(static_cast<const ltAbscissa2D&>(*pieces[4]).curve()->startPoint(), 5, 0);
  expectPoint(static_cast<const ltAbscissa2D&>(*pieces[0]).curve()->startPoint(), 0, 0);
  deleteLtEnts(pieces);
  cache.clear();
  EXPECT_EQ(cache.count(), 0);
  ASSERT_TRUE(reference("Door", GcGePoint2d(0, 0), 1, 1, 0).explode(pieces, m_table, &cache));
  EXPECT_EQ(m_blocks.walks, 3);
  deleteLtEnts(pieces);
}

TEST_F(explodeTest, BlockEntitiesInBlockCoordinates) {
  ltEnt2DArray ents;
  GcGePoint2d base;
  ASSERT_TRUE(reference("Door", GcGePoint2d(7, 7), 3, 3, 1).getBlockEntities(ents, m_table, &base));
  expectPoint(base, 1, 1);
  ASSERT_EQ(ents.length(), 4);
  expectPoint(static_cast<const ltAbscissa2D&>(*ents[0]).curve()->startPoint(), 1, 1);
  deleteLtEnts(ents);
}

}  // namespace
