// Panel rows in a millimetre drawing: library panels chosen by interval
// length against flagged boundary edges, variable panels, the pieces of a
// strip across a U-shaped working region (checked by python3-shapely),
// rows put into spaces, deletions that turn rows into spaces, library
// panels assigned to laid panels, and the prepared row of the panels tab.
// Every refusal leaves the tree's description and dump as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ceiling/model/pending_panel_row.h"
#include "layout_fixture.h"
#include "shared/geometry/tol_scope.h"
#include "testsupport/python_script.h"

namespace {

using namespace ceilingtest;

panelsItem* panelOf(dbItem* group, double width, double length, const char* name) {
  auto* panel = new panelsItem;
  panel->setName(name);
  panel->setWidth(width);
  panel->setLength(length);
  panel->setThickness(200);
  panel->setWeight(1000);
  panel->setArea(width * length);
  group->appendChildren(panel);
  return panel;
}

std::string dumpOf(const ceilingPosItem& item) {
  std::string out;
  item.dump(out, 0);
  return out;
}

class PanelLayout : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    data_ = std::make_unique<ceilingData>(false, false);
    ASSERT_EQ(data_->unitsPerMm, 1.0);
    fixed_.setProperty(1, textValue("HURDIS"));
    for (double length : {3600.0, 3000.0, 3200.0})
      panelOf(&fixed_, 1200, length, ("H " + std::to_string(int(length))).c_str());
    variable_.setProperty(1, textValue("SPIROLL"));
    panelOf(&variable_, 1200, 0, "SP 200")->setLengthRange(1000, 3000);
    empty_.setProperty(1, textValue("EMPTY"));
  }
  void TearDown() override {
    data_.reset();
    ModelTest::TearDown();
  }
  void ceiling(double width, double height) {
    data_->boundaries.clear();
    ASSERT_EQ(data_->setBoundary(rectangle(0, 0, width, height)), 0);
  }
  // Tags the bottom and top edges of the rectangle.
  void flagEdges(bool bottom, bool top) {
    ceilingBoundary& record = *data_->boundaries[0];
    data_->setEdgeTags({}, 0, 1, true);
    if (bottom) {
      ASSERT_TRUE(data_->setEdgeTags({record.outline.curveAt(0)}, 1, 0, false));
    }
    if (top) {
      ASSERT_TRUE(data_->setEdgeTags({record.outline.curveAt(2)}, 1, 0, false));
    }
  }
  std::string state() const { return describe(data_->positions) + dumpOf(data_->positions); }
  // A space row after the frame's last row.
  ceilingPosItem* appendSpace(double width) {
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d at;
    GcGeVector2d direction;
    data_->rowInsertPoint(nullptr, predecessor, at, direction);
    auto* space = new ceilingPosItem;
    EXPECT_EQ(space->laySpace(*data_, predecessor, at, direction, width), 0);
    EXPECT_EQ(data_->placePanelRow(space, nullptr), 0);
    return space;
  }
  // A row of automatic panels after the frame's last row.
  ceilingPosItem* appendPanels(double width) {
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d at;
    GcGeVector2d direction;
    data_->rowInsertPoint(nullptr, predecessor, at, direction);
    auto* row = new ceilingPosItem;
    std::vector<panelsItem*> own;
    EXPECT_EQ(row->layPanelRowByWidth(*data_, predecessor, at, direction, "A", "B", width, 200,
                                      own),
              0);
    EXPECT_EQ(data_->placePanelRow(row, nullptr), 0);
    return row;
  }
  std::vector<ceilingPosItem*> rows() const {
    std::vector<ceilingPosItem*> out;
    ceilingPosItem* frame = data_->positions.firstChildPos();
    for (ceilingPosItem* row = frame ? frame->firstChildPos() : nullptr; row; row = row->nextPos())
      out.push_back(row);
    return out;
  }

  panelsTypeItem fixed_;     // 1200 wide, 3600, 3000, 3200 long
  panelsTypeItem variable_;  // 1200 wide, cut to length from 1000 to 3000
  panelsTypeItem empty_;
  std::unique_ptr<ceilingData> data_;
};

