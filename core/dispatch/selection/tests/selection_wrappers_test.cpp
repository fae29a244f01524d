// The selection-set wrappers against the stand-in host, with the user's
// answers scripted.
#include <set>

#include "resbuf/chain.h"
#include "dispatch/selection/selection_wrappers.h"
#include "selection_drawing.h"

namespace {

using LogKind = vl::editor::LogEntry;

class SelectionWrappers : public SelectionDrawing {
 protected:
  std::set<std::int32_t> members(const gds_name set) {
    std::set<std::int32_t> out;
    std::int32_t n = 0;
    util_acedSSLength(set, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      gds_name e;
      if (util_acedSSName(set, i, e) == RTNORM) out.insert(e[0]);
    }
    return out;
  }
};

TEST_F(SelectionWrappers, PromptPairAndPlainForms) {
  gds_name a, b;
  line(0, 0, 10, 0, a);
  line(0, 5, 10, 5, b);
  answer("crossing -1,-1 1,1\n\n");
  selectionPrompts prompts = {"Vyberte objekty: ", "Odeberte: "};
  gds_name set;
  ASSERT_EQ(util_acedSSGet(":$", &prompts, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(members(set), (std::set<std::int32_t>{a[0]}));
  util_acedSSFree(set);
  EXPECT_EQ(logged(LogKind::Prompt).front(), u"Vyberte objekty: ");

  // ":$" without the pair asks with the host's own prompt.
  vl::editor::session().reset();
  answer("crossing -1,4 1,6\n\n");
  ASSERT_EQ(util_acedSSGet(":$", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(members(set), (std::set<std::int32_t>{b[0]}));
  util_acedSSFree(set);
  EXPECT_NE(logged(LogKind::Prompt).front(), u"Vyberte objekty: ");
}

TEST_F(SelectionWrappers, NothingSelectedIsAnErrorAndEscapeCancels) {
  line(0, 0, 10, 0);
  gds_name set;
  answer("\n");
  EXPECT_EQ(util_acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTERROR);
  answer("escape\n");
  EXPECT_EQ(util_acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTCAN);
  gds_point p1 = {100, 100, 0}, p2 = {200, 200, 0};
  EXPECT_EQ(util_acedSSGet("_C", p1, p2, nullptr, set), RTERROR);
}

TEST_F(SelectionWrappers, FenceAndPolygonTakeNarrowPointChains) {
  gds_name a, b, c;
  line(0, 0, 0, 10, a);
  line(5, 0, 5, 10, b);
  line(20, 0, 20, 10, c);
  double p[3][3] = {{-1, 5, 0}, {6, 5, 0}, {6, 20, 0}};
  resbuf_16* fence = buildResbufA(1, RT3DPOINT, p[0], RT3DPOINT, p[1], RT3DPOINT, p[2], 0);
  ASSERT_NE(fence, nullptr);
  gds_name set;
  ASSERT_EQ(util_acedSSGet("_F", fence, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(members(set), (std::set<std::int32_t>{a[0], b[0]}));
  util_acedSSFree(set);
  ASSERT_EQ(util_acedSSGet("CP", fence, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(members(set), (std::set<std::int32_t>{a[0], b[0]}));
  util_acedSSFree(set);
  freeResbufA(fence, true);

  // A filter travels as a wide copy: only the layer asked for.
  addLayer(u"ZDI", false);
  gds_name d;
  line(0, 3, 1, 3, d, u"ZDI");
  resbuf_16* filter = buildResbufA(0, 8, "ZDI", kBuildEndDxf);
  gds_point w1 = {-5, -5, 0}, w2 = {30, 30, 0};
  ASSERT_EQ(util_acedSSGet("_C", w1, w2, filter, set), RTNORM);
  EXPECT_EQ(members(set), (std::set<std::int32_t>{d[0]}));
  util_acedSSFree(set);
  freeResbufA(filter, false);
}

TEST_F(SelectionWrappers, LayoutEntitiesLeaveOutExternalReferencesAndLockedLayers) {
  addLayer(u"LOCKED", true);
  gds_name plain, locked, xrefInsert, paper;
  line(0, 0, 1, 0, plain);
  line(0, 1, 1, 1, locked, u"LOCKED");
  gds_point origin = {0, 0, 0};
  make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"XREF", 70, 0, 10, origin, 0), nullptr);
  make(gcutBuildList(RTDXF0, u"LINE", 10, origin, 11, origin, 0), nullptr);
  make(gcutBuildList(RTDXF0, u"ENDBLK", 0), nullptr);
  {
    GcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, GcDb::kForRead), Gcad::eOk);
    GcDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(u"XREF", record, GcDb::kForWrite), Gcad::eOk);
    auto* block = static_cast<GcDbBlockTableRecord*>(record);
    block->setBlockFlags(block->blockFlags() | 4);
    block->close();
    table->close();
  }
  make(gcutBuildList(RTDXF0, u"INSERT", 2, u"XREF", 10, origin, 0), xrefInsert);
  toPaperSpace(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(5, 5, 0)), paper);

  gds_name set;
  ASSERT_EQ(util_acedSSAdd(nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(util_ssAddLayoutEntities(set), RTNORM);
  EXPECT_EQ(members(set), (std::set<std::int32_t>{plain[0], paper[0]}));
  util_acedSSFree(set);
}

TEST_F(SelectionWrappers, UneditableAndLockedMembersDropped) {
  addLayer(u"LOCKED", true);
  gds_name table, leader, locked, plain;
  auto* t = new GcDbTable;
  auto* m = new GcDbMLeader;
  {
    GcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, GcDb::kForRead), Gcad::eOk);
    GcDbSymbolTableRecord* model = nullptr;
    ASSERT_EQ(blocks->getAt(u"*Model_Space", model, GcDb::kForWrite), Gcad::eOk);
    GcDbObjectId id;
    static_cast<GcDbBlockTableRecord*>(model)->appendGcDbEntity(id, t);
    { gds_name n; gcdbGetAdsName(n, id); gds_name_set(n, table); }
    static_cast<GcDbBlockTableRecord*>(model)->appendGcDbEntity(id, m);
    { gds_name n; gcdbGetAdsName(n, id); gds_name_set(n, leader); }
    t->close();
    m->close();
    model->close();
    blocks->close();
  }
  line(0, 0, 1, 0, locked, u"LOCKED");
  line(0, 1, 1, 1, plain);

  struct Case {
    const char* what;
    bool dropLocked;
    std::set<std::int32_t> left;
  };
  for (const Case& c : {Case{"with locked layers", true, {plain[0]}},
                        Case{"without", false, {locked[0], plain[0]}}}) {
    SCOPED_TRACE(c.what);
    gds_name set;
    setOf({table, leader, locked, plain}, set);
    EXPECT_EQ(util_ssDropUneditable(set, c.dropLocked), RTNORM);
    EXPECT_EQ(members(set), c.left);
    util_acedSSFree(set);
  }
  gds_name set;
  setOf({table, locked, plain}, set);
  EXPECT_EQ(util_ssRemoveLocked(set), RTNORM);
  EXPECT_EQ(members(set), (std::set<std::int32_t>{table[0], plain[0]}));
  util_acedSSFree(set);
  gds_name bad = {0, 0};
  EXPECT_NE(util_ssDropUneditable(bad, true), RTNORM);
}

TEST_F(SelectionWrappers, EraseKeepsAnnotativeViewportsAndClipBoundaries) {
  addLayer(u"LOCKED", true);
  gds_name text, viewport, boundary, locked, plain;
  gds_point at = {0, 0, 0};
  make(gcutBuildList(RTDXF0, u"TEXT", 10, at, 40, 2.5, 1, u"popis", 0), text);
  makeAnnotative(text);
  toPaperSpace(new GcDbViewport, viewport);
  toPaperSpace(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(5, 5, 0)), boundary);
  {
    GcDbEntity* e = open<GcDbEntity>(boundary, GcDb::kForWrite);
    e->addPersistentReactor(idOf(viewport));
    e->close();
  }
  line(0, 0, 1, 0, locked, u"LOCKED");
  line(0, 1, 1, 1, plain);
  gds_name set;
  setOf({text, viewport, boundary, locked, plain}, set);
  eraseSSget(1, set);
  EXPECT_NE(gcedSSFree(set), RTNORM);  // released already
  EXPECT_FALSE(erased(text));
  EXPECT_FALSE(erased(viewport));
  EXPECT_FALSE(erased(boundary));
  EXPECT_FALSE(erased(locked));
  EXPECT_TRUE(erased(plain));

  // Kind 2 erases the last entity; other kinds nothing.
  gds_name last;
  line(5, 5, 6, 6, last);
  eraseSSget(3, set);
  EXPECT_FALSE(erased(last));
  eraseSSget(2, set);
  EXPECT_TRUE(erased(last));
}

TEST_F(SelectionWrappers, LoadedEntitiesErasedLaterSkipTheErasedOnes) {
  gds_name a, b;
  line(0, 0, 1, 0, a);
  line(0, 1, 1, 1, b);
  gds_name set;
  setOf({a, b}, set);
  util_ssToIdArray(set);
  util_acedSSFree(set);
  ASSERT_EQ(rememberedSelectionIds().size(), 2u);
  ASSERT_EQ(gcdbEntDel(a), RTNORM);
  EraseLoadedEntities();
  EXPECT_TRUE(erased(a));
  EXPECT_TRUE(erased(b));
  EXPECT_EQ(rememberedSelectionIds().size(), 2u);
  // A later selection replaces the remembered ids.
  gds_name c;
  line(0, 2, 1, 2, c);
  setOf({c}, set);
  util_ssToIdArray(set);
  util_acedSSFree(set);
  ASSERT_EQ(rememberedSelectionIds().size(), 1u);
}

}  // namespace
