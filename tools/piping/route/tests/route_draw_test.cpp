// The route drawn: the preview blocks, the junction markers and their ids,
// the arrows' overlay rule, the order of what is written, the branch
// descriptions, and the pipe type list with the bundle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_preview.h"
#include "platform/afx/controls.h"
#include "platform/afx/gdi_classes.h"
#include "shared/geometry/curve_array.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_scene.h"
#include "preview_fixture.h"
#include "route_fixture.h"

namespace {

using piece = pipeDrawData::piece;
using routefixture::RouteTest;

piece* segmentPiece(char letter, GcGePoint2d a, GcGePoint2d b, const char* layer = "PIPES") {
  auto* p = new piece(letter);
  p->layer = layer;
  p->curves.append(new GcGeLineSeg2d(a, b));
  return p;
}

std::vector<const GDI::entity_insert*> inserts(const std::vector<GDI::entity*>& layer, int block) {
  std::vector<const GDI::entity_insert*> found;
  for (const GDI::entity* e : layer)
    if (auto* insert = dynamic_cast<const GDI::entity_insert*>(e))
      if (insert->blockId() == block)
        found.push_back(insert);
  return found;
}

class RouteDraw : public RouteTest {
 protected:
  previewScene scene;
};

TEST_F(RouteDraw, FlagsZeroWithASceneOnlyDefinesTheTwoBlocks) {
  pipeDrawData data('Z');
  data.templatePieces.append(segmentPiece('Z', {0, 0}, {10, 0}));
  for (int round = 0; round < 2; ++round) {  // defined again on every call
    data.draw(&scene, nullptr, pipeDrawData::kDrawConflicts);
    EXPECT_TRUE(data.highlightConflicts);
    EXPECT_TRUE(scene.isEmpty());
    GDI::entity_block* arrow = scene.findBlock(kRouteArrowBlock);
    GDI::entity_block* point = scene.findBlock(kRoutePointBlock);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(arrow->basePoint(), GcGePoint2d(5, 0));
    EXPECT_EQ(point->basePoint(), GcGePoint2d(0, 0));
    ASSERT_EQ(arrow->members().size(), 1u);
    ASSERT_EQ(point->members().size(), 1u);
    auto* outline = dynamic_cast<const GDI::solid*>(arrow->members()[0]);
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->boundaries().length(), 1);
    // The arrow: tip at the origin, 5 long, head 4 wide.
    GcGeBoundBlock2d box;
    ASSERT_TRUE(curveBoundBlock(*outline->boundaries()[0], box, false));
    GcGePoint2d lo, hi;
    box.getMinMaxPoints(lo, hi);
    EXPECT_EQ(lo, GcGePoint2d(0, -2));
    EXPECT_EQ(hi, GcGePoint2d(5, 2));
  }
  data.draw(&scene, nullptr, 0);
  EXPECT_FALSE(data.highlightConflicts);
}

// Four ends meeting give a crossing with the id 1000 + its index; three a
// marker with the id -1; a free end none.
TEST_F(RouteDraw, JunctionsOfATemplateWithoutPipesAreMarked) {
  pipeDrawData data('Z');
  const GcGePoint2d cross1(0, 0), tee(50, 50), cross2(100, 100);
  for (GcGeVector2d arm : {GcGeVector2d(10, 0), GcGeVector2d(-10, 0), GcGeVector2d(0, 10),
                           GcGeVector2d(0, -10)}) {
    data.templatePieces.append(segmentPiece('Z', cross1, cross1 + arm));
    data.templatePieces.append(segmentPiece('Z', cross2, cross2 + arm));
  }
  for (GcGeVector2d arm : {GcGeVector2d(10, 0), GcGeVector2d(-10, 0), GcGeVector2d(0, 10)})
    data.templatePieces.append(segmentPiece('Z', tee, tee + arm));
  data.draw(&scene, nullptr, pipeDrawData::kDrawEntities);

  auto markers = inserts(scene.entities(), kRoutePointBlock);
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[0]->point(), cross1);
  EXPECT_EQ(markers[0]->id(), 1000);
  EXPECT_EQ(markers[1]->point(), cross2);
  EXPECT_EQ(markers[1]->id(), 1001);
  EXPECT_EQ(markers[2]->point(), tee);
  EXPECT_EQ(markers[2]->id(), -1);
  EXPECT_DOUBLE_EQ(markers[2]->scale().sx, 4.0);
  ASSERT_EQ(data.crossings.length(), 2);
  EXPECT_EQ(data.crossings[1], cross2);
  EXPECT_EQ(scene.entityCount(), 3 + 11);  // the markers and every template curve

  // Once there are pipes they are painted and nothing is marked.
  data.pipes.append(segmentPiece('Z', {0, 5}, {10, 5}));
  data.draw(&scene, nullptr, pipeDrawData::kDrawEntities);
  EXPECT_EQ(scene.entityCount(), 1);
  EXPECT_EQ(scene.entities()[0]->id(), routeObjectId(data.pipes[0]));
}

