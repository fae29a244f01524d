// The route read from the selection buffer: curves into template pieces,
// the rest held, the heating parts attached and numbered, marked crossings
// and the split between two risers; and the straight runs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_pipes.h"
#include "route_fixture.h"

namespace {

pipeDrawData::pieceList listOf(std::initializer_list<pipeDrawData::piece*> pieces) {
  pipeDrawData::pieceList out;
  for (pipeDrawData::piece* p : pieces)
    out.append(p);
  return out;
}

using piece = pipeDrawData::piece;
using routefixture::ownedChain;

// The selection buffer the slot walks.
std::vector<resbuf_16*> g_selection;
std::size_t g_selectionAt = 0;

// An insert of the block "R" (a short line across the origin) with the
// part data.
std::string part(const char* at, const char* type, const std::string& keys = "") {
  return std::string("0 INSERT | 8 DILY | 2 R | 10 ") + at +
         " | 41 1 | 42 1 | 43 1 | 50 0 | 1001 KVZ_DATA | 1000 TST0000-0001 | 1000 _TYPE | 1000 " +
         type + keys;
}
const char kRiser[] = "197";        // 0xC5
const char kSourcePart[] = "2097281";  // 0x200081
const char kBranchPart[] = "1048705";  // 0x100081

class RouteSelection : public routefixture::RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    addBlock("R", {"0 LINE | 8 0 | 10 -1,0,0 | 11 1,0,0"});
    host.table()->alt_entnext = [](int first) -> resbuf_16* {
      if (first)
        g_selectionAt = 0;
      return g_selectionAt < g_selection.size() ? g_selection[g_selectionAt++] : nullptr;
    };
    joinPiecesEnabled = true;
  }
  void TearDown() override {
    for (resbuf_16* chain : g_selection)
      rbFree(chain);
    g_selection.clear();
    joinPiecesEnabled = true;
    RouteTest::TearDown();
  }
  void select(const std::vector<std::string>& chains) {
    for (const std::string& c : chains)
      g_selection.push_back(chaintext::make(c));
  }
  static std::string shown(const rbContainerArray& chains) {
    std::string out;
    for (const T_rb_container& c : chains)
      out += chaintext::show(c.head()).substr(2, chaintext::show(c.head()).find(" |") - 2) + " ";
    return out;
  }
};

TEST_F(RouteSelection, CurvesBecomeTemplatePiecesAndTheRestIsHeld) {
  select({"0 LINE | 8 OSY | 10 0,0,0 | 11 100,0,0",
          "0 ELLIPSE | 8 OSY | 10 0,500,0 | 11 50,0,0 | 40 0.5 | 41 0 | 42 6.283185307179586",
          "0 ARC | 8 OSY | 10 0,200,0 | 40 20 | 50 0 | 51 90",
          "0 RAY | 8 OSY | 10 0,900,0 | 11 1,0,0",
          "0 CIRCLE | 8 OSY | 10 300,300,0 | 40 10",
          "0 XLINE | 8 OSY | 10 0,950,0 | 11 0,1,0",
          "0 LWPOLYLINE | 8 OSY | 90 3 | 70 0 | 10 500,0 | 10 600,0 | 10 600,100",
          "0 TEXT | 8 OSY | 10 0,0,0 | 40 2.5 | 1 X",
          part("700,0,0", kRiser)});
  pipeDrawData data('Z');
  piece defaults('Z');
  defaults.layer = "TRUBKY";
  defaults.dimension = data.variesText;  // a varying value is not applied
  defaults.material = "Cu";
  ASSERT_EQ(data.readSelection(table(), defaults, nullptr), kRouteOk);
  // The polyline's two segments are joined again into one piece.
  ASSERT_EQ(data.templatePieces.length(), 4);
  for (const piece* p : data.templatePieces) {
    EXPECT_STREQ(p->layer, "TRUBKY");
    EXPECT_STREQ(p->material, "Cu");
    EXPECT_EQ(p->dimension, data.variesText);
    EXPECT_EQ(p->curves.length(), p->sourceCurves.length());
  }
  EXPECT_EQ(data.templatePieces[3]->curves.length(), 2);
  EXPECT_EQ(shown(data.sourceChains), "LINE ARC CIRCLE LWPOLYLINE ");
  EXPECT_EQ(shown(data.otherChains), "ELLIPSE RAY XLINE TEXT INSERT ");
  EXPECT_TRUE(data.risers.isEmpty());

  // Read again: the same result, nothing doubled.
  ASSERT_EQ(data.readSelection(table(), defaults, nullptr), kRouteOk);
  EXPECT_EQ(data.templatePieces.length(), 4);
  EXPECT_EQ(data.sourceChains.length(), 4);

  // Nothing usable: 4.
  for (resbuf_16* chain : g_selection)
    rbFree(chain);
  g_selection.clear();
  select({"0 RAY | 8 OSY | 10 0,900,0 | 11 1,0,0"});
  EXPECT_EQ(data.readSelection(table(), defaults, nullptr), kRouteEmpty);
  EXPECT_TRUE(data.templatePieces.isEmpty());
}

