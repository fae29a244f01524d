// The beam, filling and space rows in a millimetre drawing: elements per
// interval, gaps, beam choice and centring, refusals that leave the tree as
// it was, relayouts that keep or drop the user's edits, space widths,
// deletions and the single placement of the library editor.
#include <gtest/gtest.h>

#include "layout_fixture.h"

namespace {

using namespace ceilingtest;

class RowLayout : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    data_ = std::make_unique<ceilingData>(false, false);
    ASSERT_EQ(data_->unitsPerMm, 1.0);
  }
  void TearDown() override {
    // The positions go before the library items they count.
    data_.reset();
    ModelTest::TearDown();
  }
  void ceiling(double x0, double y0, double x1, double y1) {
    data_->boundaries.clear();
    ASSERT_EQ(data_->setBoundary(rectangle(x0, y0, x1, y1)), 0);
  }
  // Lays a row with `lay` after the frame's last row and links it.
  template <class Lay>
  ceilingPosItem* append(Lay lay) {
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d point;
    GcGeVector2d direction;
    data_->rowInsertPoint(nullptr, predecessor, point, direction);
    auto* row = new ceilingPosItem;
    int code = lay(*row, predecessor, point, direction);
    EXPECT_EQ(code, 0);
    if (code != 0 || data_->insertRow(row, nullptr, false) != 0) {
      delete row;
      return nullptr;
    }
    return row;
  }
  ceilingPosItem* appendBeams(dbItem* type) {
    return append([&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at,
                      const GcGeVector2d& d) { return row.layBeamRow(*data_, p, at, d, type, false); });
  }
  ceilingPosItem* appendFilling(int templateIndex = 0) {
    return append([&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at,
                      const GcGeVector2d& d) {
      return row.layFillingRow(*data_, p, at, d, library_.filling(), templateIndex);
    });
  }
  ceilingPosItem* appendSpace(double width) {
    return append([&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at,
                      const GcGeVector2d& d) { return row.laySpace(*data_, p, at, d, width); });
  }
  int elements(const ceilingPosItem* row) const { return row ? row->childCount() : -1; }

  layoutLibrary library_;
  std::unique_ptr<ceilingData> data_;
};

TEST_F(RowLayout, FillingElementsPerInterval) {
  struct Case {
    double height;
    int count;
  };
  // Elements 250 long: exactly four lengths give four, one millimetre more
  // a fifth that reaches beyond the interval.
  for (Case c : {Case{1000, 4}, Case{1001, 5}, Case{1000.5, 4}, Case{1250, 5}}) {
    ceiling(0, 0, 6000, c.height);
    ceilingPosItem row;
    // After a beam (the start moves back by the bearing, 50).
    ceilingPosItem beam;
    beam.kind = posBeam;
    GcGePoint2d start(1050, 0);
    ASSERT_EQ(row.layFillingRow(*data_, &beam, start, {1, 0}, library_.filling(), 3), 0);
    EXPECT_TRUE(row.basePoint.isEqualTo(GcGePoint2d(1000, 0)));
    EXPECT_TRUE(start.isEqualTo(GcGePoint2d(1500, 0)));
    ASSERT_EQ(elements(&row), c.count) << c.height;
    const ceilingPosItem* last = static_cast<const ceilingPosItem*>(row.lastChild());
    EXPECT_TRUE(last->endPoint.isEqualTo(GcGePoint2d(1000, 250.0 * c.count)));
    EXPECT_EQ(last->templateIndex, 3);
    EXPECT_EQ(library_.filling()->useCount(), c.count);
  }
  EXPECT_EQ(library_.filling()->useCount(), 0);
}