TEST_F(PanelLayout, LibraryPanelsByStripIntervals) {
  struct Case {
    double height;
    bool lowerFlag, upperFlag;
    int code;
    double length;  // of the chosen panel
    double baseY;
  };
  const Case cases[] = {
      // Both ends flagged: only a panel within 1 mm of the interval.
      {3000.5, true, true, 0, 3000, 0},
      {2999.5, true, true, 0, 3000, 0},
      {2998.9, true, true, 24, 0, 0},
      // Otherwise up to the tolerance (500) plus 1 mm longer, placed by the flags.
      {2990, true, false, 0, 3000, 0},
      {2990, false, true, 0, 3000, -10},
      {2990, false, false, 0, 3000, -5},
      {2499, false, false, 0, 3000, -250.5},
      {2498.5, false, false, 24, 0, 0},
      // The shortest that fits, also one a little shorter than the interval.
      {3100, false, false, 0, 3200, -50},
      {3001, false, false, 0, 3000, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " " << c.lowerFlag << c.upperFlag);
    ceiling(6000, c.height);
    flagEdges(c.lowerFlag, c.upperFlag);
    ceilingPosItem row;
    std::vector<panelsItem*> own;
    GcGePoint2d start(1000, 0);
    // A panel of the group stands for the group.
    const int code = row.layPanelRowByStrips(*data_, nullptr, start, {1, 0}, fixed_.lastChild(), own);
    ASSERT_EQ(code, c.code);
    if (code != 0) {
      EXPECT_EQ(row.kind, posNone);
      EXPECT_EQ(row.firstChild(), nullptr);
      EXPECT_TRUE(own.empty());
      continue;
    }
    EXPECT_TRUE(start.isEqualTo(GcGePoint2d(2200, 0)));
    ASSERT_EQ(row.childCount(), 1);
    ASSERT_EQ(own.size(), 1u);
    const ceilingPosItem& panel = *row.firstChildPos();
    ASSERT_NE(panel.libraryPanel(), nullptr);
    EXPECT_EQ(panel.libraryPanel()->length(), c.length);
    EXPECT_EQ(panel.libraryPanel()->useCount(), 1);
    EXPECT_EQ(panel.ownPanel(), own[0]);
    EXPECT_EQ(own[0]->panelTypeName(), "HURDIS");
    EXPECT_EQ(own[0]->area(), 1200 * c.length);
    EXPECT_EQ(own[0]->useCount(), 1);
    EXPECT_NEAR(panel.basePoint.x, 1000, 1e-9);
    EXPECT_NEAR(panel.basePoint.y, c.baseY, 1e-6);
    EXPECT_TRUE(panel.endPoint.isEqualTo(GcGePoint2d(1000, c.height)));
  }
}

TEST_F(PanelLayout, VariablePanelsAndRefusedItems) {
  ceiling(6000, 3000.005);
  ceilingPosItem row;
  std::vector<panelsItem*> own;
  GcGePoint2d start(0, 0);
  ASSERT_EQ(row.layPanelRowByStrips(*data_, nullptr, start, {1, 0}, &variable_, own), 0);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_NEAR(own[0]->length(), 3000.005, 1e-9);
  EXPECT_NEAR(own[0]->area(), 3000.005 * 1200, 1e-6);
  EXPECT_EQ(own[0]->panelTypeName(), "SPIROLL");
  // Weight per metre of the library panel times the length.
  EXPECT_NEAR(own[0]->weight(), 1000 * 3000.005 * 0.001, 1e-6);

  // Outside the range widened by 0.01: the whole row goes.
  ceiling(6000, 3000.02);
  start = GcGePoint2d(0, 0);
  EXPECT_EQ(row.layPanelRowByStrips(*data_, nullptr, start, {1, 0}, &variable_, own), 24);
  EXPECT_EQ(row.firstChild(), nullptr);
  EXPECT_EQ(variable_.firstChild()->next(), nullptr);
  EXPECT_EQ(static_cast<panelsItem*>(variable_.firstChild())->useCount(), 0);

  struct Refusal {
    dbItem* item;
    int code;
  };
  layoutLibrary other;
  for (Refusal r : {Refusal{&empty_, 23}, Refusal{other.precast(0), 22}, Refusal{nullptr, 22}}) {
    start = GcGePoint2d(0, 0);
    EXPECT_EQ(row.layPanelRowByStrips(*data_, nullptr, start, {1, 0}, r.item, own), r.code);
    start = GcGePoint2d(0, 0);
    EXPECT_EQ(row.layPanelRowFromLibrary(*data_, nullptr, start, {1, 0}, r.item, own), r.code);
  }
  // Automatic panels need more than 1 mm; a strip outside the ceiling has no interval.
  start = GcGePoint2d(0, 0);
  EXPECT_EQ(row.layPanelRowByWidth(*data_, nullptr, start, {1, 0}, "A", "B", 1, 200, own), 21);
  start = GcGePoint2d(7000, 0);
  EXPECT_EQ(row.layPanelRowByWidth(*data_, nullptr, start, {1, 0}, "A", "B", 600, 200, own), 20);
  EXPECT_EQ(own.size(), 1u);
}

