// Drawing variables with narrow names and values, and chains handed to the
// host and back.
#include <cstdlib>
#include <cstring>

#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "resbuf/group_codes.h"
#include "wrapper_fixture.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

using Variables = WrapperTest;

TEST_F(Variables, DimdsepTravelsAsOneCharacterString) {
  gds_resbuf comma{};
  comma.restype = RTSHORT;
  comma.resval.rint = ',';
  ASSERT_EQ(gcedSetVar(u"DIMDSEP", &comma), RTNORM);
  resbuf_16 out{};
  ASSERT_EQ(util_acedGetVar("dimdsep", &out), RTNORM);
  EXPECT_EQ(out.restype, RTSTR);
  EXPECT_STREQ(out.resval.rstring, ",");
  std::free(out.resval.rstring);

  struct Case {
    resbuf_16* value;
    short expected;
  };
  Case cases[] = {
      {buildResbufA(1, RTSTR, ";x", 0), ';'},
      {buildResbufA(1, RTSHORT, '.', 0), '.'},
      // Only the first record counts.
      {buildResbufA(1, RTSTR, "_", RTSTR, ";", RTSHORT, 5, 0), '_'},
  };
  for (Case& c : cases) {
    ASSERT_NE(c.value, nullptr);
    ChainHolder hold{c.value, false};
    EXPECT_EQ(util_acedSetVar("DIMDSEP", c.value), RTNORM);
    gds_resbuf host{};
    ASSERT_EQ(gcedGetVar(u"DIMDSEP", &host), RTNORM);
    EXPECT_EQ(host.restype, RTSHORT);
    EXPECT_EQ(host.resval.rint, c.expected);
  }
}

TEST_F(Variables, FailedReadLeavesTheResultAlone) {
  resbuf_16 out{};
  out.restype = 77;
  out.resval.rlong = 1234;
  EXPECT_NE(util_acedGetVar("NO_SUCH_VARIABLE", &out), RTNORM);
  EXPECT_EQ(out.restype, 77);
  EXPECT_EQ(out.resval.rlong, 1234);
  EXPECT_EQ(util_getLtscale(), 1.0);
  EXPECT_TRUE(util_setLtscale(2.5));
  EXPECT_EQ(util_getLtscale(), 2.5);
}

TEST_F(Variables, LayerWalkAndTableSearch) {
  resbuf_16* first = util_layerNext(true);
  ASSERT_NE(first, nullptr);
  ChainHolder hold{first, true};
  int n = 1;
  while (resbuf_16* next = util_layerNext(false)) {
    freeResbufA(next, true);
    ++n;
  }
  EXPECT_GE(n, 1);
  resbuf_16* zero = util_acdbTblSearch("LAYER", "0");
  ASSERT_NE(zero, nullptr);
  ChainHolder holdZero{zero, true};
  EXPECT_EQ(util_acdbTblSearch("LAYER", "NOT_THERE"), nullptr);
}

// A chain with every kind of value, handed to the host (entity XData) and
// read back: values, object ids and strings survive, nothing is freed twice
// (the sanitizer build checks the last).
TEST_F(Variables, ChainsToTheHostAndBackKeepEveryValue) {
  auto* line = new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(3, 4, 0));
  GcDbBlockTable* table = nullptr;
  db->getBlockTable(table, GcDb::kForRead);
  GcDbSymbolTableRecord* record = nullptr;
  table->getAt(u"*Model_Space", record, GcDb::kForWrite);
  auto* space = static_cast<GcDbBlockTableRecord*>(record);
  GcDbObjectId lineId;
  space->appendGcDbEntity(lineId, line);
  line->close();
  space->close();
  table->close();
  gds_name lineName;
  ASSERT_EQ(gcdbGetAdsName(lineName, lineId), Gcad::eOk);
  ASSERT_TRUE(util_regApp("VL_ROUNDTRIP", nullptr));

  const double where[3] = {1.5, -2.25, 8};
  resbuf_16* list = buildResbufA(0, 0, "LINE", 10, where, 11, where, 8, "Hladina\x9A", -3, 1001,
                                 "VL_ROUNDTRIP", 1000, "Text \x9E\\U+4e2d", 1010, where, 1040,
                                 0.125, 1070, -7, 1071, 123456789, -9);
  ASSERT_NE(list, nullptr);
  ChainHolder hold{list, false};
  ASSERT_EQ(util_acdbEntMake(list), RTNORM);

  gds_name made;
  ASSERT_EQ(util_acdbEntLast(made), RTNORM);
  resbuf_16* apps = buildResbufA(1, RTSTR, "VL_ROUNDTRIP", 0);
  ChainHolder holdApps{apps, false};
  resbuf_16* back = util_acdbEntGetX(made, apps);
  ASSERT_NE(back, nullptr);
  ChainHolder holdBack{back, true};
  EXPECT_STREQ(apps->resval.rstring, "VL_ROUNDTRIP");

  auto find = [&](int code) {
    resbuf_16* rb = back;
    while (rb && rb->restype != code) rb = rb->rbnext;
    return rb;
  };
  ASSERT_NE(find(-1), nullptr);
  EXPECT_EQ(find(-1)->resval.rlname[0], made[0]);
  EXPECT_EQ(find(-1)->resval.rlname[1], made[1]);
  ASSERT_NE(find(330), nullptr);  // the owner, an object id kept as a name
  EXPECT_NE(find(330)->resval.rlname[0], 0);
  ASSERT_NE(find(8), nullptr);
  EXPECT_STREQ(find(8)->resval.rstring, "Hladina\x9A");
  ASSERT_NE(find(1000), nullptr);
  EXPECT_STREQ(find(1000)->resval.rstring, "Text \x9E\\U+4e2d");
  ASSERT_NE(find(1010), nullptr);
  EXPECT_EQ(find(1010)->resval.rpoint[1], -2.25);
  EXPECT_EQ(find(1040)->resval.rreal, 0.125);
  EXPECT_EQ(find(1070)->resval.rint, -7);
  EXPECT_EQ(find(1071)->resval.rlong, 123456789);

  // The object id groups of the list name real objects.
  GcDbObjectId owner;
  EXPECT_EQ(gcdbGetObjectId(owner, find(330)->resval.rlname), Gcad::eOk);
  EXPECT_FALSE(owner.isNull());
}

}  // namespace

namespace {

TEST_F(Variables, DictionariesAndBlockLookups) {
  gds_name named;
  ASSERT_EQ(util_acdbNamedObjDict(named), RTNORM);
  resbuf_16* first = util_acdbDictNext(true, named);
  ASSERT_NE(first, nullptr);
  ChainHolder holdFirst{first, true};
  EXPECT_EQ(util_acdbDictSearch("NO_SUCH_KEY", named), nullptr);
  resbuf_16* group = util_acdbDictSearch("acad_group", named);  // keys ignore case
  ASSERT_NE(group, nullptr);
  ChainHolder holdGroup{group, true};

  GcDbBlockTable* table = nullptr;
  util_getBlockTable(table);
  ASSERT_NE(table, nullptr);
  gds_name space = {0, 0};
  EXPECT_EQ(util_blockTableGetAt("*Model_Space", table, space), 0);
  EXPECT_FALSE(gds_name_nil(space));
  EXPECT_EQ(util_blockTableGetAt("NO_BLOCK", table, space), -1);
  table->close();
}

}  // namespace