TEST_F(RouteDraw, ArrowsNeedTwoPipesPerTemplatePiece) {
  struct {
    int pipes;
    std::size_t arrows;
  } cases[] = {{0, 0}, {1, 0}, {2, 2}};  // 2 template pieces: 4 x 2 / 5 = 1 < 2; 4 x 4 / 5 = 3
  for (const auto& c : cases) {
    pipeDrawData data('Z');
    data.templatePieces.append(segmentPiece('Z', {0, 0}, {10, 0}));
    data.templatePieces.append(segmentPiece('Z', {0, 20}, {10, 20}));
    for (int i = 0; i < 2 * c.pipes; ++i)
      data.pipes.append(segmentPiece('Z', {0, 2.0 + i}, {10, 2.0 + i}));
    data.draw(&scene, nullptr, pipeDrawData::kDrawEntities | pipeDrawData::kDrawOverlay);
    EXPECT_EQ(inserts(scene.overlay(), kRouteArrowBlock).size(), c.arrows) << c.pipes;
  }
}

TEST_F(RouteDraw, ZoomShowsTheExtentsWithAMargin) {
  pipeDrawData data('Z');
  data.templatePieces.append(segmentPiece('Z', {0, 0}, {100, 50}));
  scene.viewport = box2d(GcGePoint2d(0, 0), GcGePoint2d(300, 150));
  data.draw(&scene, nullptr, pipeDrawData::kDrawEntities | pipeDrawData::kDrawZoom);
  // The window holds the route and 5 % of its diagonal on every side.
  EXPECT_LE(scene.window.minX(), -5.0 + 1e-6);
  EXPECT_LE(scene.window.minY(), -2.5 + 1e-6);
  EXPECT_GE(scene.window.maxX(), 105.0 - 1e-6);
  EXPECT_GE(scene.window.maxY(), 52.5 - 1e-6);
  EXPECT_LT(scene.window.maxX() - scene.window.minX(), 150.0);
}

// Branch parts, then risers, then the pipes; the riser carries its keys and
// every part the run id.
TEST_F(RouteDraw, TheRouteIsWrittenPartsFirst) {
  addBlock("R", {"0 LINE | 8 0 | 10 -1,0,0 | 11 1,0,0"});
  pipeDrawData data('T');
  data.riserPrefix = "S";
  auto* axis = segmentPiece('T', {0, 0}, {100, 0});
  axis->riserNumber = "4";
  data.templatePieces.append(axis);
  data.pipes.append(segmentPiece('T', {0, 5}, {100, 5}, "TRUBKY"));
  routefixture::ownedChain riserChain(chaintext::make(
      "0 INSERT | 8 STOUP | 2 R | 10 0,0,0 | 41 1 | 42 1 | 43 1 | 50 0 | 1001 KVZ_DATA | "
      "1000 TST0000-0001 | 1000 _TYPE | 1000 197"));
  routefixture::ownedChain branchChain(chaintext::make(
      "0 INSERT | 8 ROZDEL | 2 R | 10 100,0,0 | 41 1 | 42 1 | 43 1 | 50 0 | 1001 KVZ_DATA | "
      "1000 TBR0000-0001 | 1000 _TYPE | 1000 1048705"));
  auto* riser = new pipeDrawData::routePart;
  ASSERT_TRUE(riser->loadFromInsert(riserChain.get(), table()));
  riser->pieces.append(axis);
  data.risers.append(riser);
  auto* branch = new pipeDrawData::routePart;
  ASSERT_TRUE(branch->loadFromInsert(branchChain.get(), table()));
  branch->pieces.append(axis);
  data.branchParts.append(branch);

  data.draw(nullptr, table(), 0);
  ASSERT_EQ(drawing.queued.size(), 3u);
  EXPECT_EQ(drawing.queued[0].rfind("0 INSERT | 8 ROZDEL", 0), 0u) << drawing.queued[0];
  EXPECT_NE(drawing.queued[0].find("1000 _NUM_BRANCH"), std::string::npos) << drawing.queued[0];
  EXPECT_EQ(drawing.queued[1].rfind("0 INSERT | 8 STOUP", 0), 0u) << drawing.queued[1];
  EXPECT_NE(drawing.queued[1].find("1000 _NUM_RISER | 1000 4"), std::string::npos);
  EXPECT_NE(drawing.queued[1].find("1000 _PREFIX_RISER | 1000 S"), std::string::npos);
  for (int i = 0; i < 2; ++i)
    EXPECT_NE(drawing.queued[std::size_t(i)].find("1000 _NUM_ASSOC | 1000 " +
                                                  std::string(data.runId)),
              std::string::npos);
  EXPECT_NE(drawing.queued[2].find("8 TRUBKY"), std::string::npos) << drawing.queued[2];
}

