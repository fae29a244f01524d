// The ceiling dialog in-process over a stand-in table: the boundary input,
// the output cycle of a ceiling laid through the layout operations (its
// entities made in a drawing of the host, saved as DXF and read back by
// python3-ezdxf), the pick replies, and the boundary page's axis markers,
// edge offsets and locks.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ceiling/dialogs/ceiling_dlg.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "dialog_actions.h"
#include "layout_fixture.h"
#include "platform/afx/dialog_driver.h"
#include "resbuf/host_chain.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/python_script.h"

namespace {

using namespace ceilingtest;
using vl::afx::ActionKind;
using vl::afx::DialogAction;
using vl::afx::DialogAnswer;

// What the stand-in table was asked: points to give, the builder calls.
struct drawingLog {
  std::deque<std::vector<double>> points;  // empty: Enter
  std::vector<std::string> calls;          // "header", entity types, "eof 1"
  bool intoDrawing = false;
};
drawingLog& log() {
  static drawingLog value;
  return value;
}

int getPoint(const double*, const char*, double* point) {
  if (log().points.empty())
    return -5002;
  std::vector<double> next = log().points.front();
  log().points.pop_front();
  if (next.empty())
    return 5000;
  point[0] = next[0];
  point[1] = next[1];
  point[2] = 0;
  return 5100;
}
int ucsToWcs(double*, int) { return 5100; }
void header() { log().calls.push_back("header"); }
void eof(int mode) { log().calls.push_back("eof " + std::to_string(mode)); }
int entmake(const resbuf_16* chain, int) {
  log().calls.push_back(entityType(chain));
  if (log().intoDrawing) {
    gds_resbuf* host = rbNarrowToHost(chain);
    const int made = gcdbEntMake(host);
    freeResbufA(host, true);
    EXPECT_EQ(made, RTNORM) << entityType(chain);
  }
  return 5100;
}

void queue(std::vector<DialogAction> actions) {
  DialogAnswer answer;
  answer.actions = std::move(actions);
  vl::afx::scriptedDriver().queue(ceilingDlg::IDD, answer);
}

class CeilingDialog : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    log() = drawingLog();
    Export2D* table = host_.table();
    table->GetPoint = getPoint;
    table->UcsToWcs = ucsToWcs;
    table->DXF_HEADER_BIN = header;
    table->DXF_EOF_BIN = eof;
    table->alt_entmake_bin = entmake;
  }
  void TearDown() override {
    vl::afx::scriptedDriver().clear();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db_;
    ModelTest::TearDown();
  }
  // The rectangle 4000 x 3000 by points, closed by Enter.
  static void rectangleByPoints() {
    log().points = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {}};
  }
  // Lays a row after the last one of the dialog's ceiling.
  template <class Lay>
  static void append(ceilingData& data, Lay lay) {
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d point;
    GcGeVector2d direction;
    data.rowInsertPoint(nullptr, predecessor, point, direction);
    auto* row = new ceilingPosItem;
    ASSERT_EQ(lay(*row, predecessor, point, direction), 0);
    ASSERT_EQ(data.insertRow(row, nullptr, false), 0);
  }
  void layCeiling(ceilingData& data) {
    auto beams = [&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at, const GcGeVector2d& d) {
      return row.layBeamRow(data, p, at, d, &library_.precastGroup, false);
    };
    auto filling = [&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at, const GcGeVector2d& d) {
      return row.layFillingRow(data, p, at, d, library_.filling(), 0);
    };
    append(data, beams);
    append(data, filling);
    append(data, beams);
  }
  void newDrawing() {
    db_ = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db_);
    for (const char16_t* app : {u"VL_CEILING", u"VL_SCALED_BUBBLE"})
      EXPECT_EQ(gcdbRegApp(app), RTNORM);
    log().intoDrawing = true;
  }

  layoutLibrary library_;
  GcDbDatabase* db_ = nullptr;
};

// A triangle whose last point is its first is closed once.
TEST_F(CeilingDialog, APolygonEndingAtItsStartIsClosedOnce) {
  ceilingData data(false, true);
  log().points = {{0, 0}, {4000, 0}, {0, 3000}, {0, 0}, {}};
  ASSERT_EQ(pickBoundaryPoints(data, host_.table(), true), 0);
  ASSERT_EQ(data.boundaries.size(), 1u);
  EXPECT_EQ(data.boundaries[0]->outline.numCurves(), 3);
  // Enter at the first prompt asks for objects.
  log().points = {{}};
  EXPECT_EQ(pickBoundaryPoints(data, host_.table(), true), 1);
}

