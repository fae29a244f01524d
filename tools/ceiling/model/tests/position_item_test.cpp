// The layout tree of a ceiling: use counts of library items and own panel
// records, the beam bearings, intervals, rows, the order of positions, the
// description of a selection, panel weights and the messages of the codes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "model_fixture.h"
#include "shared/preview/preview_scene.h"

namespace {

using namespace ceilingtest;

dbValue realValue(double value) {
  dbValue v;
  v.setReal(value);
  return v;
}

// A precast beam: width 160, length 4000, height 250, bearing 125.
std::unique_ptr<prefaBeam> precast(const char* name = "POT 400", double length = 4000) {
  auto beam = std::make_unique<prefaBeam>();
  EXPECT_TRUE(beam->setProperty(1, textValue(name)));
  EXPECT_TRUE(beam->setProperty(2, realValue(160)));
  EXPECT_TRUE(beam->setProperty(3, realValue(length)));
  EXPECT_TRUE(beam->setProperty(4, realValue(250)));
  EXPECT_TRUE(beam->setProperty(6, realValue(125)));
  return beam;
}

// A steel beam: width 90, height 200, bearing 150.
std::unique_ptr<steelBeam> steel() {
  auto beam = std::make_unique<steelBeam>();
  EXPECT_TRUE(beam->setProperty(1, textValue("I 200")));
  EXPECT_TRUE(beam->setProperty(2, realValue(90)));
  EXPECT_TRUE(beam->setProperty(3, realValue(200)));
  EXPECT_TRUE(beam->setProperty(5, realValue(150)));
  return beam;
}

ceilingPosItem* newPosition(PositionKind kind, dbItem* parent = nullptr) {
  auto* item = new ceilingPosItem;
  item->kind = kind;
  item->across = GcGeVector2d(1, 0);
  item->along = GcGeVector2d(0, 1);
  if (parent) {
    EXPECT_TRUE(parent->appendChildren(item));
  }
  return item;
}

class Positions : public ModelTest {};

TEST_F(Positions, CopiesShareTheOwnPanelUntilItsLastUse) {
  // The own record sits in a list (here a panel type) while it is used.
  panelsTypeItem list;
  auto* own = new panelsItem;
  own->setWidth(1200);
  ASSERT_TRUE(list.appendChildren(own));
  ceilingPosItem a, b;
  a.kind = posPanel;
  a.setOwnPanel(own);
  EXPECT_EQ(own->useCount(), 1);
  b.copyFrom(a);
  EXPECT_EQ(b.kind, posPanel);
  EXPECT_EQ(b.ownPanel(), own);
  EXPECT_EQ(own->useCount(), 2);
  a.clear();
  EXPECT_EQ(a.kind, posNone);
  EXPECT_EQ(a.ownPanel(), nullptr);
  EXPECT_EQ(own->useCount(), 1);
  EXPECT_EQ(list.firstChild(), own);
  EXPECT_EQ(b.width(), 1200);
  b.clear();  // the last use: out of the list and deleted
  EXPECT_EQ(list.firstChild(), nullptr);

  // A resident record stays with its library.
  auto* resident = new panelsItem;
  resident->setResident(true);
  ASSERT_TRUE(list.appendChildren(resident));
  {
    ceilingPosItem c;
    c.kind = posPanel;
    c.setOwnPanel(resident);
  }
  EXPECT_EQ(list.firstChild(), resident);
  EXPECT_EQ(resident->useCount(), 0);
}

TEST_F(Positions, LibraryItemsAreCountedByClass) {
  auto beam = steel();
  auto filling = std::make_unique<fillingItem>();
  {
    ceilingPosItem p;
    p.kind = posBeam;
    p.setBeamType(beam.get());
    EXPECT_EQ(beam->useCount(), 1);
    EXPECT_FALSE(beam->canDelete());
    std::unique_ptr<dbItem> copy(p.newCopy());
    EXPECT_EQ(beam->useCount(), 2);
    // A beam type of another class is held but not counted, and the
    // bearing operations refuse it.
    p.setBeamType(filling.get());
    EXPECT_EQ(beam->useCount(), 1);
    EXPECT_EQ(filling->useCount(), 0);
    double bearing = 0;
    GcGePoint2d end;
    bool isStart = false;
    EXPECT_EQ(p.endBearing(GcGePoint2d(0, 0), bearing, end, isStart), 27);
    EXPECT_EQ(p.setEndBearing(GcGePoint2d(0, 0), 10), 27);
    EXPECT_EQ(p.width(), 0);
    ceilingPosItem notABeam;
    EXPECT_EQ(notABeam.endBearing(GcGePoint2d(0, 0), bearing, end, isStart), -1);
  }
  EXPECT_EQ(beam->useCount(), 0);
}

TEST_F(Positions, BeamBearings) {
  auto type = precast();
  ceilingPosItem beam;
  beam.kind = posBeam;
  beam.setBeamType(type.get());
  beam.startPoint = GcGePoint2d(0, 0);
  beam.endPoint = GcGePoint2d(0, 3600);
  GcGePoint2d start, end;
  ASSERT_EQ(beam.axisEnds(start, end), 0);
  // Span 4000 - 2 x 125 from the axis start (80, 0), bearings outside.
  EXPECT_TRUE(start.isEqualTo(GcGePoint2d(80, -125)));
  EXPECT_TRUE(end.isEqualTo(GcGePoint2d(80, 3875)));
  EXPECT_DOUBLE_EQ(beam.axisLength(1.0), 4000);
  double bearing = 0;
  GcGePoint2d at;
  bool isStart = false;
  // Midway between the ends: the start.
  ASSERT_EQ(beam.endBearing(GcGePoint2d(80, 1875), bearing, at, isStart), 0);
  EXPECT_TRUE(isStart);
  EXPECT_TRUE(at.isEqualTo(start));
  EXPECT_EQ(bearing, 125);
  ASSERT_EQ(beam.endBearing(GcGePoint2d(80, 1876), bearing, at, isStart), 0);
  EXPECT_FALSE(isStart);
  EXPECT_EQ(bearing, 125);
  // Shown: the bearing and half of the span's excess over the interval
  // (3750 - 3600) / 2.
  ASSERT_EQ(beam.shownBearing(GcGePoint2d(80, 0), bearing, isStart), 0);
  EXPECT_DOUBLE_EQ(bearing, 200);
  // The first edit copies the library bearing into both ends.
  EXPECT_FALSE(beam.bearingOverride);
  ASSERT_EQ(beam.setEndBearing(GcGePoint2d(80, 4000), 90), 0);
  EXPECT_TRUE(beam.bearingOverride);
  EXPECT_EQ(beam.bearingAtStart, 125);
  EXPECT_EQ(beam.bearingAtEnd, 90);
  ASSERT_EQ(beam.setShownBearing(GcGePoint2d(80, 0), 200), 0);
  EXPECT_DOUBLE_EQ(beam.bearingAtStart, 125);
  ASSERT_EQ(beam.axisEnds(start, end), 0);
  EXPECT_TRUE(end.isEqualTo(GcGePoint2d(80, 3840)));
}

TEST_F(Positions, IntervalsVectorsAndRows) {
  ceilingPosItem a, b;
  a.kind = b.kind = posBeamRow;
  a.points = {GcGePoint2d(0, 0), GcGePoint2d(0, 1000), GcGePoint2d(0, 2000), GcGePoint2d(0, 3000)};
  for (const GcGePoint2d& p : a.points)
    b.points.push_back(p + GcGeVector2d(300, 50));
  EXPECT_TRUE(a.sameIntervals(b));
  b.points[3].y += 1;
  EXPECT_FALSE(a.sameIntervals(b));
  b.points.pop_back();
  EXPECT_FALSE(a.sameIntervals(b));
  ceilingPosItem c;
  c.copyFrom(a);
  EXPECT_TRUE(a.sameIntervals(c));
  c.kind = posFillingRow;
  EXPECT_FALSE(a.sameIntervals(c));
  ceilingPosItem empty1, empty2;
  empty1.kind = empty2.kind = posBeamRow;
  EXPECT_FALSE(empty1.sameIntervals(empty2));
  EXPECT_TRUE(a.sameVectors(b));

  // A row without elements has width 0: the next row starts at its base.
  ceilingPosItem row;
  row.kind = posFillingRow;
  row.basePoint = GcGePoint2d(100, 200);
  EXPECT_EQ(row.width(), 0);
  GcGePoint2d next;
  GcGeVector2d direction;
  row.nextStart(next, direction);
  EXPECT_TRUE(next.isEqualTo(GcGePoint2d(100, 200)));
  // With beams, the widest of them.
  auto narrow = steel();
  auto wide = precast();
  ceilingPosItem beams;
  beams.kind = posBeamRow;
  beams.basePoint = GcGePoint2d(0, 0);
  newPosition(posBeam, &beams)->setBeamType(narrow.get());
  newPosition(posBeam, &beams)->setBeamType(wide.get());
  EXPECT_EQ(beams.width(), 160);
  beams.nextStart(next, direction);
  EXPECT_TRUE(next.isEqualTo(GcGePoint2d(160, 0)));
  EXPECT_EQ(beams.firstChildPos()->rowOf(), &beams);
}

TEST_F(Positions, TheTreeAndItsOrder) {
  ceilingData data(false, false);
  EXPECT_TRUE(data.isLayoutEmpty());
  ceilingPosItem* frame1 = newPosition(posFrame, &data.positions);
  frame1->setFrame(GcGePoint2d(0, 0), GcGeVector2d(2, 0));
  EXPECT_TRUE(data.isLayoutEmpty());
  ceilingPosItem* frame2 = newPosition(posFrame, &data.positions);
  frame2->setFrame(GcGePoint2d(5000, 0), GcGeVector2d(0, 3));
  EXPECT_TRUE(frame2->along.isEqualTo(GcGeVector2d(-1, 0)));
  ceilingPosItem* r1 = newPosition(posSpace, frame1);
  r1->spaceWidth = 300;
  ceilingPosItem* r2 = newPosition(posBeamRow, frame1);
  r2->basePoint = GcGePoint2d(300, 0);
  ceilingPosItem* b1 = newPosition(posBeam, r2);
  ceilingPosItem* b2 = newPosition(posBeam, r2);
  ceilingPosItem* r3 = newPosition(posSpace, frame2);
  EXPECT_FALSE(data.isLayoutEmpty());
  EXPECT_EQ(checkPositionTree(&data.positions), 0);

  EXPECT_EQ(comparePositions(r1, r1), 0);
  EXPECT_EQ(comparePositions(r1, r2), -1);
  EXPECT_EQ(comparePositions(r2, r1), 1);
  EXPECT_EQ(comparePositions(b1, b2), -1);
  EXPECT_EQ(comparePositions(b2, r1), 1);  // b2's row follows r1
  EXPECT_EQ(comparePositions(r1, b1), -1);
  EXPECT_EQ(comparePositions(b1, r3), -1);  // frame 2 follows frame 1
  EXPECT_EQ(comparePositions(r3, b1), 1);

  // The selection filters.
  std::vector<ceilingPosItem*> selection = {b2, r3, b1, r1};
  keepInSubtree(selection, r2);
  EXPECT_EQ(selection, (std::vector<ceilingPosItem*>{b2, b1}));
  selection = {b2, &data.positions, r1, b1, frame1};
  selectionToRows(selection);
  EXPECT_EQ(selection, (std::vector<ceilingPosItem*>{r2, r1}));

  // Where rows go: after the frame's last row without a selection, before
  // a selected row after its predecessor.
  ceilingPosItem* predecessor = nullptr;
  GcGePoint2d point;
  GcGeVector2d direction;
  data.origin = GcGePoint2d(0, 0);
  data.xAxis = GcGeVector2d(7, 0);
  data.rowInsertPoint(nullptr, predecessor, point, direction);
  EXPECT_EQ(predecessor, r2);
  EXPECT_TRUE(point.isEqualTo(GcGePoint2d(300, 0)));  // r2 has no width
  data.rowInsertPoint(r2, predecessor, point, direction);
  EXPECT_EQ(predecessor, r1);
  EXPECT_TRUE(point.isEqualTo(GcGePoint2d(300, 0)));
  data.rowInsertPoint(r3, predecessor, point, direction);
  EXPECT_EQ(predecessor, nullptr);
  EXPECT_TRUE(point.isEqualTo(GcGePoint2d(5000, 0)));
  EXPECT_TRUE(direction.isEqualTo(GcGeVector2d(0, 1)));
  data.origin = GcGePoint2d(1, 1);
  data.rowInsertPoint(nullptr, predecessor, point, direction);
  EXPECT_EQ(predecessor, nullptr);
  EXPECT_TRUE(point.isEqualTo(GcGePoint2d(1, 1)));
  EXPECT_TRUE(direction.isEqualTo(GcGeVector2d(7, 0)));

  // A foreign item in the tree makes it inconsistent.
  auto* stranger = new panelsItem;
  ASSERT_TRUE(r3->appendChildren(stranger));
  EXPECT_EQ(checkPositionTree(&data.positions), 27);
  EXPECT_EQ(checkPositionTree(nullptr), 27);
  stranger->unlink(true);
  EXPECT_EQ(checkPositionTree(&data.positions), 0);

  // The dump names each kind.
  std::string dump;
  r2->dump(dump, 0);
  EXPECT_NE(dump.find("item type 00000003\n"), std::string::npos);
}

TEST_F(Positions, TheDescriptionOfASelection) {
  ceilingData data(false, false);
  prefaTypeBeam group;
  ASSERT_TRUE(group.setProperty(1, textValue("POT")));
  auto* type = precast().release();
  ASSERT_TRUE(group.appendChildren(type));
  auto* other = precast("POT 450", 4500).release();
  ASSERT_TRUE(group.appendChildren(other));
  ceilingPosItem beams[3];
  for (ceilingPosItem& beam : beams) {
    beam.kind = posBeam;
    beam.setBeamType(type);
  }
  ceilingPosItem different;
  different.kind = posBeam;
  different.setBeamType(other);
  previewScene scene;
  ASSERT_TRUE(data.selectionInfo(scene, {&beams[0], &beams[1], &beams[2]}));
  ASSERT_EQ(scene.debugMessages.size(), 5u);
  CStringA first;
  first.Format(resourceText(308).c_str(), "POT");
  EXPECT_EQ(scene.debugMessages[0].text, std::string("3x ") + first.GetString());
  CStringA name;
  name.Format(resourceText(301).c_str(), "POT 400");
  EXPECT_EQ(scene.debugMessages[1].text, name.GetString());
  EXPECT_EQ(scene.debugMessages[0].lifetime, -1);
  // Two that differ: nothing, and the former text is gone.
  EXPECT_FALSE(data.selectionInfo(scene, {&beams[0], &different}));
  EXPECT_TRUE(scene.debugMessages.empty());
  ASSERT_TRUE(data.selectionInfo(scene, {&different}));
  EXPECT_EQ(scene.debugMessages[0].text, first.GetString());
  EXPECT_FALSE(data.selectionInfo(scene, {}));
  ceilingPosItem frame;
  frame.kind = posFrame;
  EXPECT_FALSE(data.selectionInfo(scene, {&frame}));
  // A space tells its width.
  ceilingPosItem space;
  space.kind = posSpace;
  space.spaceWidth = 250;
  ASSERT_TRUE(data.selectionInfo(scene, {&space}));
  ASSERT_EQ(scene.debugMessages.size(), 2u);
  CStringA width;
  width.Format(resourceText(302).c_str(), 250.0);
  EXPECT_EQ(scene.debugMessages[1].text, width.GetString());
}

TEST_F(Positions, PanelWeights) {
  ceilingData data(false, false);
  struct Case {
    double libLength, libWidth, libWeight;  // libWidth < 0: no library panel
    double ownWidth, ownLength, ownArea, ownThickness;
    double weight;
  };
  const Case cases[] = {
      // area / (library length x width) x library weight
      {6000, 1200, 900, 1200, 3000, 3.6e6, 250, 3.6e6 / 7.2e6 * 900},
      // library weight per metre x own length x (area / (width x length)) x 0.001
      {0, 1200, 300, 1200, 3000, 3.0e6, 250, 300 * 3000 * (3.0e6 / 3.6e6) * 0.001},
      // area x thickness x 2.5e-6
      {0, -1, 0, 1200, 3000, 3.6e6, 250, 3.6e6 * 250 * 2.5e-6},
      // zero divisors give 0, never NaN or infinity
      {6000, 0, 900, 1200, 3000, 3.6e6, 250, 0},
      {0, 1200, 300, 0, 3000, 3.6e6, 250, 0},
      {0, 1200, 300, 1200, 0, 3.6e6, 250, 0},
  };
  for (const Case& c : cases) {
    auto library = std::make_unique<panelsItem>();
    library->setLength(c.libLength);
    library->setWidth(c.libWidth);
    library->setWeight(c.libWeight);
    auto* own = new panelsItem;
    own->setWidth(c.ownWidth);
    own->setLength(c.ownLength);
    own->setArea(c.ownArea);
    own->setThickness(c.ownThickness);
    own->setWeight(-1);
    ceilingPosItem panel;
    panel.kind = posPanel;
    panel.setOwnPanel(own);
    if (c.libWidth >= 0)
      panel.setLibraryPanel(library.get());
    ASSERT_EQ(panel.updatePanelWeight(data), 0);
    EXPECT_DOUBLE_EQ(own->weight(), c.weight) << c.libLength << " " << c.libWidth;
    EXPECT_TRUE(std::isfinite(own->weight()));
    panel.clear();
    EXPECT_EQ(library->useCount(), 0);
  }
  ceilingPosItem none;
  none.kind = posPanel;
  EXPECT_EQ(none.updatePanelWeight(data), -1);
  // resetPanel renames the own record and drops the library panel.
  auto library = std::make_unique<panelsItem>();
  library->setLength(6000);
  auto* own = new panelsItem;
  own->setPanelTypeName("SPIROLL");
  own->setArea(1e6);
  ceilingPosItem panel;
  panel.kind = posPanel;
  panel.setOwnPanel(own);
  panel.setLibraryPanel(library.get());
  ASSERT_EQ(panel.resetPanel(data, "Monolit", 200), 0);
  EXPECT_EQ(own->name(), "Monolit");
  EXPECT_EQ(own->panelTypeName(), "");
  EXPECT_EQ(own->thickness(), 200);
  EXPECT_EQ(panel.libraryPanel(), nullptr);
  EXPECT_EQ(library->useCount(), 0);
  EXPECT_DOUBLE_EQ(own->weight(), 1e6 * 200 * 2.5e-6);
}

TEST_F(Positions, MessagesOfTheCodes) {
  struct Case {
    bool placement;
    int code;
    UINT text;
  };
  const Case cases[] = {
      {false, -1, 204}, {false, 0, 205},  {false, 2, 206},  {false, 5, 206},  {false, 11, 206},
      {false, 22, 206}, {false, 4, 207},  {false, 10, 207}, {false, 16, 207}, {false, 20, 207},
      {false, 6, 208},  {false, 12, 208}, {false, 23, 208}, {false, 7, 209},  {false, 13, 349},
      {false, 17, 318}, {false, 21, 296}, {false, 24, 315}, {false, 25, 281},
      {false, 27, kPositionTreeInconsistentText},
      {true, 0, 205},   {true, 1, 282},   {true, 2, 283},   {true, 3, 206},   {true, 4, 284},
      {true, 5, 285},   {true, 6, 286},   {true, 7, kPositionTreeInconsistentText},
  };
  for (const Case& c : cases) {
    std::string text = c.placement ? panelPlaceErrorText(c.code) : positionErrorText(c.code);
    EXPECT_EQ(text, resourceText(c.text)) << c.placement << " " << c.code;
    EXPECT_FALSE(text.empty());
  }
  for (int unknown : {1, 3, 99, -7}) {
    CStringA expected;
    expected.Format(resourceText(211).c_str(), unknown);
    EXPECT_EQ(positionErrorText(unknown), expected.GetString());
    EXPECT_NE(positionErrorText(unknown).find(std::to_string(unknown)), std::string::npos);
  }
  CStringA expected;
  expected.Format(resourceText(211).c_str(), 8);
  EXPECT_EQ(panelPlaceErrorText(8), expected.GetString());
  expected.Format(resourceText(211).c_str(), -1);
  EXPECT_EQ(panelPlaceErrorText(-1), expected.GetString());
}

}  // namespace