TEST_F(PanelLayout, PiecesOfAUShapedRegion) {
  // A U of 3000 x 3000 with a 1000 wide notch from above; the strip from
  // y 2000 to 2500 crosses both arms.
  const std::vector<GcGePoint2d> u = {{0, 0},       {3000, 0},    {3000, 3000}, {2000, 3000},
                                      {2000, 1000}, {1000, 1000}, {1000, 3000}, {0, 3000}};
  GcGeCompositeCurve2d outline;
  for (std::size_t i = 0; i < u.size(); ++i)
    outline.append(new GcGeLineSeg2d(u[i], u[(i + 1) % u.size()]));
  ASSERT_EQ(data_->setBoundary(outline), 0);

  // The pieces as shapely cuts them: area and bounds, by their left side.
  std::string coordinates;
  for (const GcGePoint2d& p : u)
    coordinates += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
  static constexpr char kScript[] = R"PY(
import sys
from shapely.geometry import Polygon, box
points = [tuple(float(v) for v in p.split(',')) for p in sys.argv[1].split(';') if p]
pieces = Polygon(points).intersection(box(-10, 2000, 3010, 2500))
for piece in sorted(pieces.geoms, key=lambda g: g.bounds[0]):
    print(repr(piece.area), *[repr(v) for v in piece.bounds])
)PY";
  std::istringstream expected(vl::testing::runPythonScript(folder_.string(), kScript, {coordinates}));

  ceilingPosItem row;
  std::vector<panelsItem*> own;
  GcGePoint2d start(0, 2000);
  {
    geTolScope outer(0.01, 0.003);
    ASSERT_EQ(
        row.layPanelRowByRegions(*data_, nullptr, start, {0, 1}, "FREE", "FORM", 500, 150, own), 0);
    // The working tolerance is the caller's again.
    EXPECT_EQ(GcGeContext::gTol.equalPoint(), 0.01);
    EXPECT_EQ(GcGeContext::gTol.equalVector(), 0.003);
  }
  EXPECT_TRUE(start.isEqualTo(GcGePoint2d(0, 2500)));
  EXPECT_EQ(row.kind, posPanelRow);
  EXPECT_TRUE(row.points.empty());
  ASSERT_EQ(own.size(), 2u);
  std::vector<const ceilingPosItem*> panels;
  for (const ceilingPosItem* p = row.firstChildPos(); p; p = p->nextPos())
    panels.push_back(p);
  ASSERT_EQ(panels.size(), 2u);
  std::sort(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->basePoint.x < b->basePoint.x; });
  for (const ceilingPosItem* panel : panels) {
    double area = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
    ASSERT_TRUE(expected >> area >> minX >> minY >> maxX >> maxY) << "needs python3-shapely";
    const panelsItem& record = *panel->ownPanel();
    // Across the row is +y, along it -x: the piece's corner is its right,
    // lower corner in the drawing.
    EXPECT_TRUE(panel->basePoint.isEqualTo(GcGePoint2d(maxX, minY)))
        << panel->basePoint.x << "," << panel->basePoint.y;
    EXPECT_NEAR(record.width(), maxY - minY, 1e-6);
    EXPECT_NEAR(record.length(), maxX - minX, 1e-6);
    EXPECT_NEAR(record.area(), area, 1e-3);
    EXPECT_EQ(record.name(), "FREE");
    EXPECT_EQ(record.panelTypeName(), "FORM");
    EXPECT_NEAR(record.weight(), area * 150 * data_->weightFactor, 1e-6);
    ASSERT_EQ(record.contours().length(), 1);
    EXPECT_TRUE(record.shapeMin().isEqualTo(GcGePoint2d(0, 0)));
    EXPECT_TRUE(record.shapeMax().isEqualTo(GcGePoint2d(500, 1000)));
    EXPECT_TRUE(panel->startPoint.isEqualTo(panel->basePoint));
  }
  // By hand: both arms 500 x 1000 (the piece of the left arm at x 0..1000).
  EXPECT_TRUE(panels[0]->basePoint.isEqualTo(GcGePoint2d(1000, 2000)));
  EXPECT_TRUE(panels[1]->basePoint.isEqualTo(GcGePoint2d(3000, 2000)));

  // A library panel 500 wide of 1200: each piece 1000 long takes it.
  panelsTypeItem narrow;
  narrow.setProperty(1, textValue("NARROW"));
  panelsItem* n1200 = panelOf(&narrow, 500, 1200, "N 1200");
  panelOf(&narrow, 500, 1600, "N 1600");
  start = GcGePoint2d(0, 2000);
  ASSERT_EQ(row.layPanelRowFromLibrary(*data_, nullptr, start, {0, 1}, &narrow, own), 0);
  ASSERT_EQ(row.childCount(), 2);
  EXPECT_EQ(n1200->useCount(), 2);
  const panelsItem& assigned = *row.firstChildPos()->ownPanel();
  EXPECT_EQ(assigned.name(), "N 1200");
  EXPECT_EQ(assigned.panelTypeName(), "NARROW");
  EXPECT_EQ(assigned.thickness(), 200);
  EXPECT_NEAR(assigned.length(), 1000, 1e-6);  // the piece's own length stays
  row.clear();

  // Pieces of 1 mm or less are dropped: the strip just under the arms' tops.
  start = GcGePoint2d(0, 2999);
  EXPECT_EQ(row.layPanelRowByRegions(*data_, nullptr, start, {0, 1}, "F", "F", 500, 150, own), 21);
  EXPECT_EQ(row.firstChild(), nullptr);
  start = GcGePoint2d(0, 5000);
  EXPECT_EQ(row.layPanelRowByRegions(*data_, nullptr, start, {0, 1}, "F", "F", 500, 150, own), 20);
  EXPECT_EQ(row.layPanelRowByRegions(*data_, nullptr, start, {0, 1}, "F", "F", 0.001, 150, own), 22);
}