TEST_F(RowLayout, AShortGapIsClosed) {
  ceiling(0, 0, 3000, 3000);
  answer(u"160: press 3");  // a thin cut-out across the strip
  ASSERT_EQ(data_->setBoundary(rectangle(500, 1000, 2500, 1100)), 0);
  ceilingPosItem row;
  GcGePoint2d start(1050, 0);
  ceilingPosItem beam;
  beam.kind = posBeamRow;
  ASSERT_EQ(row.layFillingRow(*data_, &beam, start, {1, 0}, library_.filling(), 0), 0);
  ASSERT_EQ(row.points.size(), 2u);
  EXPECT_EQ(elements(&row), 12);
  // A wide cut-out stays a gap.
  data_->boundaries.clear();
  ceiling(0, 0, 3000, 3000);
  answer(u"160: press 3");
  ASSERT_EQ(data_->setBoundary(rectangle(500, 1000, 2500, 1500)), 0);
  start = GcGePoint2d(1050, 0);
  ASSERT_EQ(row.layFillingRow(*data_, &beam, start, {1, 0}, library_.filling(), 0), 0);
  EXPECT_EQ(row.points.size(), 4u);
  EXPECT_EQ(elements(&row), 4 + 6);
}

TEST_F(RowLayout, BeamsAreCentredOnTheirIntervals) {
  ceiling(0, 0, 6000, 3600);
  ceilingPosItem row;
  GcGePoint2d start(1000, 0);
  // Without predecessor the point is the first beam's axis.
  ASSERT_EQ(row.layBeamRow(*data_, nullptr, start, {1, 0}, library_.precast(0), false), 0);
  EXPECT_TRUE(row.basePoint.isEqualTo(GcGePoint2d(920, 0)));
  EXPECT_TRUE(start.isEqualTo(GcGePoint2d(1080, 0)));
  ASSERT_EQ(elements(&row), 1);
  const ceilingPosItem* beam = row.firstChildPos();
  // Spans 3250, 4250, 3750: the smallest that reaches 3600 is 4000's.
  EXPECT_EQ(beam->beamType(), library_.precast(2));
  EXPECT_EQ(beam->beamLength, 3600);
  EXPECT_TRUE(beam->basePoint.isEqualTo(GcGePoint2d(920, -75)));
  GcGePoint2d a, b;
  ASSERT_EQ(beam->axisEnds(a, b), 0);
  EXPECT_TRUE(a.isEqualTo(GcGePoint2d(1000, -200)));
  EXPECT_TRUE(b.isEqualTo(GcGePoint2d(1000, 3800)));
  // With the fixed type, that beam.
  start = GcGePoint2d(1000, 0);
  ASSERT_EQ(row.layBeamRow(*data_, nullptr, start, {1, 0}, library_.precast(1), true), 0);
  EXPECT_EQ(row.firstChildPos()->beamType(), library_.precast(1));
  // Steel: cut to the interval and both bearings.
  start = GcGePoint2d(1000, 0);
  ASSERT_EQ(row.layBeamRow(*data_, nullptr, start, {1, 0}, &library_.steelGroup, false), 0);
  EXPECT_EQ(row.firstChildPos()->beamType(), library_.steel());
  EXPECT_EQ(row.firstChildPos()->beamLength, 3900);
  EXPECT_EQ(library_.steel()->useCount(), 1);
}

