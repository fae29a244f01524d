// Selection by geometry: a table of windows, crossings, polygons and fences
// against a line, a second line, an arc, a polyline with a bulge, a text
// and a leader, worked out by hand.
#include <cmath>
#include <map>
#include <set>

#include "editor_fixture.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"

namespace {

class Selection : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    gds_point a = {0, 0, 0}, b = {10, 0, 0}, c = {5, 5, 0}, d = {25, 5, 0}, centre = {30, 0, 0};
    add(u"L1", gcutBuildList(RTDXF0, u"LINE", 10, a, 11, b, 0));
    add(u"L2", gcutBuildList(RTDXF0, u"LINE", 10, c, 11, d, 0));
    // Quarter arc from (35,0) to (30,5).
    add(u"A1", gcutBuildList(RTDXF0, u"ARC", 10, centre, 40, 5.0, 50, 0.0, 51, M_PI / 2, 0));
    // Half circle below the chord (0,20)-(10,20): down to (5,15).
    gds_point p0 = {0, 20, 0}, p1 = {10, 20, 0};
    add(u"P1", gcutBuildList(RTDXF0, u"LWPOLYLINE", 100, u"AcDbEntity", 100, u"AcDbPolyline", 90, 2, 70, 0,
                             10, p0, 42, 1.0, 10, p1, 0));
    // Text of two characters, height 2: its box is (40,0)-(44,2).
    gds_point t = {40, 0, 0};
    add(u"T1", gcutBuildList(RTDXF0, u"TEXT", 10, t, 40, 2.0, 1, u"AB", 0));
    // A leader from (50,0) up to (55,5) and on to (60,5).
    gds_point v0 = {50, 0, 0}, v1 = {55, 5, 0}, v2 = {60, 5, 0};
    add(u"D1", gcutBuildList(RTDXF0, u"LEADER", 3, u"Standard", 71, 1, 76, 3, 10, v0, 10, v1, 10, v2, 0));
  }
  void add(const char16_t* label, gds_resbuf* list) {
    ASSERT_EQ(gcdbEntMake(list), RTNORM) << std::u16string(label).size();
    gcutRelRb(list);
    gds_name e;
    gcdbEntLast(e);
    GcDbObjectId id;
    gcdbGetObjectId(id, e);
    labels[id.asOldId()] = label;
  }
  // The labels of the set's members; the set is freed.
  std::set<std::u16string> members(int rc, gds_name set) {
    std::set<std::u16string> out;
    if (rc != RTNORM) return out;
    std::int32_t n = 0;
    gcedSSLength(set, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      gds_name e;
      gcedSSName(set, i, e);
      GcDbObjectId id;
      gcdbGetObjectId(id, e);
      out.insert(labels[id.asOldId()]);
    }
    gcedSSFree(set);
    return out;
  }
  std::map<std::intptr_t, std::u16string> labels;
};

struct Case {
  const char16_t* mode;
  std::vector<std::array<double, 2>> points;
  std::set<std::u16string> expected;
};

TEST_F(Selection, GeometryCases) {
  const std::vector<Case> cases = {
      {u"W", {{-1, -1}, {11, 1}}, {u"L1"}},
      {u"_W", {{-1, -1}, {9, 1}}, {}},                         // the line leaves the window
      {u"C", {{8, -1}, {12, 6}}, {u"L1", u"L2"}},              // both lines pass through
      {u"C", {{31, 1}, {33, 2}}, {}},                          // inside the arc's box, off the arc
      {u"C", {{34, -1}, {36, 1}}, {u"A1"}},                    // the arc's start
      {u"WP", {{-1, 14}, {11, 14}, {11, 21}, {-1, 21}}, {u"P1"}},
      {u"WP", {{-1, 16}, {11, 16}, {11, 21}, {-1, 21}}, {}},   // the bulge dips out below
      {u"CP", {{-1, 16}, {11, 16}, {11, 21}, {-1, 21}}, {u"P1"}},
      {u"_CP", {{3, 17}, {7, 17}, {5, 19}}, {}},               // inside the half circle, touching nothing
      {u"F", {{5, 14}, {5, 16}}, {u"P1"}},                     // over the bulge's lowest point
      {u"F", {{5, 16}, {5, 19}}, {}},
      {u"_F", {{29, 4}, {36, 4}}, {u"A1"}},                    // the arc at (33,4)
      {u"F", {{24, 4}, {24, 6}, {36, 3}}, {u"L2", u"A1"}},   // the arc between x 33 and 34
      {u"W", {{39, -1}, {45, 3}}, {u"T1"}},
      {u"W", {{39, -1}, {43, 3}}, {}},                         // the text's box reaches x 44
      {u"C", {{43, 1}, {46, 4}}, {u"T1"}},
      {u"W", {{49, -1}, {61, 6}}, {u"D1"}},
      {u"W", {{49, -1}, {59, 6}}, {}},                         // the leader goes on to x 60
      {u"C", {{57, 4}, {58, 6}}, {u"D1"}},                     // its second piece
      {u"C", {{50, 3}, {51, 4}}, {}},                          // beside its first piece
  };
  for (const Case& c : cases) {
    gds_name set;
    int rc;
    std::u16string mode = c.mode;
    if (mode == u"W" || mode == u"_W" || mode == u"C") {
      gds_point a = {c.points[0][0], c.points[0][1], 0}, b = {c.points[1][0], c.points[1][1], 0};
      rc = gcedSSGet(c.mode, a, b, nullptr, set);
    } else {
      gds_resbuf* chain = nullptr;
      for (auto it = c.points.rbegin(); it != c.points.rend(); ++it) {
        gds_point p = {(*it)[0], (*it)[1], 0};
        gds_resbuf* rb = gcutBuildList(RTPOINT, p, 0);
        rb->rbnext = chain;
        chain = rb;
      }
      rc = gcedSSGet(c.mode, chain, nullptr, nullptr, set);
      gcutRelRb(chain);
    }
    EXPECT_EQ(rc, c.expected.empty() ? RTNONE : RTNORM) << "case " << &c - &cases[0];
    EXPECT_EQ(members(rc, set), c.expected) << "case " << &c - &cases[0];
  }
}