TEST_F(RouteSelection, CrossingsAreCutExceptWhereMarked) {
  select({"0 LINE | 8 OSY | 10 0,0,0 | 11 100,0,0", "0 LINE | 8 OSY | 10 50,-50,0 | 11 50,50,0"});
  pipeDrawData data('Z');
  piece defaults('Z');
  ASSERT_EQ(data.readSelection(table(), defaults, nullptr), kRouteOk);
  EXPECT_EQ(data.templatePieces.length(), 4);
  const GcGePoint2d crossing(50, 0);
  ASSERT_EQ(data.readSelection(table(), defaults, &crossing), kRouteOk);
  EXPECT_EQ(data.templatePieces.length(), 2);
  ASSERT_EQ(data.markedCrossings.length(), 1);
  EXPECT_EQ(data.markedCrossings[0], crossing);
}

TEST_F(RouteSelection, HeatingPartsCountOnlyAfterAPickedRiserOrSourcePart) {
  struct {
    const char* first;
    int risers, branchParts;
    bool startsAtRiser;
  } cases[] = {
      {"riser", 2, 1, true},
      {"source", 1, 2, false},
      {"line", 0, 0, false},
  };
  for (const auto& c : cases) {
    for (resbuf_16* chain : g_selection)
      rbFree(chain);
    g_selection.clear();
    std::string first = std::string(c.first) == "riser"    ? part("0,0,0", kRiser)
                        : std::string(c.first) == "source" ? part("0,0,0", kSourcePart)
                                                           : "0 LINE | 8 OSY | 10 0,0,0 | 11 0,-50,0";
    select({first, "0 LINE | 8 OSY | 10 0,0,0 | 11 100,0,0", part("100,0,0", kRiser),
            part("50,50,0", kBranchPart), "0 LINE | 8 OSY | 10 50,50,0 | 11 50,0,0"});
    pipeDrawData data('T');
    data.startsAtRiser = !c.startsAtRiser;
    piece defaults('T');
    ASSERT_EQ(data.readSelection(table(), defaults, nullptr), kRouteOk) << c.first;
    EXPECT_EQ(data.risers.length(), c.risers) << c.first;
    EXPECT_EQ(data.branchParts.length(), c.branchParts) << c.first;
    EXPECT_EQ(data.partChains.length(), c.risers + c.branchParts) << c.first;
    if (c.risers + c.branchParts > 0) {
      EXPECT_EQ(data.startsAtRiser, c.startsAtRiser) << c.first;
      EXPECT_EQ(data.otherChains.length(), 0) << c.first;
    } else {
      EXPECT_EQ(data.otherChains.length(), 2) << c.first;  // the inserts
    }
  }
}

// One line between two risers: two halves, kept apart by later joins.
TEST_F(RouteSelection, ALineBetweenTwoRisersIsSplitAndStaysApart) {
  select({part("0,0,0", kRiser, " | 1000 _NUM_RISER | 1000 7"),
          "0 LINE | 8 OSY | 10 0,0,0 | 11 100,0,0", part("100,0,0", kRiser)});
  pipeDrawData data('T');
  piece defaults('T');
  ASSERT_EQ(data.readSelection(table(), defaults, nullptr), kRouteOk);
  ASSERT_EQ(data.templatePieces.length(), 2);
  EXPECT_FALSE(joinPiecesEnabled);
  pipeDrawData::joinPieces(data.templatePieces);
  EXPECT_EQ(data.templatePieces.length(), 2);
  ASSERT_EQ(data.risers.length(), 2);
  ASSERT_EQ(data.risers[0]->pieces.length(), 1);
  ASSERT_EQ(data.risers[1]->pieces.length(), 1);
  EXPECT_NE(data.risers[0]->pieces[0], data.risers[1]->pieces[0]);
  EXPECT_EQ(data.risers[0]->points[0], GcGePoint2d(0, 0));
  EXPECT_STREQ(data.risers[0]->pieces[0]->riserNumber, "7");
  EXPECT_STREQ(data.risers[1]->pieces[0]->riserNumber, "1");  // "0", raised to the counter
}