TEST_F(RowLayout, RefusedRowsLeaveNothing) {
  ceiling(0, 0, 6000, 5000);
  struct Case {
    dbItem* type;
    bool fixed;
    int code;
  };
  const Case cases[] = {
      {library_.precast(0), false, 7},        // no span reaches 5000
      {&library_.emptySteelGroup, false, 6},  // a steel group without beams
      {&library_.emptyPrecastGroup, false, 6},
      {&library_.precastGroup, true, 6},      // a group where one beam is needed
      {nullptr, false, 5},
      {library_.filling(), false, 5},
  };
  for (const Case& c : cases) {
    ceilingPosItem row;
    GcGePoint2d start(1000, 0);
    EXPECT_EQ(row.layBeamRow(*data_, nullptr, start, {1, 0}, c.type, c.fixed), c.code);
    EXPECT_EQ(row.kind, posNone);
    EXPECT_EQ(row.firstChild(), nullptr);
    EXPECT_TRUE(row.points.empty());
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(library_.precast(i)->useCount(), 0);
  // Outside the ceiling: 4 for beams, 10 for fillings; 16 without a ceiling.
  ceilingPosItem row;
  GcGePoint2d start(9000, 0);
  EXPECT_EQ(row.layBeamRow(*data_, nullptr, start, {1, 0}, library_.steel(), false), 4);
  start = GcGePoint2d(9000, 0);
  EXPECT_EQ(row.layFillingRow(*data_, nullptr, start, {1, 0}, library_.filling(), 0), 10);
  start = GcGePoint2d(0, 0);
  EXPECT_EQ(row.layFillingRow(*data_, nullptr, start, {1, 0}, library_.steel(), 0), 11);
  data_->boundaries.clear();
  EXPECT_EQ(row.laySpace(*data_, nullptr, start, {1, 0}, 100), 16);
}

TEST_F(RowLayout, RelayoutKeepsOrDropsTheEdits) {
  ceiling(0, 0, 6000, 3600);
  data_->origin = GcGePoint2d(1000, 0);
  data_->xAxis = GcGeVector2d(1, 0);
  ceilingPosItem* beams = appendBeams(library_.precast(0));
  ceilingPosItem* filling = appendFilling();
  ceilingPosItem* beams2 = appendBeams(library_.precast(0));
  ASSERT_TRUE(beams && filling && beams2);
  // Rows follow each other: the filling rests 50 on the beam.
  EXPECT_TRUE(filling->basePoint.isEqualTo(GcGePoint2d(1030, 0)));
  // The next beam lies under the filling's bearing.
  EXPECT_TRUE(beams2->basePoint.isEqualTo(GcGePoint2d(1480, 0)));
  // Edits: a bearing and the template of the second filling piece.
  ceilingPosItem* beam = beams2->firstChildPos();
  ASSERT_EQ(beam->setEndBearing(beam->startPoint, 60), 0);
  static_cast<ceilingPosItem*>(filling->firstChild()->next())->templateIndex = 4;

  // The frame moves: every row shifts, the edits stay.
  ceilingPosItem* frame = beams->parentPos();
  frame->basePoint = GcGePoint2d(1100, 0);
  const GcGePoint2d before = beams2->basePoint;
  ASSERT_EQ(beams->relayoutFrom(*data_), 0);
  EXPECT_TRUE(beams2->basePoint.isEqualTo(before + GcGeVector2d(100, 0)));
  EXPECT_EQ(beams2->firstChildPos(), beam);
  EXPECT_TRUE(beam->bearingOverride);
  EXPECT_EQ(beam->bearingAtStart, 60);
  EXPECT_EQ(static_cast<ceilingPosItem*>(filling->firstChild()->next())->templateIndex, 4);

  // The ceiling gets shorter: the intervals change and the rows are laid
  // anew (the first piece's template for all, no bearing edits).
  ceiling(0, 0, 6000, 3500);
  ASSERT_EQ(beams->relayoutFrom(*data_), 0);
  EXPECT_EQ(elements(filling), 14);
  for (const ceilingPosItem* piece = filling->firstChildPos(); piece; piece = piece->nextPos())
    EXPECT_EQ(piece->templateIndex, 0);
  EXPECT_FALSE(beams2->firstChildPos()->bearingOverride);

  // A relayout that fails leaves every row as it was.
  const std::string tree = describe(data_->positions);
  const int uses = library_.precast(2)->useCount();
  ceiling(0, 0, 6000, 5000);  // no beam reaches
  EXPECT_EQ(beams->relayoutFrom(*data_), 7);
  EXPECT_EQ(describe(data_->positions), tree);
  EXPECT_EQ(library_.precast(2)->useCount(), uses);
  EXPECT_EQ(checkPositionTree(&data_->positions), 0);
}

TEST_F(RowLayout, InsertingRows) {
  ceiling(0, 0, 6000, 3600);
  ceilingPosItem* first = appendSpace(500);
  ceilingPosItem* second = appendSpace(300);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(second->basePoint.isEqualTo(GcGePoint2d(500, 0)));
  // A beam row before the second space, laid again from there.
  auto* row = new ceilingPosItem;
  ceilingPosItem* predecessor = nullptr;
  GcGePoint2d point;
  GcGeVector2d direction;
  data_->rowInsertPoint(second, predecessor, point, direction);
  EXPECT_EQ(predecessor, first);
  ASSERT_EQ(row->layBeamRow(*data_, predecessor, point, direction, library_.steel(), false), 0);
  ASSERT_EQ(data_->insertRow(row, second, true), 0);
  EXPECT_EQ(first->next(), row);
  EXPECT_TRUE(second->basePoint.isEqualTo(GcGePoint2d(590, 0)));
  // No row above a frame: 2.
  ceilingPosItem loose;
  auto* refused = new ceilingPosItem;
  EXPECT_EQ(data_->insertRow(refused, &loose, true), 2);
  EXPECT_EQ(refused->parent(), nullptr);
  delete refused;
  // A relayout that fails unlinks the new row.
  auto* panels = new ceilingPosItem;
  panels->kind = posPanelRow;
  EXPECT_EQ(data_->insertRow(panels, first, true), 25);
  EXPECT_EQ(panels->parent(), nullptr);
  EXPECT_EQ(panels->prev(), nullptr);
  delete panels;
  EXPECT_EQ(checkPositionTree(&data_->positions), 0);
}

TEST_F(RowLayout, SpaceWidthsBeforeAPanelRow) {
  ceiling(0, 0, 6000, 3600);
  ceilingPosItem* s1 = appendSpace(300);
  ceilingPosItem* s2 = appendSpace(200);
  ASSERT_TRUE(s1 && s2);
  auto* panels = new ceilingPosItem;
  panels->kind = posPanelRow;
  ASSERT_EQ(data_->insertRow(panels, nullptr, false), 0);

  // Wider: taken from the next space.
  ASSERT_EQ(s1->setSpaceWidth(*data_, 400), 0);
  EXPECT_EQ(s1->spaceWidth, 400);
  EXPECT_EQ(s2->spaceWidth, 100);
  EXPECT_TRUE(s2->basePoint.isEqualTo(GcGePoint2d(400, 0)));
  // Within half a millimetre of both: the two become one.
  ASSERT_EQ(s1->setSpaceWidth(*data_, 499.8), 0);
  EXPECT_EQ(s1->spaceWidth, 500);
  EXPECT_EQ(s1->next(), panels);
  // Narrower: a new space takes the rest.
  ASSERT_EQ(s1->setSpaceWidth(*data_, 350), 0);
  EXPECT_EQ(s1->spaceWidth, 350);
  auto* rest = s1->nextPos();
  ASSERT_NE(rest, panels);
  EXPECT_EQ(rest->kind, posSpace);
  EXPECT_EQ(rest->spaceWidth, 150);
  EXPECT_TRUE(rest->basePoint.isEqualTo(GcGePoint2d(350, 0)));
  // Wider with no space behind it: refused.
  EXPECT_EQ(rest->setSpaceWidth(*data_, 300), 17);
  EXPECT_EQ(rest->spaceWidth, 150);
  EXPECT_EQ(rest->setSpaceWidth(*data_, 150.3), 0);
  EXPECT_EQ(rest->spaceWidth, 150);
  ceilingPosItem notASpace;
  EXPECT_EQ(notASpace.setSpaceWidth(*data_, 1), -1);
}

TEST_F(RowLayout, DeletingBeams) {
  ceiling(0, 0, 6000, 3600);
  answer(u"160: press 3");
  ASSERT_EQ(data_->setBoundary(rectangle(500, 1000, 5500, 1500)), 0);  // two intervals
  data_->origin = GcGePoint2d(1000, 0);
  ceilingPosItem* beams = appendBeams(library_.steel());
  ceilingPosItem* space = appendSpace(100);
  ASSERT_TRUE(beams && space);
  ASSERT_EQ(elements(beams), 2);
  // The second beam becomes a wider one (a precast one, 160).
  ceilingPosItem* narrow = beams->firstChildPos();
  ceilingPosItem* wide = narrow->nextPos();
  wide->setBeamType(library_.precast(2));
  ASSERT_EQ(data_->relayoutRows(space, nullptr, nullptr), 0);
  EXPECT_TRUE(space->basePoint.isEqualTo(GcGePoint2d(1000 - 45 + 160, 0)));

  // Deleting the narrow one only removes it.
  ASSERT_EQ(data_->removePositions({narrow}), 0);
  EXPECT_EQ(elements(beams), 1);
  EXPECT_TRUE(space->basePoint.isEqualTo(GcGePoint2d(1000 - 45 + 160, 0)));
  EXPECT_EQ(library_.steel()->useCount(), 0);
  // Give it back a narrow sibling, then delete the wide one: the row is
  // laid again (steel, from the first beam), keeps its remaining beam as
  // its intervals did not change, and the space follows.
  auto* again = new ceilingPosItem;
  again->copyFrom(*wide);
  again->setBeamType(library_.steel());
  beams->appendChildren(again);
  ASSERT_EQ(data_->removePositions({wide}), 0);
  EXPECT_EQ(elements(beams), 1);
  EXPECT_EQ(beams->firstChild(), again);
  EXPECT_TRUE(space->basePoint.isEqualTo(GcGePoint2d(1000 - 45 + 90, 0)));
  EXPECT_EQ(library_.precast(2)->useCount(), 0);
  // Later rows come first; the only element of a row stands for the row.
  ASSERT_EQ(data_->removePositions({again, space}), 0);
  EXPECT_TRUE(data_->isLayoutEmpty());
  EXPECT_EQ(library_.steel()->useCount(), 0);
}

TEST_F(RowLayout, AFailedDeletionPutsTheRowBack) {
  ceiling(0, 0, 6000, 3600);
  ceilingPosItem* s1 = appendSpace(300);
  ceilingPosItem* s2 = appendSpace(200);
  auto* panels = new ceilingPosItem;
  panels->kind = posPanelRow;
  ASSERT_EQ(data_->insertRow(panels, nullptr, false), 0);
  const std::string tree = describe(data_->positions);
  EXPECT_EQ(data_->removePositions({s1}), 25);
  EXPECT_EQ(describe(data_->positions), tree);
  EXPECT_EQ(s1->next(), s2);
}

TEST_F(RowLayout, SinglePlacement) {
  struct Case {
    dbItem* item;
    PositionKind row;
    PositionKind element;
  };
  const Case cases[] = {
      {library_.precast(2), posBeamRow, posBeam},
      {library_.steel(), posBeamRow, posBeam},
      {library_.filling(), posFillingRow, posFilling},
      {library_.panel(), posPanelRow, posPanel},
  };
  for (const Case& c : cases) {
    ceilingPosItem row;
    ASSERT_EQ(row.placeSingle(*data_, {100, 100}, {10, 0}, {0, 3000}, c.item), 0);
    EXPECT_EQ(row.kind, c.row);
    ASSERT_EQ(elements(&row), 1);
    const ceilingPosItem* element = row.firstChildPos();
    EXPECT_EQ(element->kind, c.element);
    EXPECT_TRUE(element->along.isEqualTo(GcGeVector2d(0, 1)));
    if (c.item == library_.precast(2)) {
      EXPECT_TRUE(element->basePoint.isEqualTo(GcGePoint2d(20, 225)));
      EXPECT_EQ(element->beamLength, 0);
    } else if (c.item == library_.steel()) {
      EXPECT_TRUE(element->basePoint.isEqualTo(GcGePoint2d(55, 100)));
      EXPECT_EQ(element->beamLength, 3300);
    } else if (c.item == library_.panel()) {
      const panelsItem* own = element->ownPanel();
      ASSERT_NE(own, nullptr);
      EXPECT_NE(own, library_.panel());
      EXPECT_EQ(own->panelTypeName(), "SPIROLL");
      EXPECT_EQ(own->length(), 3000);
      EXPECT_EQ(own->area(), 3.6e6);
      EXPECT_DOUBLE_EQ(own->weight(), 300 * 3000 * 1.0 * 0.001);
      EXPECT_EQ(library_.panel()->useCount(), 1);
    }
  }
  EXPECT_EQ(library_.panel()->useCount(), 0);
  // A panel laid with its second direction to the right is turned over.
  ceilingPosItem turned;
  ASSERT_EQ(turned.placeSingle(*data_, {0, 0}, {10, 0}, {0, -3000}, library_.panel()), 0);
  EXPECT_TRUE(turned.firstChildPos()->basePoint.isEqualTo(GcGePoint2d(1200, 0)));
  EXPECT_TRUE(turned.firstChildPos()->across.isEqualTo(GcGeVector2d(-1, 0)));
  // Refusals.
  ceilingPosItem row;
  EXPECT_EQ(row.placeSingle(*data_, {0, 0}, {0.5, 0}, {0, 100}, library_.steel()), 2);
  EXPECT_EQ(row.placeSingle(*data_, {0, 0}, {10, 0}, {100, 0.5}, library_.steel()), 2);
  EXPECT_EQ(row.placeSingle(*data_, {0, 0}, {10, 0}, {0, 100}, nullptr), 2);
  EXPECT_EQ(row.placeSingle(*data_, {0, 0}, {10, 0}, {0, 100}, &library_.steelGroup), 2);
  EXPECT_EQ(row.kind, posNone);
}

TEST_F(RowLayout, MovesOffsetsAndTheSample) {
  ceiling(0, 0, 6000, 1000);
  ceilingPosItem row;
  ceilingPosItem beam;
  beam.kind = posBeam;
  GcGePoint2d start(1050, 0);
  ASSERT_EQ(row.layFillingRow(*data_, &beam, start, {1, 0}, library_.filling(), 0), 0);
  ceilingPosItem* first = row.firstChildPos();
  double offset = 0, sign = 0;
  GcGePoint2d nearEnd, projected;
  ASSERT_EQ(first->fillingOffset(nullptr, offset, sign, nearEnd, projected), 0);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(sign, -1);
  EXPECT_TRUE(nearEnd.isEqualTo(GcGePoint2d(1000, 0)));
  ASSERT_EQ(first->moveAlong(30), 0);
  ASSERT_EQ(first->fillingOffset(nullptr, offset, sign, nearEnd, projected), 0);
  EXPECT_DOUBLE_EQ(offset, -30);  // it starts inside the interval
  ASSERT_EQ(first->moveAlong(-80), 0);
  ASSERT_EQ(first->fillingOffset(nullptr, offset, sign, nearEnd, projected), 0);
  EXPECT_DOUBLE_EQ(offset, 50);
  EXPECT_EQ(beam.fillingOffset(nullptr, offset, sign, nearEnd, projected), -1);
  // A beam moves by its bearings.
  auto steel = library_.steel();
  ceilingPosItem b;
  b.kind = posBeam;
  b.setBeamType(steel);
  ASSERT_EQ(b.moveAlong(20), 0);
  EXPECT_EQ(b.bearingAtStart, 130);
  EXPECT_EQ(b.bearingAtEnd, 170);
  b.setBeamType(library_.filling());
  EXPECT_EQ(b.moveAlong(20), 27);
  b.setBeamType(nullptr);
  // The sample row of the filling dialog.
  ceilingPosItem sample;
  ASSERT_EQ(sample.fillingSample(*data_, library_.filling(), 2), 0);
  ASSERT_EQ(elements(&sample), 1);
  EXPECT_TRUE(sample.firstChildPos()->endPoint.isEqualTo(GcGePoint2d(0, 250)));
  EXPECT_EQ(sample.firstChildPos()->templateIndex, 2);
  EXPECT_EQ(sample.fillingSample(*data_, library_.steel(), 2), 11);
}

}  // namespace