TEST_F(Selection, FiltersWholeDrawingAndUserAnswers) {
  gds_name set;
  gds_resbuf* lines = gcutBuildList(RTDXF0, u"LINE,ARC", 0);
  EXPECT_EQ(members(gcedSSGet(u"X", nullptr, nullptr, lines, set), set),
            (std::set<std::u16string>{u"L1", u"L2", u"A1"}));
  gcutRelRb(lines);

  // The user answers a window, then a pick on the arc, then Enter.
  vl::editor::Input window;
  window.kind = vl::editor::Input::Window;
  window.points = {{-1, -1, 0}, {11, 1, 0}};
  vl::editor::session().queue(window);
  vl::editor::Input pick;
  pick.kind = vl::editor::Input::Pick;
  pick.points = {{30 + 5 * std::cos(0.5), 5 * std::sin(0.5) + 0.2, 0}};
  vl::editor::session().queue(pick);
  answer({u""});
  EXPECT_EQ(members(gcedSSGet(nullptr, nullptr, nullptr, nullptr, set), set),
            (std::set<std::u16string>{u"L1", u"A1"}));
  // "P" is the previous set; Enter alone selects nothing.
  EXPECT_EQ(members(gcedSSGet(u"_P", nullptr, nullptr, nullptr, set), set),
            (std::set<std::u16string>{u"L1", u"A1"}));
  answer({u""});
  EXPECT_EQ(gcedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNONE);

  // ":$" asks with the caller's prompt.
  const GcChar* prompts[2] = {u"Vyberte stěny:", u"Odeberte:"};
  vl::editor::Input fence;
  fence.kind = vl::editor::Input::Fence;
  fence.points = {{5, 14, 0}, {5, 16, 0}};
  vl::editor::session().queue(fence);
  answer({u""});
  EXPECT_EQ(members(gcedSSGet(u":$", prompts, nullptr, nullptr, set), set), (std::set<std::u16string>{u"P1"}));
  EXPECT_NE(vl::editor::session().logText().find("prompt: Vyberte stěny:"), std::string::npos);
}

// "A" (all): every entity of the current space except those on frozen or
// locked layers.
TEST_F(Selection, AllLeavesFrozenAndLockedLayersOut) {
  gds_name set;
  EXPECT_EQ(members(gcedSSGet(u"_A", nullptr, nullptr, nullptr, set), set),
            (std::set<std::u16string>{u"L1", u"L2", u"A1", u"P1", u"T1", u"D1"}));
  for (auto [layer, frozen] : {std::pair{u"ZMRAZENA", true}, std::pair{u"ZAMCENA", false}}) {
    GcDbLayerTable* table = nullptr;
    ASSERT_EQ(gcdbHostApplicationServices()->workingDatabase()->getLayerTable(table, GcDb::kForWrite), Gcad::eOk);
    auto* record = new GcDbLayerTableRecord;
    record->setName(layer);
    if (frozen) record->setIsFrozen(true);
    else record->setIsLocked(true);
    ASSERT_EQ(table->add(record), Gcad::eOk);
    record->close();
    table->close();
    gds_point at = {50, 50, 0};
    add(layer, gcutBuildList(RTDXF0, u"POINT", 8, layer, 10, at, 0));
  }
  EXPECT_EQ(members(gcedSSGet(u"A", nullptr, nullptr, nullptr, set), set),
            (std::set<std::u16string>{u"L1", u"L2", u"A1", u"P1", u"T1", u"D1"}));
}

TEST_F(Selection, SetFunctionsAndEntitySelection) {
  gds_name e, empty, same;
  gds_point at;
  answer({u"20,5.5"});  // near the second line
  ASSERT_EQ(gcedEntSel(u"Select:", e, at), RTNORM);
  EXPECT_DOUBLE_EQ(at[0], 20);
  ASSERT_EQ(gcedSSAdd(nullptr, nullptr, empty), RTNORM);
  std::int32_t n = -1;
  EXPECT_EQ(gcedSSLength(empty, &n), RTNORM);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(gcedSSMemb(e, empty), RTERROR);
  EXPECT_EQ(gcedSSAdd(e, empty, empty), RTNORM);
  EXPECT_EQ(gcedSSAdd(e, empty, same), RTNORM);  // a copy; adding twice keeps one
  gcedSSLength(same, &n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(gcedSSMemb(e, empty), RTNORM);
  EXPECT_EQ(members(RTNORM, empty), (std::set<std::u16string>{u"L2"}));
  EXPECT_EQ(gcedSSLength(empty, &n), RTERROR);  // freed
  gcedSSFree(same);
  answer({u"100,100"});
  EXPECT_EQ(gcedEntSel(u"Select:", e, at), RTERROR);  // nothing there
}

TEST_F(Selection, EraseTakesTheUsersSelection) {
  vl::editor::Input crossing;
  crossing.kind = vl::editor::Input::Crossing;
  crossing.points = {{8, -1, 0}, {12, 6, 0}};
  vl::editor::session().queue(crossing);
  answer({u""});
  EXPECT_EQ(run(u"_ERASE"), RTNORM);
  gds_name set;
  EXPECT_EQ(members(gcedSSGet(u"X", nullptr, nullptr, nullptr, set), set),
            (std::set<std::u16string>{u"A1", u"P1", u"T1", u"D1"}));
}

}  // namespace
