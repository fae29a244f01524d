// The drags that place the last entity and block references, driven by
// host script lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "gced/session.h"
#include "script.h"
#include "services/jig/drag_jigs.h"

namespace {

using vl::editor::session;

class DragJigs : public ::testing::Test {
protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    session().reset();
  }
  void TearDown() override {
    session().setSource(nullptr);
    session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  void answer(const std::string& lines) {
    script = std::make_unique<vl::hostprog::Script>(vl::hostprog::Script::fromText(lines));
    session().setSource(script.get());
  }
  // A line from (0, 0) to (10, 0), the drawing's last entity.
  void drawLine() {
    gds_point a = {0, 0, 0}, b = {10, 0, 0};
    gds_resbuf* list = gcutBuildList(RTDXF0, u"LINE", 10, a, 11, b, 0);
    ASSERT_EQ(gcdbEntMake(list), RTNORM);
    gcutRelRb(list);
    ASSERT_EQ(gcdbEntLast(source), RTNORM);
  }
  // The start and end of the last line, and how many entities are live.
  bool lastLine(GcGePoint3d& start, GcGePoint3d& end) {
    gds_name last;
    GcDbObjectId id;
    GcDbLine* line = nullptr;
    if (gcdbEntLast(last) != RTNORM || gcdbGetObjectId(id, last) != Gcad::eOk ||
        gcdbOpenObject(line, id, GcDb::kForRead) != Gcad::eOk || !line)
      return false;
    start = line->startPoint();
    end = line->endPoint();
    line->close();
    return !(last[0] == source[0] && last[1] == source[1]);
  }
  bool sourceErased() {
    GcDbObjectId id;
    GcDbEntity* e = nullptr;
    if (gcdbGetObjectId(id, source) != Gcad::eOk ||
        gcdbOpenObject(e, id, GcDb::kForRead, true) != Gcad::eOk)
      return false;
    bool erased = e->isErased();
    e->close();
    return erased;
  }
  GcDbDatabase* db = nullptr;
  gds_name source = {0, 0};
  std::unique_ptr<vl::hostprog::Script> script;
};

void expectPoint(const GcGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(DragJigs, MoveRotateMovesThenTurnsTheCopy) {
  drawLine();
  // Enter while moving brings the copy back to the base and drags on.
  answer("sample 0 5,5\nenter\nsample 0 1,1\n3,4\nsample 0 45\n90\n");
  vlJigMoveRot jig(u"Posun: ", u"Natočení: ", GcGePoint3d(0, 0, 0));
  jig.takeLastEntity();
  ASSERT_TRUE(jig.run());
  GcGePoint3d a, b;
  ASSERT_TRUE(lastLine(a, b));
  expectPoint(a, 3, 4);
  expectPoint(b, 3, 14);
  EXPECT_TRUE(sourceErased());
  EXPECT_NEAR(jig.finalAngle(), M_PI / 2, 1e-12);
}

TEST_F(DragJigs, MoveRotatePhasesAndStartAngle) {
  struct Case {
    const char* name;
    const char16_t* move;
    const char16_t* rotate;
    std::string lines;
    bool placed;
    double x0, y0, x1, y1;
  };
  const Case cases[] = {
      {"no move prompt: straight to rotation", u"", u"Natočení: ", "90\n", true, 0, 0, 0, 10},
      {"no prompts: appended unchanged at once", u"", u"", "", true, 0, 0, 10, 0},
      {"cancel while moving", u"Posun: ", u"Natočení: ", "sample 0 5,5\nescape\n", false, 0, 0, 0, 0},
      {"cancel while turning", u"Posun: ", u"Natočení: ", "2,0\nescape\n", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    drawLine();
    answer(c.lines);
    vlJigMoveRot jig(c.move, c.rotate, GcGePoint3d(0, 0, 0));
    jig.takeLastEntity();
    EXPECT_EQ(jig.run(), c.placed);
    EXPECT_TRUE(sourceErased());
    GcGePoint3d a, b;
    EXPECT_EQ(lastLine(a, b), c.placed);
    if (c.placed) {
      expectPoint(a, c.x0, c.y0);
      expectPoint(b, c.x1, c.y1);
    }
  }
  // Without a last entity there is nothing to drag.
  TearDown();
  SetUp();
  vlJigMoveRot empty(u"Posun: ", u"", GcGePoint3d(0, 0, 0));
  empty.takeLastEntity();
  EXPECT_FALSE(empty.run());
}

TEST_F(DragJigs, StartAngleShowsInThePromptAndEnterKeepsIt) {
  drawLine();
  // A user system turned by a quarter: the start angle is in its plane.
  db->setUcs(GcGePoint3d(0, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0));
  answer("enter\n");
  vlJigMoveRot jig(u"", u"Natočení", GcGePoint3d(0, 0, 0));
  jig.takeLastEntity();
  jig.setStartAngle(M_PI / 2);
  EXPECT_EQ(jig.rotatePrompt(), u"Natočení <90.00>:");
  ASSERT_TRUE(jig.run());
  EXPECT_NEAR(jig.finalAngle(), M_PI / 2, 1e-12);
  GcGePoint3d a, b;
  ASSERT_TRUE(lastLine(a, b));
  // A quarter in the user plane is half round in the world.
  expectPoint(b, -10, 0);
  EXPECT_EQ(session().logEntries().front().text, u"Natočení <90.00>:");
}

TEST_F(DragJigs, EntityDragTakesTheLastEntity) {
  drawLine();
  // Enter while moving takes the base point; Enter while turning angle 0.
  answer("sample 0 4,4\nenter\nenter\n");
  gcedJigEnt jig(u"Posun: ", u"Natočení: ", GcGePoint3d(1, 1, 0));
  ASSERT_TRUE(jig.hasCopy());
  ASSERT_TRUE(jig.run());
  GcGePoint3d a, b;
  ASSERT_TRUE(lastLine(a, b));
  expectPoint(a, 0, 0);
  expectPoint(b, 10, 0);
  EXPECT_TRUE(sourceErased());

  TearDown();
  SetUp();
  drawLine();
  answer("2,3\n90\n");
  gcedJigEnt turned(u"Posun: ", u"Natočení: ", GcGePoint3d(0, 0, 0));
  ASSERT_TRUE(turned.run());
  ASSERT_TRUE(lastLine(a, b));
  expectPoint(a, 2, 3);
  expectPoint(b, 2, 13);
}

TEST_F(DragJigs, BlockJigPositionAndRotation) {
  struct Case {
    const char* name;
    bool reset;
    bool fixed;
    std::string lines;
    bool placed;
    double x, y, rotation;
  };
  const Case cases[] = {
      {"point, then a turn", false, false, "sample 0 2,2\n5,6\n90\n", true, 5, 6, 0.5 + M_PI / 2},
      {"Enter at the rotation gives 0", false, false, "5,6\nenter\n", true, 5, 6, 0.0},
      {"Enter without reset cancels", false, false, "enter\n", false, 0, 0, 0},
      {"status 10 without reset cancels", false, false, "sample 10\n", false, 0, 0, 0},
      {"Enter with reset goes to the origin and asks again", true, false, "enter\n7,8\nenter\n", true, 7,
       8, 0.0},
      {"Escape at the rotation", false, false, "5,6\nescape\n", false, 0, 0, 0},
      {"fixed rotation is never asked", false, true, "5,6\n", true, 5, 6, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session().reset();
    answer(c.lines);
    GcDbBlockReference source(GcGePoint3d(1, 2, 0), GcDbObjectId());
    source.setRotation(0.5);
    adskBlockJig jig(&source, "Umístění: ", "Natočení: ");
    if (c.fixed) jig.setFixedRotation(1.25);
    EXPECT_EQ(jig.drag(c.reset), c.placed);
    if (c.placed) {
      expectPoint(jig.position(), c.x, c.y);
      EXPECT_NEAR(jig.rotation(), c.rotation, 1e-12);
    }
    // The source reference is never touched.
    expectPoint(source.position(), 1, 2);
    EXPECT_EQ(source.rotation(), 0.5);
  }
}

}  // namespace