TEST_F(PanelLayout, RowsIntoSpaces) {
  ceiling(6000, 3000);
  ceilingPosItem* space = appendSpace(3000);

  // A space into a space not wider than it: two equal halves.
  auto* newSpace = new ceilingPosItem;
  GcGePoint2d at(0, 0);
  ASSERT_EQ(newSpace->laySpace(*data_, nullptr, at, {1, 0}, 3000), 0);
  ASSERT_EQ(data_->placePanelRow(newSpace, space), 0);
  std::vector<ceilingPosItem*> list = rows();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], newSpace);
  for (ceilingPosItem* half : list) {
    EXPECT_EQ(half->kind, posSpace);
    EXPECT_EQ(half->width(), 1500);
  }
  EXPECT_TRUE(list[1]->basePoint.isEqualTo(GcGePoint2d(1500, 0)));

  // Refusals: the tree stays as it was.
  const std::string before = state();
  ceilingPosItem wide;
  std::vector<panelsItem*> own;
  at = GcGePoint2d(0, 0);
  ASSERT_EQ(wide.layPanelRowByWidth(*data_, nullptr, at, {1, 0}, "A", "B", 1501.5, 200, own), 0);
  EXPECT_EQ(data_->placePanelRow(&wide, list[0]), 5);
  EXPECT_EQ(data_->placePanelRow(&wide, data_->positions.firstChildPos()), 3);
  EXPECT_EQ(state(), before);

  // A row as wide as the space within 1 mm: no remainder.
  auto* panels = new ceilingPosItem;
  at = GcGePoint2d(0, 0);
  ASSERT_EQ(panels->layPanelRowByWidth(*data_, nullptr, at, {1, 0}, "A", "B", 1500.8, 200, own), 0);
  ASSERT_EQ(data_->placePanelRow(panels, list[0]), 0);
  list = rows();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], panels);
  EXPECT_EQ(list[1]->kind, posSpace);
  EXPECT_EQ(list[1]->width(), 1500);

  // The target is a panel row, or a panel: not a space.
  auto* another = new ceilingPosItem;
  at = list[1]->basePoint;
  ASSERT_EQ(another->layPanelRowByWidth(*data_, nullptr, at, {1, 0}, "A", "B", 600, 200, own), 0);
  const std::string placed = state();
  EXPECT_EQ(data_->placePanelRow(another, panels), 4);
  EXPECT_EQ(data_->placePanelRow(another, panels->firstChildPos()), 4);
  EXPECT_EQ(state(), placed);
  // A narrower row leaves the rest a space after it.
  ASSERT_EQ(data_->placePanelRow(another, list[1]), 0);
  list = rows();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1], another);
  EXPECT_EQ(list[2]->kind, posSpace);
  EXPECT_NEAR(list[2]->width(), 900, 1e-9);
  EXPECT_TRUE(list[2]->basePoint.isEqualTo(GcGePoint2d(2100, 0)));
}

