// Drawing files: written from a selection, inserted into the drawing, and
// tested for reading, answered by host script lines.
#include <cmath>

#include "dispatch/wrappers/tests/scripted_host.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "platform/files.h"
#include "resbuf/resbuf16.h"
#include "services/insert/insert_slots.h"
#include "table/export2d.h"
#include "dispatch/wrappers/block_reference_wrappers.h"
#include "python_check.h"
#include "dispatch/wrappers/drawing_file_wrappers.h"

namespace {

class DrawingFiles : public ScriptedHost {
 protected:
  void SetUp() override {
    ScriptedHost::SetUp();
    dwg = folder / "vyrez.dwg";
    dxf = folder / "vyrez.dxf";
  }
  void makeLine(double x0, double y0, double x1, double y1) {
    gds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    gds_resbuf* list = gcutBuildList(RTDXF0, u"LINE", 10, a, 11, b, 0);
    ASSERT_EQ(gcdbEntMake(list), RTNORM);
    gcutRelRb(list);
  }
  int liveEntities() {
    int n = 0;
    gds_name e, next;
    for (int rc = gcdbEntNext(nullptr, e); rc == RTNORM; rc = gcdbEntNext(e, next), gds_name_set(next, e))
      ++n;
    return n;
  }
  int write() { return util_wblockToFile(path(dwg).c_str(), path(dxf).c_str()); }
  std::filesystem::path dwg, dxf;
};

TEST_F(DrawingFiles, WritingASelectionAndItsCancelPaths) {
  makeLine(0, 0, 1, 0);
  makeLine(5, 5, 6, 5);
  struct Case {
    const char* name;
    std::string lines;
    int result;
  };
  // Cancelled at the selection: 0; at the base point: 5100, nothing written.
  const Case cancelled[] = {
      {"Escape at the selection", "escape\n", 0},
      {"nothing selected", "\n", 0},
      {"Escape at the base point", "window -1,-1 2,2\n\nescape\n", RTNORM},
  };
  for (const Case& c : cancelled) {
    SCOPED_TRACE(c.name);
    answer(c.lines);
    EXPECT_EQ(write(), c.result);
    EXPECT_FALSE(std::filesystem::exists(dxf));
    EXPECT_FALSE(std::filesystem::exists(dwg));
    EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
  }

  // Kept: the question is answered No.
  answer("window -1,-1 2,2\n\nmsgbox no\n1,0\n");
  EXPECT_EQ(write(), RTNORM);
  EXPECT_EQ(liveEntities(), 2);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  const auto& box = vl::platform::headlessUi().boxes()[0];
  EXPECT_EQ(box.text, u"Vymazat uložené objekty?");
  EXPECT_EQ(box.caption, u"VARLEK 2D");
  EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
  auto prompts = logged(vl::editor::LogEntry::Prompt);
  EXPECT_EQ(prompts.back(), u"Základní bod: ");

  // Erased: Yes.
  std::filesystem::remove(dxf);
  answer("window -1,-1 2,2\n\nmsgbox yes\n1,0\n");
  EXPECT_EQ(write(), RTNORM);
  EXPECT_EQ(liveEntities(), 1);
  EXPECT_TRUE(std::filesystem::exists(dwg));
  ASSERT_TRUE(std::filesystem::exists(dxf));
  if (!haveEzdxf()) GTEST_SKIP() << "python3 with ezdxf is missing";
  // The base point lands at the origin.
  std::string out = runEzdxf(folder,
                             "for e in msp:\n"
                             "    print(e.dxftype(), e.dxf.start.x, e.dxf.end.x, e.dxf.end.y)\n",
                             dxf);
  EXPECT_EQ(out, "LINE -1.0 0.0 0.0\n");
}

TEST_F(DrawingFiles, InsertedDrawingIsScaledAndTurnedAboutThePoint) {
  // A drawing in millimetres: a line and a polyline with two vertices.
  GcDbDatabase source;
  source.setInsunits(GcDb::kUnitsMillimeters);
  gcdbHostApplicationServices()->setWorkingDatabase(&source);
  makeLine(0, 0, 1000, 0);
  gds_point v0 = {0, 0, 0}, v1 = {0, 1000, 0};
  gds_resbuf* pline = gcutBuildList(RTDXF0, u"POLYLINE", 66, 1, 70, 0, 0);
  gds_resbuf* a = gcutBuildList(RTDXF0, u"VERTEX", 10, v0, 0);
  gds_resbuf* b = gcutBuildList(RTDXF0, u"VERTEX", 10, v1, 0);
  gds_resbuf* end = gcutBuildList(RTDXF0, u"SEQEND", 0);
  for (gds_resbuf* list : {pline, a, b, end}) {
    EXPECT_EQ(gcdbEntMake(list), RTNORM);
    gcutRelRb(list);
  }
  std::filesystem::path file = folder / "detail.dwg";
  ASSERT_EQ(source.saveAs(path(file).c_str()), Gcad::eOk);
  gcdbHostApplicationServices()->setWorkingDatabase(db);

  // Into a drawing in metres whose user system is turned a quarter round.
  db->setInsunits(GcDb::kUnitsMeters);
  db->setUcs(GcGePoint3d(0, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0));
  makeLine(100, 100, 101, 100);  // already there: not turned
  const double at[2] = {10, 20};
  ASSERT_TRUE(util_insertDwgEntities(path(file).c_str(), at));
  EXPECT_FALSE(util_insertDwgEntities(path(folder / "none.dwg").c_str(), at));
  if (!haveEzdxf()) GTEST_SKIP() << "python3 with ezdxf is missing";
  std::filesystem::path out = folder / "out.dxf";
  ASSERT_EQ(db->saveAs(path(out).c_str()), Gcad::eOk);
  std::string text = runEzdxf(folder,
                              "r = lambda p: (round(p[0], 6) + 0.0, round(p[1], 6) + 0.0)\n"
                              "for e in msp.query('LINE'):\n"
                              "    print('LINE', r(e.dxf.start), r(e.dxf.end))\n"
                              "for e in msp.query('POLYLINE'):\n"
                              "    print('POLYLINE', [r(v.dxf.location) for v in e.vertices])\n",
                              out);
  EXPECT_EQ(text,
            "LINE (100.0, 100.0) (101.0, 100.0)\n"
            "LINE (10.0, 20.0) (10.0, 21.0)\n"
            "POLYLINE [(10.0, 20.0), (9.0, 20.0)]\n");
}

TEST_F(DrawingFiles, ReadingTestHonoursAWriterOfTheFile) {
  std::filesystem::path file = folder / "test.dwg";
  ASSERT_EQ(db->saveAs(path(file).c_str()), Gcad::eOk);
  EXPECT_TRUE(util_canReadDwg(path(file).c_str()));
  HANDLE writer = CreateFileW(path(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(util_canReadDwg(path(file).c_str()));
  CloseHandle(writer);
  EXPECT_TRUE(util_canReadDwg(path(file).c_str()));
  EXPECT_FALSE(util_canReadDwg(path(folder / "none.dwg").c_str()));
}

TEST_F(DrawingFiles, BlockReferenceSlotsAndTheHatchSetting) {
  Export2D t;
  std::memset(&t, 0, sizeof t);
  fillBlockReferenceSlots(t);
  EXPECT_EQ(t.GetBlockHandleByName, &GetBlockHandleByName);
  EXPECT_EQ(t.DragInsertText, &DragInsertText);
  EXPECT_EQ(t.GetBlockNameW, &GetBlockNameW);
  EXPECT_EQ(t.GetBlockName, &GetBlockName);
  EXPECT_EQ(t.SetHatchProperty, &SetHatchProperty);
  EXPECT_EQ(t.GetPoint, nullptr);

  GcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(gcdbOpenObject(space, db->modelSpaceId(), GcDb::kForWrite), Gcad::eOk);
  auto* hatch = new GcDbHatch;
  hatch->setDatabaseDefaults(db);
  hatch->setPattern(GcDbHatch::kPreDefined, u"SOLID");
  GcDbObjectId hatchId;
  ASSERT_EQ(space->appendGcDbEntity(hatchId, hatch), Gcad::eOk);
  hatch->close();
  space->close();
  makeLine(0, 0, 1, 0);
  gds_name lineName;
  ASSERT_EQ(gcdbEntLast(lineName), RTNORM);
  GcDbObjectId lineId;
  ASSERT_EQ(gcdbGetObjectId(lineId, lineName), Gcad::eOk);

  // A chain (0 ...) (5 handle) naming the entity.
  auto setBy = [](std::string handle) {
    resbuf_16 type{}, group{};
    group.restype = 5;
    group.resval.rstring = handle.data();
    type.rbnext = &group;
    return SetHatchProperty(&type, 1);
  };
  EXPECT_EQ(setBy(vl::text::toUtf8(hatchId.handle().text())), RTNORM);
  GcDbHatch* read = nullptr;
  ASSERT_EQ(gcdbOpenObject(read, hatchId, GcDb::kForRead), Gcad::eOk);
  EXPECT_TRUE(read->associative());
  read->close();
  EXPECT_EQ(setBy(vl::text::toUtf8(lineId.handle().text())), RTERROR);
  EXPECT_EQ(setBy("FFFFF"), RTERROR);
  resbuf_16 noHandle{};
  EXPECT_EQ(SetHatchProperty(&noHandle, 1), RTERROR);
}

}  // namespace