// OK: one builder cycle, the positions first and then the descriptions,
// every entity with its VL_CEILING record; Cancel writes nothing.
TEST_F(CeilingDialog, OkWritesThePositionsThenTheDescriptionsInOneCycle) {
  if (!vl::testing::haveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed";
  newDrawing();
  rectangleByPoints();
  queue({call([&](CWnd& window) { layCeiling(static_cast<ceilingDlg&>(window).data); }), click(IDOK)});
  ceilingDlg::run(1);
  const std::vector<std::string>& calls = log().calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "header");
  EXPECT_EQ(calls.back(), "eof 1");
  // No geometry after the first description.
  std::size_t firstDimension = calls.size(), lastGeometry = 0;
  for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
    if (calls[i] == "DIMENSION")
      firstDimension = std::min(firstDimension, i);
    else
      lastGeometry = i;
  }
  EXPECT_LT(firstDimension, calls.size());
  EXPECT_LT(lastGeometry, firstDimension);

  const std::string path = folder_.string() + "/ceiling.dxf";
  ASSERT_EQ(db_->saveAs(vl::text::fromUtf8(path).c_str()), Gcad::eOk);
  const std::string read = vl::testing::runPythonScript(folder_.string(), R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
kinds = sorted(set(e.dxftype() + ":" + e.dxf.layer for e in msp))
print(" ".join(kinds))
print(all(e.has_xdata("VL_CEILING") for e in msp))
# The built-in template: the two diagonals of each filling, from corner to
# opposite corner of its outline.
outlines = [[(round(x, 6), round(y, 6)) for x, y in e.get_points("xy")]
            for e in msp.query("LWPOLYLINE") if e.dxf.layer == "STROP_VLOZKY"]
lines = [e for e in msp.query("LINE") if e.dxf.layer == "STROP_VLOZKY"]
def ends(e):
    return {(round(e.dxf.start.x, 6), round(e.dxf.start.y, 6)), (round(e.dxf.end.x, 6), round(e.dxf.end.y, 6))}
diagonals = [{o[0], o[2]} for o in outlines] + [{o[1], o[3]} for o in outlines]
print(len(outlines) > 0, len(lines) == 2 * len(outlines), all(ends(e) in diagonals for e in lines))
)",
                                                        {path});
  EXPECT_EQ(read,
            "DIMENSION:STROP_POPIS LINE:STROP_NOSNIKY_PREFA_OSA LINE:STROP_VLOZKY LWPOLYLINE:STROP_NOSNIKY_PREFA "
            "LWPOLYLINE:STROP_VLOZKY\nTrue\nTrue True True\n");

  log().calls.clear();
  rectangleByPoints();
  queue({call([&](CWnd& window) { layCeiling(static_cast<ceilingDlg&>(window).data); }), click(IDCANCEL)});
  ceilingDlg::run(1);
  EXPECT_TRUE(log().calls.empty());
}

// A page's selection request reopens the dialog on that page with the
// answer in wParam: 1 when objects were selected, 0 when not.
TEST_F(CeilingDialog, ASelectionRequestReopensItsPageWithTheAnswer) {
  for (int answer : {5100, -5002}) {
    SCOPED_TRACE(answer);
    answers().selectAnswers = {answer};
    rectangleByPoints();
    int reopenedOn = -1;
    WPARAM reply = 99;
    queue({call([](CWnd& window) {
      auto& dialog = static_cast<ceilingDlg&>(window);
      dialog.tabs.SetCurSel(1);
      dialog.selectPage(&dialog.beamsTab, false);
      dialog.requestPick(kPickObjectsForShape, WM_APP + 5, 7, 11);
    })});
    queue({call([&](CWnd& window) {
             auto& dialog = static_cast<ceilingDlg&>(window);
             reopenedOn = dialog.currentTab;
             reply = dialog.replyWParam;
           }),
           click(IDCANCEL)});
    ceilingDlg::run(1);
    EXPECT_EQ(reopenedOn, 1);
    EXPECT_EQ(reply, answer == 5100 ? 1u : 0u);
  }
}