TEST_F(RouteSelection, RiserNumbersAreMadeDistinct) {
  select({part("0,0,0", kRiser, " | 1000 _NUM_RISER | 1000 2"),
          "0 LINE | 8 OSY | 10 0,0,0 | 11 0,100,0", "0 LINE | 8 OSY | 10 200,0,0 | 11 200,100,0",
          "0 LINE | 8 OSY | 10 400,0,0 | 11 400,100,0",
          part("200,0,0", kRiser, " | 1000 _NUM_RISER | 1000 2"),
          part("400,0,0", kRiser, " | 1000 _NUM_RISER | 1000 0")});
  pipeDrawData data('T');
  piece defaults('T');
  ASSERT_EQ(data.readSelection(table(), defaults, nullptr), kRouteOk);
  ASSERT_EQ(data.risers.length(), 3);
  std::string numbers;
  for (const pipeDrawData::routePart* riser : data.risers) {
    ASSERT_EQ(riser->pieces.length(), 1);
    numbers += std::string(riser->pieces[0]->riserNumber) + " ";
  }
  EXPECT_EQ(numbers, "2 1 3 ");
}

TEST_F(RouteSelection, APartAttachesTheFirstTouchingPieceAndCopiesItsKeys) {
  pipeDrawData data('T');
  ownedChain insert(chaintext::make(part(
      "0,0,0", kRiser,
      " | 1000 CM | 1000 7 | 1000 CT | 1000  | 1000 _LENGTH_RISER | 1000 3.5")));
  pipeDrawData::routePart riser;
  ASSERT_TRUE(riser.loadFromInsert(insert.get(), table()));
  piece first('T'), second('T'), away('T');
  first.curves.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(0, 100)));
  second.curves.append(new GcGeLineSeg2d(GcGePoint2d(0.5, 0), GcGePoint2d(0.5, -100)));
  away.curves.append(new GcGeLineSeg2d(GcGePoint2d(10, 0), GcGePoint2d(10, 100)));
  second.roomNumber = "9";
  int extra = -1;
  ASSERT_TRUE(riser.connect(listOf({&away, &first, &second}), &extra));
  EXPECT_EQ(extra, 1);
  ASSERT_EQ(riser.pieces.length(), 1);
  EXPECT_EQ(riser.pieces[0], &first);
  EXPECT_EQ(riser.points[0], GcGePoint2d(0, 0));
  EXPECT_STREQ(first.roomNumber, "7");
  EXPECT_STREQ(first.objectNumber, "1");   // given empty
  EXPECT_STREQ(first.objectNumber2, "1");  // missing and empty
  EXPECT_STREQ(first.riserNumber, "0");
  EXPECT_DOUBLE_EQ(first.riserLength, 3.5);
  EXPECT_STREQ(second.roomNumber, "9");  // only the attached piece takes the keys

  away.roomNumber = "5";
  EXPECT_FALSE(riser.connect(listOf({&away}), &extra));
  EXPECT_EQ(extra, 0);
  EXPECT_TRUE(riser.pieces.isEmpty());
  EXPECT_STREQ(away.roomNumber, "5");
}

// A cross of four pieces at (10, 0) and a bend at (20, 0).
TEST_F(RouteSelection, AStraightRunPassesACrossingAndStopsAtABend) {
  pipeDrawData data('Z');
  auto add = [&](GcGePoint2d a, GcGePoint2d b) {
    auto* p = new piece('Z');
    p->curves.append(new GcGeLineSeg2d(a, b));
    data.templatePieces.append(p);
    return p;
  };
  piece* h1 = add({0, 0}, {10, 0});
  piece* h2 = add({20, 0}, {10, 0});  // reversed: either direction continues
  piece* v1 = add({10, -10}, {10, 0});
  piece* v2 = add({10, 0}, {10, 10});
  piece* bend = add({20, 0}, {20, 10});
  pipeDrawData::pieceList run;
  EXPECT_EQ(data.findStraightRun(h1, run), kRouteOk);
  EXPECT_EQ(run, listOf({h1, h2}));

  pipeDrawData::pieceList runs;
  EXPECT_EQ(data.extendToStraightRuns(listOf({h2, v1, bend}), runs), kRouteOk);
  EXPECT_EQ(runs, listOf({h1, h2, v1, v2, bend}));

  piece stranger('Z');
  stranger.curves.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0)));
  EXPECT_EQ(data.findStraightRun(&stranger, run), kRouteNotFound);
  // Another type is not part of the run.
  h2->typeName = "PPR";
  run.removeAll();
  EXPECT_EQ(data.findStraightRun(h1, run), kRouteOk);
  EXPECT_EQ(run, listOf({h1}));
}

}  // namespace