namespace {

// A filling of the width (length 250, bearing 50).
std::unique_ptr<fillingItem> fillingOfWidth(const char* name, double width, double bearing = 50) {
  auto filling = std::make_unique<fillingItem>();
  filling->setProperty(1, textValue(name));
  filling->setProperty(2, realValue(width));
  filling->setProperty(3, realValue(250));
  filling->setProperty(4, realValue(190));
  filling->setProperty(6, realValue(bearing));
  return filling;
}

std::vector<ceilingPosItem*> children(ceilingPosItem* row) {
  std::vector<ceilingPosItem*> out;
  for (ceilingPosItem* child = row->firstChildPos(); child; child = child->nextPos())
    out.push_back(child);
  return out;
}

}  // namespace

// Later elements first, other kinds skipped, the use counts moved, the
// template set; an element that has the type already gives 13 while the
// others still take it; a change of the template alone is 13 too.
TEST_F(RowLayout, AssigningAFilling) {
  auto other = fillingOfWidth("OTHER 500", 500);
  ceiling(0, 0, 6000, 1000);
  ASSERT_TRUE(appendSpace(100));
  ceilingPosItem* beams = appendBeams(library_.steel());
  ceilingPosItem* filling = appendFilling(0);
  ASSERT_TRUE(beams && filling && appendBeams(library_.steel()));
  std::vector<ceilingPosItem*> pieces = children(filling);
  ASSERT_EQ(pieces.size(), 4u);
  const std::string before = describe(data_->positions);

  // Not a filling: 11, nothing changes.
  EXPECT_EQ(data_->assignFilling(library_.steel(), pieces, 2), 11);
  EXPECT_EQ(describe(data_->positions), before);

  // Two pieces and a beam: the beam is skipped.
  std::vector<ceilingPosItem*> selection{pieces[0], beams->firstChildPos(), pieces[2]};
  EXPECT_EQ(data_->assignFilling(other.get(), selection, 1), 0);
  EXPECT_EQ(pieces[0]->fillingType(), other.get());
  EXPECT_EQ(pieces[2]->fillingType(), other.get());
  EXPECT_EQ(pieces[0]->templateIndex, 1);
  EXPECT_EQ(pieces[1]->fillingType(), library_.filling());
  EXPECT_EQ(pieces[1]->templateIndex, 0);
  EXPECT_EQ(beams->firstChildPos()->beamType(), library_.steel());
  EXPECT_EQ(other->useCount(), 2);
  EXPECT_EQ(library_.filling()->useCount(), 2);

  // All four: two have it already, the other two still take it; 13.
  EXPECT_EQ(data_->assignFilling(other.get(), pieces, 3), 13);
  for (ceilingPosItem* piece : pieces)
    EXPECT_EQ(piece->fillingType(), other.get());
  EXPECT_EQ(pieces[0]->templateIndex, 1);  // had the type: its template stays
  EXPECT_EQ(pieces[1]->templateIndex, 3);
  EXPECT_EQ(other->useCount(), 4);
  EXPECT_EQ(library_.filling()->useCount(), 0);
  data_.reset();
  EXPECT_EQ(other->useCount(), 0);
}

