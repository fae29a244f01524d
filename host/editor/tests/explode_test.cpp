// EXPLODE of a placed block reference and of a polyline with a bulge; the
// command chain passes the reference by name, as the product's insertion
// does.
#include <cmath>

#include "editor_fixture.h"

namespace {

using Explode = EditorTest;

std::vector<std::u16string> typesInDrawing() {
  std::vector<std::u16string> out;
  gds_name e{0, 0}, next;
  while (gcdbEntNext(e, next) == RTNORM) {
    gds_name_set(next, e);
    gds_resbuf* l = gcdbEntGet(e);
    for (gds_resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 0) out.push_back(r->resval.rstring);
    gcutRelRb(l);
  }
  return out;
}

TEST_F(Explode, ReferenceBecomesItsPlacedEntities) {
  gds_point origin = {0, 0, 0}, end = {2, 0, 0}, at = {10, 5, 0};
  auto make = [](gds_resbuf* l) { int rc = gcdbEntMake(l); gcutRelRb(l); return rc; };
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"B", 70, 0, 10, origin, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, origin, 11, end, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);
  // Turned by 90 degrees and scaled by 3: the line runs from (10,5) to (10,11).
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 2, u"B", 10, at, 41, 3.0, 42, 3.0, 43, 3.0, 50, M_PI / 2, 0)), RTNORM);
  gds_name ref;
  ASSERT_EQ(gcdbEntLast(ref), RTNORM);
  gds_resbuf* chain = gcutBuildList(RTSTR, u"_EXPLODE", RTENAME, ref, RTSTR, u"", 0);
  EXPECT_EQ(gcedCmdS(chain), RTNORM);
  gcutRelRb(chain);
  EXPECT_EQ(typesInDrawing(), (std::vector<std::u16string>{u"LINE"}));
  gds_name line;
  ASSERT_EQ(gcdbEntLast(line), RTNORM);
  gds_resbuf* l = gcdbEntGet(line);
  for (gds_resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 10) { EXPECT_NEAR(r->resval.rpoint[0], 10, 1e-9); EXPECT_NEAR(r->resval.rpoint[1], 5, 1e-9); }
    if (r->restype == 11) { EXPECT_NEAR(r->resval.rpoint[0], 10, 1e-9); EXPECT_NEAR(r->resval.rpoint[1], 11, 1e-9); }
  }
  gcutRelRb(l);
}

TEST_F(Explode, PolylineBecomesLinesAndArcs) {
  gds_point p0 = {0, 0, 0}, p1 = {10, 0, 0}, p2 = {10, 10, 0};
  gds_resbuf* pl = gcutBuildList(RTDXF0, u"LWPOLYLINE", 100, u"AcDbEntity", 100, u"AcDbPolyline", 90, 3, 70, 0,
                                 10, p0, 10, p1, 42, 1.0, 10, p2, 0);
  ASSERT_EQ(gcdbEntMake(pl), RTNORM);
  gcutRelRb(pl);
  vl::editor::Input pick;
  pick.kind = vl::editor::Input::Last;
  vl::editor::session().queue(pick);
  answer({u""});
  EXPECT_EQ(run(u"_EXPLODE"), RTNORM);
  EXPECT_EQ(typesInDrawing(), (std::vector<std::u16string>{u"LINE", u"ARC"}));
  gds_name arc;
  gcdbEntLast(arc);
  gds_resbuf* l = gcdbEntGet(arc);
  for (gds_resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 10) { EXPECT_NEAR(r->resval.rpoint[0], 10, 1e-9); EXPECT_NEAR(r->resval.rpoint[1], 5, 1e-9); }
    if (r->restype == 40) {
      EXPECT_NEAR(r->resval.rreal, 5, 1e-9);
    }
  }
  gcutRelRb(l);
}

}  // namespace

namespace {

using DimStyle = EditorTest;

TEST_F(DimStyle, SaveMakesAStyleAndRestoreMakesItCurrent) {
  answer({u"_S", u"VARLEK"});
  EXPECT_EQ(run(u"_-DIMSTYLE"), RTNORM);
  gds_resbuf* rec = gcdbTblSearch(u"DIMSTYLE", u"VARLEK", 0);
  EXPECT_NE(rec, nullptr);
  gcutRelRb(rec);
  answer({u"_R", u"Standard"});
  EXPECT_EQ(run(u"_-DIMSTYLE"), RTNORM);
  gds_resbuf v{};
  ASSERT_EQ(gcedGetVar(u"DIMSTYLE", &v), RTNORM);
  EXPECT_EQ(std::u16string(v.resval.rstring), u"Standard");
  std::free(v.resval.rstring);
  answer({u"_R", u"NOSUCH"});
  EXPECT_EQ(run(u"_-DIMSTYLE"), RTNORM);
  EXPECT_EQ(countOf(vl::editor::LogEntry::Error), 1);
}

}  // namespace

namespace {

using Undo = EditorTest;

int entityCount() {
  int n = 0;
  gds_name e{0, 0}, next;
  while (gcdbEntNext(e, next) == RTNORM) {
    gds_name_set(next, e);
    ++n;
  }
  return n;
}

TEST_F(Undo, BackReturnsToTheLastMark) {
  const char16_t* steps[][2] = {{u"_UNDO", u"_M"}, {u"_POINT", u"1,1"}, {u"_UNDO", u"_M"},
                                {u"_POINT", u"2,2"}, {u"_POINT", u"3,3"}};
  for (auto& step : steps) {
    answer({step[1]});
    EXPECT_EQ(run(step[0]), RTNORM);
  }
  EXPECT_EQ(entityCount(), 3);
  answer({u"_B"});
  EXPECT_EQ(run(u"_UNDO"), RTNORM);
  EXPECT_EQ(entityCount(), 1);
  answer({u"_B"});
  EXPECT_EQ(run(u"_UNDO"), RTNORM);
  EXPECT_EQ(entityCount(), 0);
  answer({u"_B"});
  EXPECT_EQ(run(u"_UNDO"), RTNORM);  // no mark left: nothing happens
  EXPECT_EQ(entityCount(), 0);
}

}  // namespace

namespace {

using AttEdit = EditorTest;

TEST_F(AttEdit, TheReferenceIsRecorded) {
  gds_point origin = {0, 0, 0};
  auto make = [](gds_resbuf* l) { int rc = gcdbEntMake(l); gcutRelRb(l); return rc; };
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"B", 70, 0, 10, origin, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"POINT", 10, origin, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 2, u"B", 10, origin, 0)), RTNORM);
  gds_name ref;
  ASSERT_EQ(gcdbEntLast(ref), RTNORM);
  gds_resbuf* chain = gcutBuildList(RTSTR, u"_ATTEDIT", RTENAME, ref, 0);
  EXPECT_EQ(gcedCmdS(chain), RTNORM);
  gcutRelRb(chain);
  gds_resbuf* l = gcdbEntGet(ref);
  std::u16string handle;
  for (gds_resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 5) handle = r->resval.rstring;
  gcutRelRb(l);
  EXPECT_NE(vl::editor::session().logText().find("attedit of the reference " + std::string(handle.begin(), handle.end())),
            std::string::npos);
}

}  // namespace
