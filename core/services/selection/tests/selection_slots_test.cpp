// The selection slots through the stand-in host with scripted answers: the
// modes and actions of the kept selection, the polygon selection, locked
// layers, loading and erasing, the cancel that brings the entities back,
// the buffer's centre and transforms.
#include <cstdint>
#include <set>
#include <string>

#include "dispatch/selection/tests/selection_drawing.h"
#include "dispatch/dispatcher/command_values.h"
#include "resbuf/chain.h"
#include "services/builders/builders.h"
#include "services/builders/list_records.h"
#include "dispatch/selection/selection_wrappers.h"
#include "services/selection/selection_slots.h"
#include "services/transform/resbuf_transform.h"

namespace {

using LogKind = vl::editor::LogEntry;

class SelectionSlots : public SelectionDrawing {
 protected:
  void SetUp() override {
    SelectionDrawing::SetUp();
    *cachedDrawingUnitsPointer() = 1000;
  }
  void TearDown() override {
    releaseSelectionState();
    deleteSelectionBuffer();
    SelectionDrawing::TearDown();
  }
  // The first words of the kept selection's members.
  static std::set<std::int32_t> kept() {
    std::set<std::int32_t> out;
    gds_name set;
    if (!keptSelection(set)) return out;
    std::int32_t n = 0;
    gcedSSLength(set, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      gds_name e;
      if (gcedSSName(set, i, e) == RTNORM) out.insert(e[0]);
    }
    return out;
  }
  // The live lines of model space by their start point's y.
  static std::multiset<double> liveLines() {
    std::multiset<double> out;
    gds_name e, next;
    for (int rc = gcdbEntNext(nullptr, e); rc == RTNORM; rc = gcdbEntNext(e, next), gds_name_set(next, e)) {
      gds_resbuf* l = gcdbEntGet(e);
      bool isLine = false;
      double y = 0;
      for (gds_resbuf* rb = l; rb; rb = rb->rbnext) {
        if (rb->restype == 0) isLine = std::u16string(rb->resval.rstring) == u"LINE";
        if (rb->restype == 10) y = rb->resval.rpoint[1];
      }
      if (isLine) out.insert(y);
      gcutRelRb(l);
    }
    return out;
  }
  static int count(const std::vector<std::u16string>& texts, const std::u16string& text) {
    int n = 0;
    for (const auto& t : texts) n += t == text;
    return n;
  }
};

TEST_F(SelectionSlots, ModesAndActionsOfTheKeptSelection) {
  gds_name a, b, c;
  line(0, 0, 10, 0, a);
  line(0, 5, 10, 5, b);
  line(0, 20, 10, 20, c);

  // Mode 2 and mode 7 (its twin) with action 2 accumulate.
  answer("crossing -1,-1 1,1\n\ncrossing -1,4 1,6\n\n");
  EXPECT_EQ(SelectEntities("Steny", 2, 2, nullptr), RTNORM);
  EXPECT_EQ(SelectEntities("Steny", 7, 2, nullptr), RTNORM);
  EXPECT_EQ(kept(), (std::set<std::int32_t>{a[0], b[0]}));
  // The prompt of string 32009 asks for each answer until Enter.
  EXPECT_EQ(count(logged(LogKind::Prompt), u"Vyberte objekty: "), 4);
  EXPECT_EQ(count(logged(LogKind::Print), u"\nSteny"), 2);

  // A cancelled selection leaves the kept selection as it was.
  answer("escape\n");
  EXPECT_EQ(SelectEntities("Steny", 2, 0, nullptr), RTCAN);
  EXPECT_EQ(kept(), (std::set<std::int32_t>{a[0], b[0]}));

  // Mode 0 with action 3 loads the kept selection without erasing it, and
  // the kept selection starts empty again.
  EXPECT_EQ(SelectEntities(nullptr, 0, 3, nullptr), RTNORM);
  EXPECT_EQ(GetBufferEntityCount(), 2);
  EXPECT_FALSE(erased(a));
  EXPECT_TRUE(kept().empty());

  struct Case {
    const char* what;
    std::string script;
    int mode, action;
    double point[3];
    int result;
    std::set<std::int32_t> kept;
  };
  const Case cases[] = {
      {"one pick replaces", "pick 5,0\n", 1, 0, {0, 0, 0}, RTNORM, {a[0]}},
      {"action 1 joins", "pick 5,20\n", 1, 1, {0, 0, 0}, RTNORM, {a[0], c[0]}},
      {"mode 0 action 0 empties", "", 0, 0, {0, 0, 0}, RTNORM, {}},
      {"the last entity", "", 4, 0, {0, 0, 0}, RTNORM, {c[0]}},
      {"the previous host selection", "", 9, 0, {0, 0, 0}, RTNORM, {b[0]}},
      {"one millimetre around the point", "", 6, 0, {10.9, 0.9, 0}, RTNORM, {a[0]}},
      {"nothing within a millimetre", "", 6, 0, {11.1, 0, 0}, RTERROR, {a[0]}},
      {"mode 10", "", 10, 1, {0, 0, 0}, RTFAIL, {a[0]}},
      {"mode 11", "", 11, 0, {0, 0, 0}, RTFAIL, {a[0]}},
      {"an unknown action", "", 4, 9, {0, 0, 0}, RTFAIL, {a[0]}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(k.script);
    double point[3] = {k.point[0], k.point[1], k.point[2]};
    EXPECT_EQ(SelectEntities("Vyberte:", k.mode, k.action, point), k.result);
    EXPECT_EQ(kept(), k.kept);
    if (k.mode == 1) {
      EXPECT_EQ(point[0], 5.0);  // the picked point
    }
  }
  // Mode 10 unhighlighted the kept selection.
  EXPECT_GE(count(logged(LogKind::Highlight), u"entity " + vl::text::fromUtf8(std::to_string(a[0])) + u" mode 4"), 1);
}

TEST_F(SelectionSlots, PolygonCrossingTwoEntitiesSelectsEachOnce) {
  gds_name a, b, c;
  line(0, 0, 0, 10, a);
  line(5, 0, 5, 10, b);
  line(20, 0, 20, 10, c);
  answer("-1,5\n6,5\n6,20\n\n");
  EXPECT_EQ(SelectEntities("Body: ", 5, 0, nullptr), RTNORM);
  EXPECT_EQ(kept(), (std::set<std::int32_t>{a[0], b[0]}));
  std::vector<std::array<double, 3>> points;
  for (const resbuf_16* rb = GetSelectionPoints(); rb; rb = rb->rbnext) {
    EXPECT_EQ(rb->restype, RT3DPOINT);
    points.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
  }
  EXPECT_EQ(points, (std::vector<std::array<double, 3>>{{-1, 5, 0}, {6, 5, 0}, {6, 20, 0}}));
  EXPECT_EQ(logged(LogKind::GrDraw).size(), 2u);
  std::vector<std::u16string> prompts = logged(LogKind::Prompt);
  ASSERT_EQ(prompts.size(), 4u);
  EXPECT_EQ(prompts[1], u"Body: ");
  EXPECT_EQ(prompts[2], u"Body [další bod]: ");

  // The same polygon from a chain of points, joined to the kept selection.
  double p[3][3] = {{-1, 5, 0}, {21, 5, 0}, {21, 6, 0}};
  resbuf_16* chain = buildResbufA(1, RT3DPOINT, p[0], RT3DPOINT, p[1], RT3DPOINT, p[2], 0);
  EXPECT_EQ(SelectEntities(chain, 8, 2, nullptr), RTNORM);
  EXPECT_EQ(kept(), (std::set<std::int32_t>{a[0], b[0], c[0]}));
  freeResbufA(chain, false);

  // One point and Enter: nothing selected, no points kept.
  answer("-1,5\n\n");
  EXPECT_EQ(SelectEntities("Body: ", 5, 0, nullptr), RTNONE);
  EXPECT_EQ(GetSelectionPoints(), nullptr);
  EXPECT_EQ(kept(), (std::set<std::int32_t>{a[0], b[0], c[0]}));

  // A polygon that crosses nothing gives the last segment's result.
  answer("100,100\n110,100\n\n");
  EXPECT_EQ(SelectEntities("Body: ", 5, 0, nullptr), RTERROR);
  EXPECT_EQ(GetSelectionPoints(), nullptr);
}

TEST_F(SelectionSlots, FilterOfBlockReferencesRestrictsLaterSelections) {
  gds_name l, insert;
  line(0, 0, 10, 0, l);
  gds_point o = {0, 0, 0};
  make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"X", 70, 0, 10, o, 0), nullptr);
  make(gcutBuildList(RTDXF0, u"POINT", 10, o, 0), nullptr);
  make(gcutBuildList(RTDXF0, u"ENDBLK", 0), nullptr);
  gds_point at = {5, 0, 0};
  make(gcutBuildList(RTDXF0, u"INSERT", 2, u"X", 10, at, 0), insert);