TEST_F(RouteDraw, ElectricalRoutesPrepareNoReduction) {
  pipeDrawData data('E');
  data.reductionPaint = true;
  data.pipes.append(segmentPiece('E', {0, 0}, {10, 0}));
  data.draw(nullptr, table(), 0);
  EXPECT_FALSE(data.isReductionPartReady());
  EXPECT_EQ(drawing.queued.size(), 1u);
}

// The route painted into a picture read back by PIL: the junction marker
// of a crossing lies at the pixel the scene maps the crossing to.
TEST_F(RouteDraw, TheCrossingMarkerPaintsWhereTheSceneMapsIt) {
  if (!vl::testing::pythonHas("PIL"))
    GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  pipeDrawData data('Z');
  const GcGePoint2d cross(50, 50);
  for (GcGeVector2d arm : {GcGeVector2d(40, 0), GcGeVector2d(-40, 0), GcGeVector2d(0, 30),
                           GcGeVector2d(0, -30)})
    data.templatePieces.append(segmentPiece('Z', cross, cross + arm, "0"));
  previewtest::Canvas canvas(200, 160);
  scene.viewport = canvas.viewport();
  data.draw(&scene, nullptr,
            pipeDrawData::kDrawZoom | pipeDrawData::kDrawEntities | pipeDrawData::kDrawOverlay);
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  previewtest::TempFolder folder;
  const std::string png = (folder.path() / "route.png").string();
  ASSERT_TRUE(vl::gdi::writePng(canvas.bitmap(), png));

  const GcGePoint2d at = scene.worldToDevicePoint(cross);
  const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
  // Inside the disc of 4 pixels beside the lines, and clear of it.
  std::vector<POINT> probes = {{x + 1, y + 1}, {x - 2, y - 2}, {x + 6, y + 6}};
  std::vector<COLORREF> pixels = previewtest::pilPixels(folder.path().string(), png, probes);
  ASSERT_EQ(pixels.size(), 3u);
  const COLORREF marker = 0xFFFF00;
  EXPECT_EQ(pixels[0], marker);
  EXPECT_EQ(pixels[1], marker);
  EXPECT_NE(pixels[2], marker);
  EXPECT_EQ(data.crossings.length(), 1);
}

// --- Branch descriptions -------------------------------------------------------

// The TEXT chains queued: their text and centre.
struct label {
  std::string text;
  double x, y;
};
std::vector<label> labels(const std::vector<std::string>& queued) {
  std::vector<label> out;
  for (const std::string& chain : queued) {
    if (chain.rfind("0 TEXT", 0) != 0)
      continue;
    label l;
    std::size_t at = chain.find("| 10 ");
    std::sscanf(chain.c_str() + at + 5, "%lf,%lf", &l.x, &l.y);
    at = chain.find("| 1 ");
    l.text = chain.substr(at + 4, chain.find(" |", at + 4) - at - 4);
    out.push_back(l);
  }
  return out;
}

