// What a route run writes besides geometry: the pairs of the pipes' KVZ_DATA
// and their conditions, reduction marks, riser descriptions placed by hand
// and the keys written into parts, against the recording builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "route_fixture.h"
#include "shared/rb/rb_chain.h"

namespace {

using routefixture::RouteTest;
using piece = pipeDrawData::piece;

GcGeCurve2d* segment(double x0, double y0, double x1, double y1) {
  return new GcGeLineSeg2d(GcGePoint2d(x0, y0), GcGePoint2d(x1, y1));
}

piece* pipeOf(char letter, const char* dimension, GcGeCurve2d* curve) {
  auto* p = new piece(letter);
  p->dimension = dimension;
  p->curves.append(curve);
  p->sourceCurves.append(curve);
  return p;
}

std::string xdataText(const piece& p, pipeDrawData& data, const Export2D* table) {
  T_rb_container xd = p.xdata(data, table);
  return xd.empty() ? std::string() : chaintext::show(xd.head());
}

TEST_F(RouteTest, APipeCarriesThePairsItsRouteCallsFor) {
  pipeDrawData data('T');
  data.nbranchDesc = "N1";
  std::unique_ptr<piece> axis(pipeOf('T', "18", segment(0, 0, 1500, 0)));
  std::unique_ptr<piece> pipe(pipeOf('T', "18", segment(0, 0, 1500, 0)));
  pipe->itemId = "TAA0000-0002";
  pipe->typeName = "Cu18";
  pipe->height = 0.35;
  pipe->branchDesc = "B";
  pipe->roomNumber = "101";
  pipe->objectNumber = "7";
  pipe->objectNumber2 = "8";
  pipe->riserNumber = "3";
  pipe->flowSide = 1;
  pipe->underlineDesc = "u";
  pipe->origin = axis.get();

  // Without risers and branch parts: pairs 1 to 8 and the underline.
  EXPECT_EQ(xdataText(*pipe, data, table()),
            "1001 KVZ_DATA | 1000 TAA0000-0002 | 1000 _NAME | 1000 Cu18 | 1000 _MATERIAL | 1000  | "
            "1000 _MJ | 1000  | 1000 _DIM | 1000 18 | 1000 _TYPE | 1000 128 | 1000 _HEIGHT | "
            "1000 350.000000 | 1000 _BRANCH | 1000 B | 1000 _LENGTH | 1000 1.500 | "
            "1000 _UNDERLINE_DESC | 1000 u");

  // A branch part of kind 0 and a riser carry the template piece: the room
  // and object labels and the riser number follow the flow side; a part
  // of kind 1 elsewhere adds nothing.
  auto* branch = new pipeDrawData::routePart;
  branch->kind = 0;
  branch->pieces.append(axis.get());
  auto* other = new pipeDrawData::routePart;
  other->kind = 1;
  auto* riser = new pipeDrawData::routePart;
  riser->pieces.append(axis.get());
  data.branchParts.append(branch);
  data.branchParts.append(other);
  data.risers.append(riser);
  std::string text = xdataText(*pipe, data, table());
  EXPECT_NE(text.find("1000 _LENGTH | 1000 1.500 | 1000 _NBRANCH | 1000 N1 | 1000 _NUM_SIDE | "
                      "1000 1 | 1000 CM | 1000 101 | 1000 CT | 1000 7 | 1000 _NUM_RISER | 1000 3 | "
                      "1000 _UNDERLINE_DESC | 1000 u"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("CZ"), std::string::npos) << text;

  // Without drawing units the length would be no number: the pair is left out.
  drawing.units = 0;
  text = xdataText(*pipe, data, table());
  EXPECT_EQ(text.find("_LENGTH"), std::string::npos) << text;
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

TEST_F(RouteTest, ElectricalPipesCarryTenValuesAndPiecesOfNoProfessionNothing) {
  pipeDrawData data('E');
  std::unique_ptr<piece> cable(pipeOf('E', "3x1.5", segment(0, 0, 10, 0)));
  cable->itemId = "EAA0000-0001";
  cable->typeName = "CYKY";
  cable->number = "n";
  cable->pipeType = "t";
  cable->source = "s";
  cable->destination = "d";
  cable->performance = "p";
  cable->description = "desc";
  cable->underlineDesc = "u";
  cable->height = 1.2;
  EXPECT_EQ(xdataText(*cable, data, table()),
            "1001 KVZ_DATA | 1000 E@1x10 | 1000 EAA0000-0001 | 1000 CYKY | 1000 n | 1000 t | "
            "1000 3x1.5 | 1000 s | 1000 d | 1000 p | 1000 desc | 1000 u | 1000 _TYPE | 1000 128 | "
            "1000 _HEIGHT | 1000 1200.000000");

  std::unique_ptr<piece> none(pipeOf('X', "20", segment(0, 0, 10, 0)));
  none->underlineDesc = "u";
  EXPECT_TRUE(none->xdata(data, table()).empty());
  none->layer = "L";
  none->write(data, table());
  ASSERT_EQ(drawing.queued.size(), 1u);
  EXPECT_EQ(drawing.queued[0].find("1001"), std::string::npos) << drawing.queued[0];
  EXPECT_EQ(drawing.queued[0].find("1000"), std::string::npos) << drawing.queued[0];
}

TEST_F(RouteTest, ASmallerPipeGetsTheReductionAtTheEndThatTouchesTheLargerOne) {
  pipeDrawData data('Z');
  piece* small = pipeOf('Z', "40", segment(0, 0, 100, 0));
  piece* large = pipeOf('Z', "50", segment(100, 0, 300, 0));
  piece* nearlyEqual = pipeOf('Z', "50.0005", segment(300, 0, 300, 100));
  piece* apart = pipeOf('Z', "20", segment(0, 50, 0, 80));
  small->reductionAtEnd = true;  // cleared first
  small->reductionAtStart = true;
  data.pipes.append(small);
  data.pipes.append(large);
  data.pipes.append(nearlyEqual);
  data.pipes.append(apart);
  EXPECT_EQ(data.markReductions(), 0);
  EXPECT_FALSE(small->reductionAtStart);
  EXPECT_TRUE(small->reductionAtEnd);
  EXPECT_EQ(std::string(small->reductionText[1]), "40/50");
  for (const piece* p : {large, nearlyEqual, apart}) {
    EXPECT_FALSE(p->reductionAtStart);
    EXPECT_FALSE(p->reductionAtEnd);
  }
}

// The riser's outline is the square (0, 0)-(10, 10); text height 2.5,
// width factor 0.8, so the text "3" is 1.8 wide.
TEST_F(RouteTest, ARiserDescriptionStandsBesideTheOutlineAwayFromItsPipe) {
  pipeDrawData data('T');
  data.riserStyle.textHeight = 2.5;
  data.riserStyle.widthFactor = 0.8;
  data.riserStyle.textLayer = "TXT";
  data.riserStyle.bubbleLayer = "BUB";
  data.riserStyle.bubbleRadius = 2.5;
  struct {
    const char* name;
    GcGeCurve2d* pipe[4];
    bool bubble;
    const char* centre;
  } cases[] = {
      // A pipe round the riser on all sides: above. The anchor is 0.625
      // above the top edge; the text's bottom edge passes through it.
      {"surrounded",
       {segment(-5, -5, 15, -5), segment(15, -5, 15, 15), segment(15, 15, -5, 15),
        segment(-5, 15, -5, -5)},
       false,
       "10 5,11.875,0"},
      // The bubble is larger than the distance to the anchor: one radius out.
      {"bubble",
       {segment(-5, -5, 15, -5), segment(15, -5, 15, 15), segment(15, 15, -5, 15),
        segment(-5, 15, -5, -5)},
       true,
       "10 5,13.125,0"},
      // A pipe leaving upwards: below the bottom edge.
      {"pipe above", {segment(5, 10, 5, 30)}, false, "10 5,-1.875,0"},
      // A pipe leaving upwards and downwards: to the right.
      {"pipe through", {segment(5, -30, 5, 30)}, false, "10 11.525,5,0"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing.queued.clear();
    data.riserStyle.bubble = c.bubble;
    auto* riser = new pipeDrawData::routePart;
    for (GcGeCurve2d* side : {segment(0, 0, 10, 0), segment(10, 0, 10, 10),
                              segment(10, 10, 0, 10), segment(0, 10, 0, 0)})
      riser->outline.append(side);
    auto* first = new piece('T');
    first->riserNumber = "3";
    for (GcGeCurve2d* curve : c.pipe)
      if (curve)
        first->curves.append(curve);
    data.templatePieces.append(first);
    riser->pieces.append(first);
    data.clearParts();
    data.risers.append(riser);
    data.drawRiserDescriptions(table());
    ASSERT_EQ(drawing.queued.size(), c.bubble ? 2u : 1u);
    const std::string& text = drawing.queued[0];
    EXPECT_NE(text.find("0 TEXT | 8 TXT"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(c.centre) + " | 40 2.5 | 1 3 |"), std::string::npos) << text;
    EXPECT_NE(text.find("7 STANDARD"), std::string::npos) << text;
    EXPECT_NE(text.find("72 1"), std::string::npos) << text;
    EXPECT_NE(text.find("73 2"), std::string::npos) << text;
    if (c.bubble) {
      EXPECT_NE(drawing.queued[1].find("0 CIRCLE | 8 BUB"), std::string::npos) << drawing.queued[1];
      EXPECT_NE(drawing.queued[1].find(std::string(c.centre) + " | 40 2.5"), std::string::npos)
          << drawing.queued[1];
    }
  }
  // Not drawn when switched off, and nothing for a riser without pieces.
  drawing.queued.clear();
  data.risers.first()->pieces.removeAll();
  data.drawRiserDescriptions(table());
  data.riserDescDraw = false;
  data.drawRiserDescriptions(table());
  EXPECT_TRUE(drawing.queued.empty());
}

TEST_F(RouteTest, KeysGoIntoThePartsInTheirWritingOrder) {
  pipeDrawData data('T');
  data.runId = "00000001000000AB";
  piece first('T');
  first.riserNumber = "3";
  first.riserLength = 2.75;
  first.branchDesc = "B";
  first.flowSide = 1;
  first.riserPosition = 2;
  first.roomNumber = "101";
  first.objectNumber = "7";
  first.objectNumber2 = "8";

  pipeDrawData::routePart riser;
  riser.data.attach(chaintext::make(
      "0 INSERT | 5 2F | 8 STOUP | 2 R | 1001 KVZ_DATA | 1000 TST0000-0001 | 1000 _TYPE | 1000 4"));
  riser.pieces.append(&first);
  riser.writeRiserKeys("N1", "S");
  EXPECT_EQ(chaintext::show(riser.data.head()),
            "0 INSERT | 5 2F | 8 STOUP | 2 R | 1001 KVZ_DATA | 1000 TST0000-0001 | 1000 _TYPE | "
            "1000 4 | 1000 _NBRANCH | 1000 N1 | 1000 _PREFIX_RISER | 1000 S | 1000 _NUM_RISER | "
            "1000 3 | 1000 _LENGTH_RISER | 1000 2.750 | 1000 _NUM_BRANCH | 1000 B | "
            "1000 _NUM_SIDE | 1000 1 | 1000 _POS_RISER | 1000 2");
  riser.writeEntity(data, table());
  ASSERT_EQ(drawing.queued.size(), 1u);
  EXPECT_EQ(drawing.queued[0].find("| 5 "), std::string::npos) << drawing.queued[0];
  EXPECT_NE(drawing.queued[0].find("1000 _POS_RISER | 1000 2 | 1000 _NUM_ASSOC | "
                                   "1000 00000001000000AB"),
            std::string::npos)
      << drawing.queued[0];
  EXPECT_NE(chaintext::show(riser.data.head()).find("5 2F"), std::string::npos);  // own data kept

  // Branch parts: the labels of the kind, only for a member of a group.
  piece group('T');
  pipeDrawData::pieceList groups, unused, groupOf, memberOf;
  groups.append(&group);
  groupOf.append(&group);
  memberOf.append(&first);
  struct { int kind; bool member; const char* keys; } cases[] = {
      {0, true,
       "1000 _NUM_SIDE | 1000 1 | 1000 _NUM_BRANCH | 1000 B | 1000 CM | 1000 101 | 1000 CT | "
       "1000 7 | 1000 _NBRANCH | 1000 N1"},
      {1, true,
       "1000 _NUM_SIDE | 1000 1 | 1000 _NUM_BRANCH | 1000 B | 1000 CM | 1000 101 | 1000 CZ | "
       "1000 8 | 1000 _NBRANCH | 1000 N1"},
      {0, false, "1000 _NBRANCH | 1000 N1"},
  };
  for (const auto& c : cases) {
    pipeDrawData::routePart part;
    part.kind = c.kind;
    part.data.attach(chaintext::make("0 INSERT | 1001 KVZ_DATA | 1000 TBR0000-0001"));
    part.pieces.append(&first);
    part.writeBranchKeys("N1", c.member ? groups : unused, unused, groupOf, memberOf);
    EXPECT_EQ(chaintext::show(part.data.head()),
              std::string("0 INSERT | 1001 KVZ_DATA | 1000 TBR0000-0001 | ") + c.keys)
        << c.kind << c.member;
  }
}

}  // namespace