  SetSelectionFilter(reinterpret_cast<const resbuf_16*>(std::uintptr_t{1}));
  ASSERT_NE(selectionFilter(), nullptr);
  EXPECT_EQ(selectionFilter()->restype, 0);
  EXPECT_STREQ(selectionFilter()->resval.rstring, "INSERT");
  answer("crossing -1,-1 11,1\n\n");
  EXPECT_EQ(SelectEntities("", 2, 0, nullptr), RTNORM);
  EXPECT_EQ(kept(), (std::set<std::int32_t>{insert[0]}));

  resbuf_16* lines = buildResbufA(0, 0, "LINE", kBuildEndDxf);
  SetSelectionFilter(lines);
  freeResbufA(lines, false);  // the slot keeps its own copy
  double point[3] = {10, 0, 0};
  EXPECT_EQ(SelectEntities(nullptr, 6, 0, point), RTNORM);
  EXPECT_EQ(kept(), (std::set<std::int32_t>{l[0]}));
  SetSelectionFilter(nullptr);
  EXPECT_EQ(selectionFilter(), nullptr);
}

TEST_F(SelectionSlots, LoadingActionsAndLockedLayers) {
  addLayer(u"LOCKED", true);
  gds_name locked, plain, table;
  line(0, 0, 10, 0, locked, u"LOCKED");
  line(0, 5, 10, 5, plain);
  toPaperSpace(new GcDbTable, table);
  // The host refuses the locked line for write with status 87.
  {
    GcDbObject* object = nullptr;
    EXPECT_EQ(gcdbOpenObject(object, idOf(locked), GcDb::kForWrite), Gcad::eOnLockedLayer);
  }
  struct Case {
    int action;
    int buffered;
    bool lockedErased, plainErased;
  };
  for (const Case& c : {Case{3, 2, false, false}, Case{5, 1, false, false}, Case{4, 1, false, true}}) {
    SCOPED_TRACE(c.action);
    // Both lines and the table into the kept selection, then loaded.
    answer("crossing -1,-1 11,6\n\n");
    ASSERT_EQ(SelectEntities("", 2, 0, nullptr), RTNORM);
    gds_name keptSet;
    ASSERT_TRUE(keptSelection(keptSet));
    ASSERT_EQ(gcedSSAdd(table, keptSet, keptSet), RTNORM);
    EXPECT_EQ(SelectEntities(nullptr, 0, c.action, nullptr), RTNORM);
    EXPECT_EQ(GetBufferEntityCount(), c.buffered);  // never the table
    EXPECT_EQ(erased(locked), c.lockedErased);
    EXPECT_EQ(erased(plain), c.plainErased);
    EXPECT_TRUE(kept().empty());
  }
}