TEST_F(PanelLayout, DeletingPanelsAndRows) {
  ceiling(9000, 3000);
  ceilingPosItem* first = appendSpace(1000);
  ceilingPosItem* panels = appendPanels(1200);
  ceilingPosItem* last = appendSpace(800);
  appendPanels(600);
  ASSERT_EQ(rows().size(), 4u);

  // Without a boundary no space can be laid: nothing changes.
  ceilingBoundaryList saved;
  data_->copyBoundaries(saved);
  data_->boundaries.clear();
  const std::string before = state();
  EXPECT_EQ(data_->removePanelPositions({panels->firstChildPos()}), 6);
  EXPECT_EQ(state(), before);
  ASSERT_TRUE(data_->restoreBoundaries(saved));

  // The panel row between two spaces: one space as wide as all three.
  ASSERT_EQ(data_->removePanelPositions({panels->firstChildPos()}), 0);
  std::vector<ceilingPosItem*> list = rows();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->kind, posSpace);
  EXPECT_EQ(list[0]->width(), 3000);
  EXPECT_TRUE(list[0]->basePoint.isEqualTo(GcGePoint2d(0, 0)));
  EXPECT_EQ(list[1]->kind, posPanelRow);
  EXPECT_TRUE(list[1]->basePoint.isEqualTo(GcGePoint2d(3000, 0)));
  (void)first;
  (void)last;

  // The last row goes without a space in its place.
  ASSERT_EQ(data_->removePanelPositions({list[1]}), 0);
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(PanelLayout, DeletingAPanelThatNarrowsItsRow) {
  // One arm 300 across the strip, the other the full 500.
  ASSERT_EQ(data_->setBoundary(polygon({{0, 0}, {3000, 0}, {3000, 3000}, {2000, 3000},
                                        {2000, 1000}, {1000, 1000}, {1000, 2300}, {0, 2300}})),
            0);
  data_->positions.appendChildren(new ceilingPosItem);
  ceilingPosItem& frame = *data_->positions.firstChildPos();
  frame.setFrame({0, 0}, {0, 1});
  auto* space = new ceilingPosItem;
  GcGePoint2d at(0, 0);
  ASSERT_EQ(space->laySpace(*data_, nullptr, at, {0, 1}, 2000), 0);
  frame.appendChildren(space);
  auto* row = new ceilingPosItem;
  std::vector<panelsItem*> own;
  ASSERT_EQ(row->layPanelRowByRegions(*data_, space, at, {0, 1}, "F", "F", 500, 150, own), 0);
  frame.appendChildren(row);
  auto* after = new ceilingPosItem;
  ASSERT_EQ(after->laySpace(*data_, row, at, {0, 1}, 400), 0);
  frame.appendChildren(after);
  ASSERT_EQ(row->childCount(), 2);
  EXPECT_NEAR(row->width(), 500, 1e-6);
  ceilingPosItem* wide = row->firstChildPos()->width() > 400 ? row->firstChildPos()
                                                             : row->firstChildPos()->nextPos();
  const GcGePoint2d afterBase = after->basePoint;

  // The row narrows to 300; the lost width belongs to nothing, and the
  // following rows stay where they are.
  ASSERT_EQ(data_->removePanelPositions({wide}), 0);
  EXPECT_EQ(row->childCount(), 1);
  EXPECT_NEAR(row->width(), 300, 1e-6);
  EXPECT_EQ(frame.childCount(), 3);
  EXPECT_TRUE(after->basePoint.isEqualTo(afterBase));
  EXPECT_EQ(after->width(), 400);
  EXPECT_EQ(after->prevPos(), row);
}