// A wider filling lays the rows after its row again; when they no longer
// fit the element keeps its type and template and the layout's code comes
// back with the counts as they were.
TEST_F(RowLayout, AWiderFillingMovesTheFollowingRowsOrIsRefused) {
  auto wider = fillingOfWidth("WIDE 700", 700);
  auto tooWide = fillingOfWidth("WIDE 7000", 7000);
  ceiling(0, 0, 6000, 1000);
  ASSERT_TRUE(appendSpace(100) && appendBeams(library_.steel()));
  ceilingPosItem* filling = appendFilling(0);
  ceilingPosItem* last = appendBeams(library_.steel());
  ASSERT_TRUE(filling && last);
  const double lastBase = last->basePoint.x;
  ceilingPosItem* piece = filling->firstChildPos();

  EXPECT_EQ(data_->assignFilling(wider.get(), {piece}, 2), 0);
  EXPECT_DOUBLE_EQ(last->basePoint.x, lastBase + 200);
  EXPECT_EQ(piece->templateIndex, 2);

  const std::string before = describe(data_->positions);
  EXPECT_EQ(data_->assignFilling(tooWide.get(), {piece}, 5), 4);
  EXPECT_EQ(describe(data_->positions), before);
  EXPECT_EQ(piece->fillingType(), wider.get());
  EXPECT_EQ(wider->useCount(), 1);
  EXPECT_EQ(tooWide->useCount(), 0);
  data_.reset();
}