TEST_F(SelectionSlots, ErasedEntitiesComeBackOnCancel) {
  gds_name a, b;
  line(0, 0, 10, 0, a);
  line(0, 5, 10, 5, b);
  answer("crossing -1,-1 11,6\n\n");
  ASSERT_EQ(SelectEntities("", 2, 4, nullptr), RTNORM);
  EXPECT_TRUE(erased(a));
  EXPECT_TRUE(erased(b));
  EXPECT_TRUE(liveLines().empty());
  std::vector<GcDbObjectId> remembered = rememberedSelectionIds();
  EXPECT_EQ(remembered.size(), 2u);

  DXF_HEADER_BIN();
  DXF_EOF_BIN(0);
  EXPECT_EQ(liveLines(), (std::multiset<double>{0, 5}));
}

TEST_F(SelectionSlots, SelectionsAndLayoutsStraightIntoTheBuffer) {
  addLayer(u"LOCKED", true);
  gds_name locked, plain, paper;
  line(0, 0, 10, 0, locked, u"LOCKED");
  line(0, 5, 10, 5, plain);
  toPaperSpace(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(5, 5, 0)), paper);

  gds_point p1 = {-1, -1, 0}, p2 = {11, 6, 0};
  EXPECT_EQ(SelectToBuffer("C", p1, p2, 0), RTNORM);  // "_C"
  EXPECT_EQ(GetBufferEntityCount(), 2);
  EXPECT_FALSE(erased(plain));
  EXPECT_EQ(SelectToBuffer("_C", p1, p2, 1), RTNORM);
  EXPECT_EQ(GetBufferEntityCount(), 1);
  EXPECT_TRUE(erased(plain));
  EXPECT_FALSE(erased(locked));
  gds_point far1 = {100, 100, 0}, far2 = {101, 101, 0};
  EXPECT_EQ(SelectToBuffer("W", far1, far2, 0), RTERROR);
  EXPECT_EQ(GetBufferEntityCount(), 1);  // the buffer stays

  // The layouts: model space and paper space; the locked line does not open
  // for write and stays out.
  ASSERT_EQ(gcdbEntDel(plain), RTNORM);  // back again
  EXPECT_EQ(CollectLayoutsToBuffer(0), RTNORM);
  EXPECT_EQ(GetBufferEntityCount(), 2);
  EXPECT_FALSE(erased(paper));
  EXPECT_EQ(CollectLayoutsToBuffer(1), RTNORM);
  EXPECT_TRUE(erased(paper));
  EXPECT_TRUE(erased(plain));
}