// Reference curves go ten to a block: twelve picked by points fill block
// -1000 with curves 0 to 9 and -1001 with 10 and 11; a pick that ends at
// the second point places nothing; the origin picked after rows were laid
// asks for no direction.
TEST_F(CeilingDialog, ReferenceCurvesAndTheOriginPick) {
  ceilingData data(false, true);
  previewScene scene;
  for (int i = 0; i < 12; ++i) {
    log().points = {{0, double(i)}, {100, double(i)}, {200, double(i) + 50}, {}};
    addReferenceCurves(data, scene, host_.table(), true);
  }
  log().points = {{0, 0}, {}};
  addReferenceCurves(data, scene, host_.table(), true);
  EXPECT_EQ(data.referenceCurveCount, 12);
  ASSERT_NE(scene.findBlock(-1000), nullptr);
  ASSERT_NE(scene.findBlock(-1001), nullptr);
  EXPECT_EQ(scene.findBlock(-1000)->members().size(), 10u);
  EXPECT_EQ(scene.findBlock(-1001)->members().size(), 2u);
  EXPECT_EQ(scene.findBlock(-1002), nullptr);

  ASSERT_EQ(data.setBoundary(rectangle(0, 0, 4000, 3000)), 0);
  log().points = {{100, 200}, {100, 900}};
  pickOriginAndDirection(data, host_.table());
  EXPECT_EQ(data.origin.x, 100);
  EXPECT_EQ(data.origin.y, 200);
  EXPECT_EQ(data.xAxis.x, 0);
  EXPECT_EQ(data.xAxis.y, 700);
  data.fitOriginToBoundaries();
  append(data, [&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at, const GcGeVector2d& d) {
    return row.layBeamRow(data, p, at, d, &library_.precastGroup, false);
  });
  const GcGeVector2d axisAfterRows = data.xAxis;
  log().points = {{300, 400}, {900, 400}};
  pickOriginAndDirection(data, host_.table());
  EXPECT_EQ(data.origin.x, 300);
  EXPECT_EQ(data.xAxis.y, axisAfterRows.y);
  EXPECT_EQ(data.xAxis.x, axisAfterRows.x);
  EXPECT_EQ(log().points.size(), 1u);  // the direction was not asked
}

// The distance report shows the distance rounded to whole millimetres.
TEST_F(CeilingDialog, TheDistanceReportRounds) {
  std::string shown;
  DialogAnswer answer;
  answer.actions = {call([&](CWnd& window) {
                      CString text;
                      window.GetDlgItem(ceilingDistanceInfoDlg::kTextId)->GetWindowText(text);
                      shown = text.GetString();
                    }),
                    click(IDOK)};
  vl::afx::scriptedDriver().queue(ceilingDistanceInfoDlg::IDD, answer);
  const double distance = 1234.6;
  ceilingDistanceInfoDlg dialog(&distance, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, "1235");
}

class BoundaryPage : public CeilingDialog {
 protected:
  // Runs the dialog over the rectangle with the body on its first showing.
  void withPage(int mode, std::function<void(ceilingDlg&, ceilingBoundTab&)> body) {
    rectangleByPoints();
    queue({call([&](CWnd& window) {
             auto& dialog = static_cast<ceilingDlg&>(window);
             body(dialog, dialog.boundTab);
           }),
           click(IDCANCEL)});
    ceilingDlg::run(mode);
  }
  static void selectIds(ceilingBoundTab& page, std::vector<previewEntityId> ids) {
    page.preview.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
    if (!ids.empty())
      page.preview.scene.select(previewScene::kSelectAdd, box2d(), &ids, false);
    page.SendMessage(WM_PREVIEW_SELCHANGE, 0, 0);
  }
  static std::string boxText(ceilingBoundTab& page) {
    CString text;
    page.offsetBox.GetWindowText(text);
    return text.GetString();
  }
};

