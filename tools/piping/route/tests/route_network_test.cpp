// The heating network: the connection check as a table of small networks,
// and the flow sides with the branch letters from the picked part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_geometry.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "route_fixture.h"

namespace {

using piece = pipeDrawData::piece;
using routePart = pipeDrawData::routePart;

class HeatingNetwork : public routefixture::RouteTest {
 public:
  piece* add(pipeDrawData& data, GcGePoint2d a, GcGePoint2d b, const char* desc = "", int side = 0) {
    auto* p = new piece('T');
    auto* c = new GcGeLineSeg2d(a, b);
    p->curves.append(c);
    p->sourceCurves.append(c);
    p->branchDesc = desc;
    p->flowSide = side;
    data.templatePieces.append(p);
    return p;
  }
  routePart* part(pipeDrawData& data, bool riser, std::vector<piece*> on, int kind = 0) {
    auto* r = new routePart;
    r->kind = kind;
    for (piece* p : on)
      r->pieces.append(p);
    (riser ? data.risers : data.branchParts).append(r);
    return r;
  }
};

TEST_F(HeatingNetwork, ConnectionsAreCheckedPieceByPiece) {
  struct {
    const char* what;
    int expected;
    void (*build)(HeatingNetwork&, pipeDrawData&);
  } cases[] = {
      {"one piece between a riser and a branch part", 0,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0});
         t.part(d, true, {a});
         t.part(d, false, {a});
       }},
      {"a piece touching only one other piece", 7,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0});
         t.add(d, {100, 0}, {200, 0});
         t.part(d, true, {a});
       }},
      {"a piece at a riser and a branch part touching another", 8,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0});
         piece* b = t.add(d, {100, 0}, {200, 0});
         t.part(d, true, {a});
         t.part(d, false, {a});
         t.part(d, false, {b});
       }},
      {"two branch parts of one kind", 7,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0});
         t.part(d, false, {a}, 0);
         t.part(d, false, {a}, 0);
       }},
      {"branch parts of kinds 1 and 0", 0,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0});
         t.part(d, false, {a}, 1);
         t.part(d, false, {a}, 0);
       }},
      {"four pieces at a node", 8,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0});
         t.add(d, {0, 0}, {-100, 0});
         t.add(d, {0, 0}, {0, 100});
         t.add(d, {0, 0}, {0, -100});
         t.part(d, true, {a});
       }},
      {"a through piece described as its end pieces", 0,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0}, "B");
         t.add(d, {100, 0}, {200, 0}, "B");
         piece* c = t.add(d, {200, 0}, {300, 0}, "B");
         t.part(d, true, {a});
         t.part(d, false, {c});
       }},
      {"a through piece differing only in letter case", 7,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0}, "B");
         t.add(d, {100, 0}, {200, 0}, "b");
         piece* c = t.add(d, {200, 0}, {300, 0}, "B");
         t.part(d, true, {a});
         t.part(d, false, {c});
       }},
      {"a through piece on another flow side", 7,
       [](HeatingNetwork& t, pipeDrawData& d) {
         piece* a = t.add(d, {0, 0}, {100, 0}, "B");
         t.add(d, {100, 0}, {200, 0}, "B", 1);
         piece* c = t.add(d, {200, 0}, {300, 0}, "B");
         t.part(d, true, {a});
         t.part(d, false, {c});
       }},
  };
  for (const auto& c : cases) {
    pipeDrawData data('T');
    c.build(*this, data);
    EXPECT_EQ(data.checkHeatingNetwork(), c.expected) << c.what;
  }
  pipeDrawData bare('T');
  add(bare, {0, 0}, {100, 0});
  EXPECT_EQ(bare.checkHeatingNetwork(), 0);  // no parts: nothing to check
}

TEST_F(HeatingNetwork, TheStartMustBeOneOrTwoPieces) {
  pipeDrawData three('T');
  three.startsAtRiser = true;
  piece* a = add(three, {0, 0}, {100, 0});
  piece* b = add(three, {0, 0}, {-100, 0});
  piece* c = add(three, {0, 0}, {0, 100});
  part(three, true, {a, b, c});
  EXPECT_EQ(three.assignFlowSides(0, 0), 12);

  pipeDrawData none('T');
  none.startsAtRiser = true;
  add(none, {0, 0}, {100, 0});
  part(none, true, {});
  EXPECT_EQ(none.assignFlowSides(0, 0), 13);
}

// Two start pieces leave the riser to the left and to the right: the left
// one is the first side (flow side 0), the right one the second (1); the
// side branch off the left run is lettered B.
TEST_F(HeatingNetwork, StartPiecesSplitIntoTwoSidesAndTheBranchesAreLettered) {
  pipeDrawData data('T');
  data.startsAtRiser = true;
  piece* left = add(data, {0, 0}, {-100, 0});
  piece* right = add(data, {0, 0}, {100, 0});
  piece* onward = add(data, {-100, 0}, {-200, 0});
  piece* side = add(data, {-100, 0}, {-100, 50});
  piece* beyond = add(data, {100, 0}, {200, 0});
  part(data, true, {left, right});
  ASSERT_EQ(data.assignFlowSides(0, 0), 0);
  struct {
    piece* p;
    const char* desc;
    int side;
  } expected[] = {{left, "A", 0}, {onward, "A", 0}, {side, "B", 0}, {right, "A", 1}, {beyond, "A", 1}};
  for (const auto& e : expected) {
    EXPECT_STREQ(e.p->branchDesc, e.desc) << e.desc << e.side;
    EXPECT_EQ(e.p->flowSide, e.side) << e.desc;
  }
}

// Mode 1 with one start piece: side 1 puts the whole run on flow side 1.
TEST_F(HeatingNetwork, ASingleStartTakesTheChosenSide) {
  pipeDrawData data('T');
  data.startsAtRiser = false;
  piece* start = add(data, {0, 0}, {100, 0}, "X", 0);
  piece* onward = add(data, {100, 0}, {200, 0}, "Y", 0);
  part(data, false, {start}, 1);
  ASSERT_EQ(data.assignFlowSides(1, 1), 0);
  EXPECT_STREQ(start->branchDesc, "A");
  EXPECT_EQ(start->flowSide, 1);
  EXPECT_STREQ(onward->branchDesc, "A");
  EXPECT_EQ(onward->flowSide, 1);
  ASSERT_EQ(data.assignFlowSides(0, 1), 0);
  EXPECT_EQ(onward->flowSide, 0);
}

TEST_F(HeatingNetwork, BranchTreesCopyDeeplyAndInsertInPlace) {
  branchTree root(0, GcGePoint2d(0, 0));
  branchTree child(1, GcGePoint2d(1, 0));
  child.append(branchTree(2, GcGePoint2d(2, 0)));
  EXPECT_EQ(root.append(child), 0u);
  EXPECT_EQ(root.append(branchTree(3, GcGePoint2d(3, 0))), 1u);
  branchTree::insertAt(root.children, 1, branchTree(4, GcGePoint2d(4, 0)));
  branchTree copy = root;
  root.children[0].children[0].key = 9;
  ASSERT_EQ(copy.children.size(), 3u);
  EXPECT_EQ(copy.children[1].key, 4);
  EXPECT_EQ(copy.children[2].key, 3);
  EXPECT_EQ(copy.children[0].children[0].key, 2);
}

}  // namespace