class BranchDescriptions : public RouteDraw {
 protected:
  void SetUp() override {
    RouteDraw::SetUp();
    data.branchStyle.textHeight = 10.0;
    data.branchStyle.widthFactor = 1.0;
    data.branchStyle.textLayer = "POPIS";
    data.branchStyle.bubbleLayer = "BUBLINA";
  }
  piece* described(GcGePoint2d a, GcGePoint2d b, const char* text, std::vector<piece*>* into) {
    piece* p = segmentPiece('T', a, b);
    p->branchDesc = text;
    into->push_back(p);
    return p;
  }
  pipeDrawData data{'T'};
};

// A plain route: the label goes to the free end of each run. Without a
// bubble the text box's near edge passes through the anchor (the end moved
// on by a quarter of the text height); a larger bubble puts the centre one
// radius beyond it. Empty descriptions get nothing.
TEST_F(BranchDescriptions, PlainLabelsSitAtTheFreeEndBesideOrInTheirBubble) {
  std::vector<piece*> made;
  // Run "B" ends at the junction (100, 0) with the run "C".
  data.pipes.append(described({0, 0}, {100, 0}, "B", &made));
  data.pipes.append(described({100, 0}, {100, 80}, "C", &made));
  data.pipes.append(described({100, 0}, {200, 0}, "", &made));
  data.drawBranchDescriptions(table());
  std::vector<label> got = labels(drawing.queued);
  ASSERT_EQ(got.size(), 2u);
  // B runs to the junction: labelled at its start, reading away from it.
  // Anchor (-2.5, 0); the box is 9 wide: its right edge through the anchor.
  EXPECT_EQ(got[0].text, "B");
  EXPECT_NEAR(got[0].x, -2.5 - 4.5, 1e-9);
  EXPECT_NEAR(got[0].y, 0.0, 1e-9);
  // C starts at the junction: labelled at its end (100, 80 + 2.5), its
  // bottom edge through the anchor.
  EXPECT_EQ(got[1].text, "C");
  EXPECT_NEAR(got[1].x, 100.0, 1e-9);
  EXPECT_NEAR(got[1].y, 82.5 + 5.0, 1e-9);
  EXPECT_EQ(drawing.queued[0].rfind("0 TEXT | 8 POPIS", 0), 0u) << drawing.queued[0];

  drawing.queued.clear();
  data.branchStyle.bubble = true;
  data.branchStyle.bubbleRadius = 8.0;
  data.drawBranchDescriptions(table());
  got = labels(drawing.queued);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0].x, -2.5 - 8.0, 1e-9);
  EXPECT_NEAR(got[1].y, 82.5 + 8.0, 1e-9);
  ASSERT_EQ(drawing.queued.size(), 4u);
  EXPECT_EQ(drawing.queued[1].rfind("0 CIRCLE | 8 BUBLINA", 0), 0u) << drawing.queued[1];
  EXPECT_NE(drawing.queued[1].find("40 8"), std::string::npos) << drawing.queued[1];

  // Without a table nothing is written.
  drawing.queued.clear();
  data.drawBranchDescriptions(nullptr);
  EXPECT_TRUE(drawing.queued.empty());
}

// With parts the template is described, at the junction end, moved out by
// half the bundle's width; "A" stays unlabelled.
TEST_F(BranchDescriptions, NetworkLabelsGoToTheJunctionAndSkipTheMainBranch) {
  std::vector<piece*> made;
  data.templatePieces.append(described({0, 0}, {100, 0}, "A", &made));
  data.templatePieces.append(described({100, 0}, {100, 80}, "B", &made));
  data.templatePieces.append(described({100, 0}, {200, 0}, "A", &made));
  auto* part = new pipeDrawData::routePart;
  data.risers.append(part);
  data.bundle.append(0);
  data.bundle.append(1);
  data.bundle.append(2);
  data.pipeSpacing = 4.0;
  data.drawBranchDescriptions(table());
  std::vector<label> got = labels(drawing.queued);
  ASSERT_EQ(got.size(), 1u);
  // B's start is the junction: anchor (100, 0) - (0, 4 + 2.5).
  EXPECT_EQ(got[0].text, "B");
  EXPECT_NEAR(got[0].x, 100.0, 1e-9);
  EXPECT_NEAR(got[0].y, -6.5 - 5.0, 1e-9);
}

// --- The pipe type list ----------------------------------------------------------