TEST_F(BoundaryPage, TheArrowsTurnTheAxisOrTheSideAndTheOriginSnaps) {
  withPage(1, [](ceilingDlg& dialog, ceilingBoundTab& page) {
    ceilingData& data = dialog.data;
    const GcGeVector2d axis = data.xAxis;
    selectIds(page, {ceilingPreviewId::kXArrow});
    EXPECT_EQ(data.xAxis.x, -axis.x);
    EXPECT_EQ(data.xAxis.y, -axis.y);
    EXPECT_TRUE(data.axisReversed);
    EXPECT_TRUE(page.preview.scene.selection.empty());
    selectIds(page, {ceilingPreviewId::kYArrow});
    EXPECT_EQ(data.xAxis.x, -axis.x);
    EXPECT_FALSE(data.axisReversed);
    EXPECT_TRUE(page.preview.scene.selection.empty());
    // The origin is the extra snap point; a clicked snap point moves it.
    ASSERT_EQ(page.preview.extraSnapPoints.length(), 1);
    EXPECT_TRUE(page.preview.extraSnapPoints[0].isEqualTo(data.origin));
    const GcGePoint2d clicked(4000, 3000);
    page.SendMessage(WM_PREVIEW_SNAP, 0, reinterpret_cast<LPARAM>(&clicked));
    EXPECT_TRUE(data.origin.isEqualTo(clicked));
    ASSERT_EQ(page.preview.extraSnapPoints.length(), 1);
    EXPECT_TRUE(page.preview.extraSnapPoints[0].isEqualTo(clicked));
  });
}

// Panels mode in a metre drawing: the offset box shows millimetres, mixed
// offsets string 260, and clearing the selection the value typed before.
TEST_F(BoundaryPage, EdgeOffsetsShowInMillimetres) {
  answers().drawingUnits = 1;
  log().points = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {}};
  queue({call([&](CWnd& window) {
           auto& dialog = static_cast<ceilingDlg&>(window);
           ceilingBoundTab& page = dialog.boundTab;
           ceilingBoundary& record = *dialog.data.boundaries[0];
           const auto edge = [&](int i) { return previewEntityId(reinterpret_cast<std::intptr_t>(record.outline.curveAt(i))); };
           page.offsetBox.setDouble(7);
           ASSERT_TRUE(dialog.data.setEdgeOffset({record.outline.curveAt(0)}, 0.05, false));
           selectIds(page, {edge(0)});
           EXPECT_EQ(boxText(page), "50");
           ASSERT_TRUE(dialog.data.setEdgeOffset({record.outline.curveAt(1)}, 0.02, false));
           selectIds(page, {edge(0), edge(1)});
           EXPECT_EQ(boxText(page), resourceText(ceilingBoundTab::kMixedText));
           selectIds(page, {});
           EXPECT_EQ(boxText(page), "7");
         }),
         click(IDCANCEL)});
  ceilingDlg::run(0);
}

// Undo takes the boundary back; rows lock the boundary, the angle and the
// offsets; an angle that is no number refuses the page's apply, and the
// page stays when another is chosen.
TEST_F(BoundaryPage, UndoRowsLockAndABadAngleRefusesTheApply) {
  withPage(0, [&](ceilingDlg& dialog, ceilingBoundTab& page) {
    EXPECT_TRUE(page.GetDlgItem(ceilingBoundTab::kBoundaryObjectsId)->IsWindowEnabled());
    ASSERT_TRUE(page.GetDlgItem(ceilingBoundTab::kUndoId)->IsWindowEnabled());
    std::string error;
    EXPECT_TRUE(vl::afx::applyAction(dialog, click(ceilingBoundTab::kUndoId), error)) << error;
    EXPECT_TRUE(dialog.data.boundaries.empty());
    EXPECT_FALSE(page.GetDlgItem(ceilingBoundTab::kUndoId)->IsWindowEnabled());
    ASSERT_EQ(dialog.data.setBoundary(rectangle(0, 0, 4000, 3000)), 0);
    auto beams = [&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at, const GcGeVector2d& d) {
      return row.layBeamRow(dialog.data, p, at, d, &library_.precastGroup, false);
    };
    append(dialog.data, beams);
    page.OnReset();
    for (int id : {ceilingBoundTab::kBoundaryObjectsId, ceilingBoundTab::kBoundaryPointsId, ceilingBoundTab::kAngleId,
                   ceilingBoundTab::kOffsetId, ceilingBoundTab::kOffsetAllId, ceilingBoundTab::kUndoId})
      EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
    for (int id : {ceilingBoundTab::kReferenceObjectsId, ceilingBoundTab::kOriginId, ceilingBoundTab::kTagAllId})
      EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
    page.angleBox.SetWindowText("x");
    EXPECT_FALSE(page.OnApply());
    // The page that refuses its apply stays shown.
    dialog.tabs.SetCurSel(1);
    dialog.selectPage(&dialog.panelsTab, false);
    EXPECT_EQ(dialog.currentTab, 0);
    EXPECT_EQ(dialog.tabs.GetCurSel(), 0);
    EXPECT_TRUE(page.IsWindowVisible());
  });
}

}  // namespace
