// PURGE keeps what is referenced, also only through a hard pointer of an
// xrecord in the named objects dictionary.
#include "editor_fixture.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"

namespace {

class Purge : public EditorTest {
protected:
  void defineBlock(const char16_t* name) {
    gds_point origin = {0, 0, 0}, end = {1, 1, 0};
    ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, name, 70, 0, 10, origin, 0)), RTNORM);
    ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, origin, 11, end, 0)), RTNORM);
    ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);
  }
  static int make(gds_resbuf* l) {
    int rc = gcdbEntMake(l);
    gcutRelRb(l);
    return rc;
  }
  static bool hasBlock(const char16_t* name) {
    gds_resbuf* r = gcdbTblSearch(u"BLOCK", name, 0);
    gcutRelRb(r);
    return r != nullptr;
  }
  // An xrecord in the named objects dictionary that points hard at the block.
  void protect(const char16_t* block) {
    GcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, GcDb::kForRead), Gcad::eOk);
    GcDbObjectId blockId;
    ASSERT_EQ(table->getAt(block, blockId), Gcad::eOk);
    table->close();
    gds_name name;
    ASSERT_EQ(gcdbGetAdsName(name, blockId), Gcad::eOk);
    gds_resbuf* data = gcutBuildList(340, name, 0);
    auto* xrec = new GcDbXrecord;
    GcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, GcDb::kForWrite), Gcad::eOk);
    GcDbObjectId id;
    ASSERT_EQ(nod->setAt(u"VL_PURGE_SUPPRESS", xrec, id), Gcad::eOk);
    ASSERT_EQ(xrec->setFromRbChain(*data), Gcad::eOk);
    xrec->close();
    nod->close();
    gcutRelRb(data);
  }
};

TEST_F(Purge, KeepsBlocksInUseOrHardReferenced) {
  defineBlock(u"USED");
  defineBlock(u"KEEP");
  defineBlock(u"DROP");
  defineBlock(u"OTHER");
  gds_point at = {5, 5, 0};
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 2, u"USED", 10, at, 0)), RTNORM);
  protect(u"KEEP");
  answer({u"_B", u"D*,K*", u"_N"});
  EXPECT_EQ(run(u"_-PURGE"), RTNORM);
  EXPECT_TRUE(hasBlock(u"USED"));
  EXPECT_TRUE(hasBlock(u"KEEP"));
  EXPECT_FALSE(hasBlock(u"DROP"));
  EXPECT_TRUE(hasBlock(u"OTHER"));  // not named
  answer({u"_A", u"*", u"_N"});
  EXPECT_EQ(run(u"PURGE"), RTNORM);
  EXPECT_FALSE(hasBlock(u"OTHER"));
  EXPECT_TRUE(hasBlock(u"KEEP"));
  EXPECT_TRUE(hasBlock(u"*Model_Space"));
}

TEST_F(Purge, VerifiedNamesAreAskedOnce) {
  defineBlock(u"A1");
  defineBlock(u"A2");
  // Enter at "Verify" verifies: A1 is kept, A2 purged, A1 not asked again.
  answer({u"_B", u"A*", u"", u"_N", u"_Y"});
  EXPECT_EQ(run(u"_-PURGE"), RTNORM);
  EXPECT_TRUE(hasBlock(u"A1"));
  EXPECT_FALSE(hasBlock(u"A2"));
  EXPECT_EQ(countOf(vl::editor::LogEntry::Prompt), 5);
}

TEST_F(Purge, LayersInUseStay) {
  gds_point a = {0, 0, 0}, b = {1, 0, 0};
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 8, u"FULL", 10, a, 11, b, 0)), RTNORM);
  answer({u"_N", u"EMPTY", u""});
  EXPECT_EQ(run(u"_-LAYER"), RTNORM);
  answer({u"_LA", u"", u"_N"});
  EXPECT_EQ(run(u"_-PURGE"), RTNORM);
  gds_resbuf* full = gcdbTblSearch(u"LAYER", u"FULL", 0);
  gds_resbuf* empty = gcdbTblSearch(u"LAYER", u"EMPTY", 0);
  EXPECT_NE(full, nullptr);
  EXPECT_EQ(empty, nullptr);
  gcutRelRb(full);
  gcutRelRb(empty);
}

}  // namespace