TEST_F(SelectionSlots, BufferCentreAndTransforms) {
  double centre[3] = {0, 0, 0};
  double move[3] = {1, 1, 0};
  EXPECT_FALSE(GetBufferCenter(centre));
  EXPECT_FALSE(TransformBuffer(move, 0));

  ASSERT_EQ(NewSelectionBuffer(), RTNORM);
  double o[3] = {0, 0, 0}, e[3] = {10, 0, 0}, c[3] = {20, 5, 0}, dir[3] = {1, 0, 0};
  resbuf_16* xline = buildResbufA(0, 0, "XLINE", 10, o, 11, dir, kBuildEndDxf);
  BufferAddEntity(xline);
  EXPECT_FALSE(GetBufferCenter(centre));  // an XLINE has no extents
  freeResbufA(xline, false);

  ASSERT_EQ(NewSelectionBuffer(), RTNORM);
  resbuf_16* lineList = buildResbufA(0, 0, "LINE", 8, "0", 10, o, 11, e, kBuildEndDxf);
  resbuf_16* circleList = buildResbufA(0, 0, "CIRCLE", 8, "0", 10, c, 40, 2.0, kBuildEndDxf);
  BufferAddEntity(lineList);
  BufferAddEntity(circleList);
  freeResbufA(lineList, false);
  freeResbufA(circleList, false);
  ASSERT_TRUE(GetBufferCenter(centre));
  EXPECT_DOUBLE_EQ(centre[0], 10);
  EXPECT_DOUBLE_EQ(centre[1], 2.5);
  EXPECT_DOUBLE_EQ(centre[2], 0);

  // A move by minus the point: the centre goes to the origin.
  ASSERT_TRUE(TransformBuffer(centre, 0));
  double moved[3];
  ASSERT_TRUE(GetBufferCenter(moved));
  EXPECT_NEAR(moved[0], 0, 1e-12);
  EXPECT_NEAR(moved[1], 0, 1e-12);
  EXPECT_FALSE(TransformBuffer(nullptr, 0));

  // User to world and back with a user system moved by (100, 0, 0): the
  // directive maps the user system onto the world system, so its origin
  // goes to the world's.
  UserSystemReader previous = setUserSystemReader([](GcGeVector3d& x, GcGeVector3d& y, GcGePoint3d& origin) {
    x = GcGeVector3d(1, 0, 0);
    y = GcGeVector3d(0, 1, 0);
    origin = GcGePoint3d(100, 0, 0);
    return true;
  });
  ASSERT_TRUE(TransformBuffer(nullptr, 1));
  ASSERT_TRUE(GetBufferCenter(moved));
  EXPECT_NEAR(moved[0], -100, 1e-9);
  ASSERT_TRUE(TransformBuffer(nullptr, 2));
  ASSERT_TRUE(GetBufferCenter(moved));
  EXPECT_NEAR(moved[0], 0, 1e-9);
  setUserSystemReader(previous);
}

TEST_F(SelectionSlots, SlotsFilledOnALocalTable) {
  Export2D table{};
  fillSelectionSlots(table);
  EXPECT_EQ(table.SelectToBuffer, &SelectToBuffer);
  EXPECT_EQ(table.SelectEntities, &SelectEntities);
  EXPECT_EQ(table.GetSelectionPoints, &GetSelectionPoints);
  EXPECT_EQ(table.EraseLoadedEntities, &EraseLoadedEntities);
  EXPECT_EQ(table.SetSelectionFilter, &SetSelectionFilter);
  EXPECT_EQ(table.GetBufferCenter, &GetBufferCenter);
  EXPECT_EQ(table.TransformBuffer, &TransformBuffer);
  EXPECT_EQ(table.CollectLayoutsToBuffer, &CollectLayoutsToBuffer);
  EXPECT_EQ(table.alt_entnext, nullptr);
}

}  // namespace
