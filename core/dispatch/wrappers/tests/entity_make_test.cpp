// Making entities from narrow lists: what reaches the host's make, and what
// the drawing holds afterwards.
#include <cstring>
#include <stdexcept>
#include <string>

#include "gcdb/GcDbSymbolTables.h"
#include "resbuf/group_codes.h"
#include "wrapper_fixture.h"
#include "dispatch/wrappers/entity_wrappers.h"

namespace {

const double kOrigin[3] = {0, 0, 0};
const double kCorner[3] = {1, 2, 0};

// The list the last make was given, as the host saw it.
gds_resbuf* g_seen = nullptr;

int recordingMake(const gds_resbuf* list) {
  gcutRelRb(g_seen);
  g_seen = gcutCopyRb(list);
  return RTNORM;
}

int throwingMake(const gds_resbuf*) { throw std::runtime_error("host failure"); }

class EntityMake : public WrapperTest {
 protected:
  void TearDown() override {
    setEntMakeFunction(nullptr);
    gcutRelRb(g_seen);
    g_seen = nullptr;
    WrapperTest::TearDown();
  }
  static std::u16string codes(const gds_resbuf* rb) {
    std::u16string out;
    for (; rb; rb = rb->rbnext) {
      std::string n = std::to_string(rb->restype) + " ";
      out += std::u16string(n.begin(), n.end());
    }
    return out;
  }
  static const gds_resbuf* find(const gds_resbuf* rb, int code) {
    while (rb && rb->restype != code) rb = rb->rbnext;
    return rb;
  }
};

TEST_F(EntityMake, HostGetsTheListPrepared) {
  setEntMakeFunction(recordingMake);
  const std::string longText(300, 'x');
  const std::string longHandle(300, 'A');
  struct Case {
    const char* what;
    resbuf_16* list;
    const char16_t* codes;
  };
  Case cases[] = {
      {"bare trailing marker dropped",
       buildResbufA(0, 0, "LINE", 10, kOrigin, 11, kCorner, -3, -9),
       u"0 10 11 "},
      {"marker with XData kept",
       buildResbufA(0, 0, "LINE", -3, 1001, "APP", 1000, "v", -9), u"0 -3 1001 1000 "},
      {"block-rep XData dropped, other kept",
       buildResbufA(0, 0, "LINE", -3, 1001, "GcDbBlockRepETag", 1070, 1, 1000, "a", 1001, "KEEP",
                    1000, "b", -9),
       u"0 -3 1001 1000 "},
      {"block-rep XData last: marker then bare, dropped",
       buildResbufA(0, 0, "LINE", -3, 1001, "GcDbBlockRepETag", 1070, 1, -9), u"0 "},
      {"name compared exactly",
       buildResbufA(0, 0, "LINE", -3, 1001, "gcdbblockrepetag", 1070, 1, -9), u"0 -3 1001 1070 "},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.list, nullptr);
    ChainHolder hold{c.list, false};
    EXPECT_EQ(util_acdbEntMake(c.list), RTNORM);
    EXPECT_EQ(codes(g_seen), c.codes);
  }
  const gds_resbuf* keep = find(g_seen, 1001);  // from the last-but-one case
  ASSERT_NE(keep, nullptr);

  resbuf_16* text = buildResbufA(0, 0, "TEXT", 5, longHandle.c_str(), 1, longText.c_str(), 1000,
                                 longText.c_str(), -9);
  ChainHolder hold{text, false};
  ASSERT_EQ(util_acdbEntMake(text), RTNORM);
  EXPECT_EQ(std::char_traits<char16_t>::length(find(g_seen, 5)->resval.rstring), 300u);
  EXPECT_EQ(std::char_traits<char16_t>::length(find(g_seen, 1)->resval.rstring), 255u);
  EXPECT_EQ(std::char_traits<char16_t>::length(find(g_seen, 1000)->resval.rstring), 255u);
  // The caller's list is not changed.
  EXPECT_EQ(std::strlen(text->rbnext->rbnext->resval.rstring), 300u);
}

TEST_F(EntityMake, DrawingHoldsTheCutText) {
  const std::string longText(300, 'y');
  resbuf_16* text = buildResbufA(0, 0, "TEXT", 10, kCorner, 40, 2.5, 1,
                                 longText.c_str(), -9);
  ChainHolder hold{text, false};
  ASSERT_EQ(util_acdbEntMake(text), RTNORM);
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);
  gds_resbuf* made = gcdbEntGet(last);
  const gds_resbuf* value = find(made, 1);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::u16string(value->resval.rstring), std::u16string(255, u'y'));
  gcutRelRb(made);
}

TEST_F(EntityMake, TableBringsItsErasedBlockBack) {
  GcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, GcDb::kForWrite), Gcad::eOk);
  auto* block = new GcDbBlockTableRecord;
  ASSERT_EQ(block->setName(u"*T1"), Gcad::eOk);
  GcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Gcad::eOk);
  block->erase();
  block->close();
  table->close();

  setEntMakeFunction(recordingMake);
  resbuf_16* list = buildResbufA(0, 0, "ACAD_TABLE", 100, "AcDbEntity", 2, "*T1", -9);
  ChainHolder hold{list, false};
  EXPECT_EQ(util_acdbEntMake(list), RTNORM);

  GcDbObject* object = nullptr;
  ASSERT_EQ(gcdbOpenObject(object, blockId, GcDb::kForRead, true), Gcad::eOk);
  EXPECT_FALSE(object->isErased());
  object->close();
}

TEST_F(EntityMake, ThrowingHostGivesTheReportAndError) {
  setEntMakeFunction(throwingMake);
  resbuf_16* list = buildResbufA(0, 0, "LINE", 1, "text", -9);
  ChainHolder hold{list, false};
  EXPECT_EQ(util_acdbEntMake(list), RTERROR);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(u"acaddep (2643) util_acdbEntMake"), std::u16string::npos);
  EXPECT_EQ(GetThreadLocale(), kHostLocale);
}

TEST_F(EntityMake, RegAppAddsOnce) {
  EXPECT_TRUE(util_regApp("VARLEK_APP", nullptr));
  EXPECT_TRUE(util_regApp("VARLEK_APP", db));
  GcDbRegAppTable* table = nullptr;
  ASSERT_EQ(db->getRegAppTable(table, GcDb::kForRead), Gcad::eOk);
  int n = 0;
  GcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; !it->done(); it->step()) {
    GcDbObjectId id;
    it->getRecordId(id);
    GcDbSymbolTableRecord* rec = nullptr;
    gcdbOpenObject(rec, id, GcDb::kForRead);
    n += rec && std::u16string(rec->getName()) == u"VARLEK_APP";
    if (rec) rec->close();
  }
  delete it;
  table->close();
  EXPECT_EQ(n, 1);
}

}  // namespace