class TypeList : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    writeDat("KVZ_LIN.DAT",
             "[MODULE_Z]\r\n0=ZAA0000-0001;PPR20;ZTI_A;;20\r\n1=ZAA0000-0002;PPR25 dlouhy nazev;ZTI_B;;25\r\n"
             "2=ZAA0000-0003;PPR32;ZTI_C;;32\r\n");
    ASSERT_TRUE(owner.Create("Static", "Varlek", WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED,
                            RECT{0, 0, 200, 200}, &owner, 1261));
  }
  void TearDown() override {
    list.DestroyWindow();
    owner.DestroyWindow();
    RouteTest::TearDown();
  }
  std::string ticks() const {
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i)
      out += list.GetCheck(i) == 1 ? '1' : '0';
    return out;
  }
  CWnd owner;
  CCheckListBox list;
};

TEST_F(TypeList, TheListShowsTheRowsAndTheBundleFollowsTheTicks) {
  pipeDrawData data('Z');
  data.addUsedType(2);
  data.fillTypeList(list);
  ASSERT_EQ(list.GetCount(), 3);
  CString name;
  list.GetText(1, name);
  EXPECT_STREQ(name, "PPR25 dlouhy nazev");
  EXPECT_EQ(list.GetItemData(2), DWORD_PTR(2));
  EXPECT_EQ(ticks(), "001");
  CDC* dc = list.GetDC();
  const int widest = int(dc->GetTextExtent(name).cx);
  list.ReleaseDC(dc);
  EXPECT_GT(widest, 0);
  EXPECT_EQ(list.columnWidth(), widest + 20);

  data.crossings.append(GcGePoint2d(1, 1));
  auto* conflict = new pipeDrawData::routePart;
  data.risers.append(conflict);
  data.conflicts.append(conflict);
  // The same ticks: no change, the crossings go.
  EXPECT_FALSE(data.readTypeList(list));
  EXPECT_TRUE(data.crossings.isEmpty());
  // A tick added: changed, the conflicts go.
  list.SetCheck(0, 1);
  EXPECT_TRUE(data.readTypeList(list));
  EXPECT_TRUE(data.conflicts.isEmpty());
  ASSERT_EQ(data.bundle.length(), 2);
  EXPECT_EQ(data.bundle[0], 0);
  EXPECT_EQ(data.bundle[1], 2);
  // A tick cleared: changed, conflicts kept.
  data.conflicts.append(conflict);
  data.crossings.append(GcGePoint2d(1, 1));
  list.SetCheck(2, 0);
  EXPECT_TRUE(data.readTypeList(list));
  EXPECT_EQ(data.conflicts.length(), 1);
  EXPECT_EQ(data.crossings.length(), 1);
  ASSERT_EQ(data.bundle.length(), 1);
  EXPECT_EQ(data.bundle[0], 0);
}

TEST_F(TypeList, MovingATypeMovesItsRowInTheTable) {
  pipeDrawData data('Z');
  data.addUsedType(0);
  data.fillTypeList(list);
  ASSERT_TRUE(data.moveType(list, 0, true));
  CString first, second;
  list.GetText(0, first);
  list.GetText(1, second);
  EXPECT_STREQ(first, "PPR25 dlouhy nazev");
  EXPECT_STREQ(second, "PPR20");
  EXPECT_EQ(list.GetItemData(0), DWORD_PTR(0));
  EXPECT_EQ(list.GetItemData(1), DWORD_PTR(1));
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(ticks(), "010");  // the tick went with its type
  EXPECT_STREQ(data.elements.getRow(1).texts[1], "PPR20");
  // The table wrote itself back.
  EXPECT_EQ(python("import configparser, os, sys\n"
                   "ini = configparser.ConfigParser(interpolation=None)\n"
                   "ini.read(os.path.join(sys.argv[1], 'KVZ_LIN.DAT'))\n"
                   "print(ini['MODULE_Z']['0'], ini['MODULE_Z']['1'])\n"),
            "ZAA0000-0002;PPR25 dlouhy nazev;ZTI_B;;25 ZAA0000-0001;PPR20;ZTI_A;;20\n");

  EXPECT_FALSE(data.moveType(list, 0, false));  // nothing above the first
  EXPECT_FALSE(data.moveType(list, 2, true));   // nothing below the last
  list.SetItemData(1, DWORD_PTR(-1));
  EXPECT_FALSE(data.moveType(list, 1, true));
}

}  // namespace