TEST_F(PanelLayout, AssigningALibraryPanel) {
  ceiling(6000, 2990);
  ceilingPosItem row;
  std::vector<panelsItem*> own;
  GcGePoint2d start(0, 0);
  ASSERT_EQ(row.layPanelRowByWidth(*data_, nullptr, start, {1, 0}, "A", "B", 1200.5, 100, own), 0);
  ceilingPosItem& panel = *row.firstChildPos();
  panelsItem* p3000 = static_cast<panelsItem*>(fixed_.firstChild()->next());
  panelsItem* p3600 = static_cast<panelsItem*>(fixed_.firstChild());
  panelsTypeItem other;
  panelsItem* narrow = panelOf(&other, 1000, 3000, "N");
  const std::string before = describe(row);
  EXPECT_EQ(panel.assignLibraryPanel(*data_, p3600), 24);  // 3600 is not below 2990 + 501
  EXPECT_EQ(panel.assignLibraryPanel(*data_, narrow), 23);
  EXPECT_EQ(row.assignLibraryPanel(*data_, p3000), -1);
  EXPECT_EQ(describe(row), before);

  ASSERT_EQ(panel.assignLibraryPanel(*data_, p3000), 0);
  EXPECT_EQ(panel.libraryPanel(), p3000);
  EXPECT_EQ(p3000->useCount(), 1);
  const panelsItem& record = *panel.ownPanel();
  EXPECT_EQ(record.name(), "H 3000");
  EXPECT_EQ(record.panelTypeName(), "HURDIS");
  EXPECT_EQ(record.thickness(), 200);
  EXPECT_EQ(record.length(), 3000);
  // Centred on the interval: 5 mm out at either end.
  EXPECT_TRUE(panel.basePoint.isEqualTo(GcGePoint2d(0, -5)));
  // Another panel takes the library panel's use back.
  panelsItem* p3200 = static_cast<panelsItem*>(fixed_.lastChild());
  ASSERT_EQ(panel.assignLibraryPanel(*data_, p3200), 0);
  EXPECT_EQ(p3000->useCount(), 0);
  EXPECT_EQ(p3200->useCount(), 1);
}

TEST_F(PanelLayout, PreparingAndCommittingARow) {
  ceiling(6000, 3000);
  auto* action = new panelsTypeItem;
  action->setProperty(1, textValue("ACTION"));
  data_->panelActionsRoot.appendChildren(action);
  data_->activePanelAction = action;
  panelsItem* known = panelOf(action, 1200, 3000, "AUTOMATIC_PANEL_IN_LIBRARY");
  known->setMark("P01");
  known->setResident(true);
  ceilingPosItem* space = appendSpace(3000);

  pendingPanelRow pending;
  int layoutCode = -1, matchingCode = -1;
  // Automatic panels 1200 wide: the action's panel.
  ASSERT_TRUE(pending.prepare(nullptr, {0, 0}, {1, 0}, 1200, *data_, 1, layoutCode, matchingCode,
                              nullptr));
  EXPECT_EQ(layoutCode, 0);
  EXPECT_EQ(matchingCode, 0);
  EXPECT_EQ(pending.matchedPanels, 1);
  EXPECT_EQ(pending.panelCount, 1);
  EXPECT_EQ(pending.areaBeforeActions, 1200 * 3000);
  EXPECT_EQ(pending.areaAfterActions, 1200 * 3000);
  ASSERT_NE(pending.row, nullptr);
  EXPECT_EQ(pending.row->firstChildPos()->ownPanel(), known);

  // Automatic panels 1000 wide: a new action panel, gone with the row.
  ASSERT_TRUE(pending.prepare(nullptr, {0, 0}, {1, 0}, 1000, *data_, 1, layoutCode, matchingCode,
                              nullptr));
  EXPECT_EQ(pending.matchedPanels, 0);
  EXPECT_EQ(action->childCount(), 2);
  EXPECT_EQ(static_cast<panelsItem*>(action->lastChild())->mark(), "P02");
  pending.reset();
  EXPECT_EQ(action->childCount(), 1);
  EXPECT_EQ(pending.row, nullptr);

  // A panel of the user's size; refused where it does not fit, then placed.
  panelChoice mine;
  mine.width = 3500;
  mine.thickness = 250;
  mine.name = "MINE";
  mine.typeName = "OWN";
  ASSERT_TRUE(pending.prepare(nullptr, {0, 0}, {1, 0}, 0, *data_, 1, layoutCode, matchingCode, &mine));
  int placementCode = -1;
  const std::string before = state();
  EXPECT_FALSE(pending.commit(space, *data_, layoutCode, placementCode));
  EXPECT_EQ(placementCode, 5);
  EXPECT_EQ(state(), before);
  mine.width = 2000;
  ASSERT_TRUE(pending.prepare(nullptr, {0, 0}, {1, 0}, 0, *data_, 1, layoutCode, matchingCode, &mine));
  ceilingPosItem* row = pending.row;
  ASSERT_TRUE(pending.commit(space, *data_, layoutCode, placementCode));
  EXPECT_EQ(placementCode, 0);
  EXPECT_EQ(pending.row, nullptr);
  EXPECT_EQ(pending.panelCount, 0);
  std::vector<ceilingPosItem*> list = rows();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], row);
  EXPECT_EQ(list[1]->width(), 1000);
  EXPECT_EQ(row->firstChildPos()->ownPanel()->mark(), "P02");

  // Failures: the layout's code, automatic panels not of the width (no
  // code), the matching's code.
  struct Failure {
    GcGePoint2d start;
    double width;
    bool byRegions, noAction;
    int layout, matching;
  };
  // Out of the ceiling; by regions a piece only 500 across; no action.
  for (Failure f : {Failure{{7000, 0}, 600, false, false, 20, 0},
                    Failure{{5500, 0}, 1200, true, false, 0, 0},
                    Failure{{0, 0}, 600, false, true, 0, 2}}) {
    data_->activePanelAction = f.noAction ? nullptr : action;
    data_->settingsBits = (data_->settingsBits & ~ceilingData::kPanelsTrimMask) |
                          (f.byRegions ? 1u << 10 : 0u);
    EXPECT_FALSE(pending.prepare(nullptr, f.start, {1, 0}, f.width, *data_, 1, layoutCode,
                                 matchingCode, nullptr));
    EXPECT_EQ(layoutCode, f.layout);
    EXPECT_EQ(matchingCode, f.matching);
    EXPECT_EQ(pending.row, nullptr);
  }
  // The action keeps its own panel and the one the placed row uses.
  EXPECT_EQ(action->childCount(), 2);
}

}  // namespace
