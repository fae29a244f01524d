// Trimmed offsets: single pieces, an L of a segment and an arc at both
// signs with each join mode, and a closed square, against corners worked
// out by hand.
#include "gcge/gcge.h"

#include "test_support.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct Pieces {
  GcGeCurve2dPtrArray curves;
  GcGeIntArray sources;
  ~Pieces() {
    for (GcGeCurve2d* c : curves)
      delete c;
  }
  const GcGeLineSeg2d& seg(int i) const { return *static_cast<const GcGeLineSeg2d*>(curves[i]); }
  const GcGeCircArc2d& arc(int i) const { return *static_cast<const GcGeCircArc2d*>(curves[i]); }
  void expectChained() const {
    for (int i = 0; i + 1 < curves.length(); ++i) {
      GcGePoint2d end, start;
      curves[i]->hasEndPoint(end);
      curves[i + 1]->hasStartPoint(start);
      EXPECT_LT(end.distanceTo(start), 1e-9) << "gap after piece " << i;
    }
  }
};

TEST(GetTrimmedOffset, SinglePieces) {
  GcGeCurve2dPtrArray out;
  GcGeLineSeg2d seg(P2(0, 0), P2(4, 0));
  seg.getTrimmedOffset(1.5, out);
  seg.getTrimmedOffset(-1.5, out);
  ASSERT_EQ(out.length(), 2);
  EXPECT_POINT_NEAR(static_cast<GcGeLineSeg2d*>(out[0])->startPoint(), 0, 1.5, 1e-15);
  EXPECT_POINT_NEAR(static_cast<GcGeLineSeg2d*>(out[1])->endPoint(), 4, -1.5, 1e-15);
  // A counter-clockwise arc has its centre on the left: a positive offset
  // goes inwards; a clockwise one the other way.
  GcGeCircArc2d ccw(P2(0, 0), 3, 0, kPi / 2), cw(P2(0, 0), 3, 0, kPi / 2, V2(1, 0), true);
  ccw.getTrimmedOffset(1, out);
  cw.getTrimmedOffset(1, out);
  ASSERT_EQ(out.length(), 4);
  EXPECT_DOUBLE_EQ(static_cast<GcGeCircArc2d*>(out[2])->radius(), 2);
  EXPECT_DOUBLE_EQ(static_cast<GcGeCircArc2d*>(out[3])->radius(), 4);
  // An arc whose radius would vanish has no offset.
  ccw.getTrimmedOffset(3, out);
  EXPECT_EQ(out.length(), 4);
  // Elliptical arcs are not offset.
  GcGeEllipArc2d(P2(0, 0), V2(1, 0), V2(0, 1), 2, 1).getTrimmedOffset(0.5, out);
  EXPECT_EQ(out.length(), 4);
  for (GcGeCurve2d* c : out)
    delete c;
}

class LCorner : public ::testing::Test {
protected:
  // East from (0,0) to (10,0), then a corner: a quarter circle round
  // (5,0), radius 5, counter-clockwise from (10,0) to (5,5).
  void SetUp() override {
    GcGeCurve2dPtrArray pieces;
    pieces.append(new GcGeLineSeg2d(P2(0, 0), P2(10, 0)));
    pieces.append(new GcGeCircArc2d(P2(5, 0), 5, 0, kPi / 2));
    curve = std::make_unique<GcGeCompositeCurve2d>(pieces);
  }
  std::unique_ptr<GcGeCompositeCurve2d> curve;
};

TEST_F(LCorner, InsideTheCornerThePiecesAreTrimmed) {
  // Left side: the line y = 1 meets the circle of radius 4 at x = 5 + sqrt(15).
  const double x = 5 + std::sqrt(15.0);
  for (auto mode : {GcGe::kExtend, GcGe::kFillet, GcGe::kChamfer}) {
    Pieces p;
    ASSERT_TRUE(curve->getTrimmedOffsetPieces(1, p.curves, p.sources, mode));
    ASSERT_EQ(p.curves.length(), 2);
    EXPECT_POINT_NEAR(p.seg(0).startPoint(), 0, 1, 1e-12);
    EXPECT_POINT_NEAR(p.seg(0).endPoint(), x, 1, 1e-12);
    EXPECT_DOUBLE_EQ(p.arc(1).radius(), 4);
    EXPECT_POINT_NEAR(p.arc(1).startPoint(), x, 1, 1e-12);
    EXPECT_POINT_NEAR(p.arc(1).endPoint(), 5, 4, 1e-12);
    EXPECT_EQ(p.sources[0], 0);
    EXPECT_EQ(p.sources[1], 1);
  }
}

TEST_F(LCorner, OutsideExtendMeetsTheCircle) {
  // Right side: y = -1 against radius 6, at x = 5 + sqrt(35).
  const double x = 5 + std::sqrt(35.0);
  Pieces p;
  ASSERT_TRUE(curve->getTrimmedOffsetPieces(-1, p.curves, p.sources, GcGe::kExtend));
  ASSERT_EQ(p.curves.length(), 2);
  EXPECT_POINT_NEAR(p.seg(0).endPoint(), x, -1, 1e-12);
  EXPECT_POINT_NEAR(p.arc(1).startPoint(), x, -1, 1e-12);
  EXPECT_NEAR(p.arc(1).startAng(), -std::asin(1.0 / 6), 1e-12);
  EXPECT_POINT_NEAR(p.arc(1).endPoint(), 5, 6, 1e-12);
}

TEST_F(LCorner, OutsideFilletRoundsTheCorner) {
  Pieces p;
  ASSERT_TRUE(curve->getTrimmedOffsetPieces(-1, p.curves, p.sources, GcGe::kFillet));
  ASSERT_EQ(p.curves.length(), 3);
  EXPECT_POINT_NEAR(p.seg(0).endPoint(), 10, -1, 1e-12);
  const GcGeCircArc2d& round = p.arc(1);
  EXPECT_POINT_NEAR(round.center(), 10, 0, 1e-12);
  EXPECT_NEAR(round.radius(), 1, 1e-12);
  EXPECT_POINT_NEAR(round.startPoint(), 10, -1, 1e-12);
  EXPECT_POINT_NEAR(round.endPoint(), 11, 0, 1e-12);
  EXPECT_FALSE(round.isClockWise()); // the path turns left
  EXPECT_NEAR(round.length(), kPi / 2, 1e-12);
  EXPECT_POINT_NEAR(p.arc(2).startPoint(), 11, 0, 1e-12);
  EXPECT_EQ(p.sources[0], 0);
  EXPECT_EQ(p.sources[1], -1);
  EXPECT_EQ(p.sources[2], 1);
  p.expectChained();
}

TEST_F(LCorner, OutsideChamferIsAStraightPiece) {
  Pieces p;
  ASSERT_TRUE(curve->getTrimmedOffsetPieces(-1, p.curves, p.sources, GcGe::kChamfer));
  ASSERT_EQ(p.curves.length(), 3);
  EXPECT_EQ(p.curves[1]->type(), GcGe::kLineSeg2d);
  EXPECT_POINT_NEAR(p.seg(1).startPoint(), 10, -1, 1e-12);
  EXPECT_POINT_NEAR(p.seg(1).endPoint(), 11, 0, 1e-12);
}

TEST_F(LCorner, OneCompositeComesBack) {
  GcGeCurve2dPtrArray out;
  curve->getTrimmedOffset(-1, out, GcGe::kExtend);
  ASSERT_EQ(out.length(), 1);
  ASSERT_EQ(out[0]->type(), GcGe::kCompositeCrv2d);
  auto* c = static_cast<GcGeCompositeCurve2d*>(out[0]);
  EXPECT_POINT_NEAR(c->startPoint(), 0, -1, 1e-12);
  EXPECT_POINT_NEAR(c->endPoint(), 5, 6, 1e-12);
  // Length: 5 + sqrt(35) of line, then 6 (pi/2 + asin(1/6)) of arc.
  EXPECT_NEAR(c->length(), 5 + std::sqrt(35.0) + 6 * (kPi / 2 + std::asin(1.0 / 6)), 1e-10);
  delete out[0];
}

GcGeCompositeCurve2d squareLoop(double size) {
  GcGeCurve2dPtrArray pieces;
  P2 c[4] = {P2(0, 0), P2(size, 0), P2(size, size), P2(0, size)};
  for (int i = 0; i < 4; ++i)
    pieces.append(new GcGeLineSeg2d(c[i], c[(i + 1) % 4]));
  return GcGeCompositeCurve2d(pieces);
}

TEST(GetTrimmedOffset, ClosedSquare) {
  GcGeCompositeCurve2d sq = squareLoop(10);
  {
    Pieces in;
    ASSERT_TRUE(sq.getTrimmedOffsetPieces(1, in.curves, in.sources, GcGe::kFillet));
    ASSERT_EQ(in.curves.length(), 4);
    EXPECT_POINT_NEAR(in.seg(0).startPoint(), 1, 1, 1e-12);
    EXPECT_POINT_NEAR(in.seg(0).endPoint(), 9, 1, 1e-12);
    EXPECT_POINT_NEAR(in.seg(3).endPoint(), 1, 1, 1e-12);
    in.expectChained();
  }
  {
    Pieces out;
    ASSERT_TRUE(sq.getTrimmedOffsetPieces(-1, out.curves, out.sources, GcGe::kExtend));
    ASSERT_EQ(out.curves.length(), 4);
    EXPECT_POINT_NEAR(out.seg(0).startPoint(), -1, -1, 1e-12);
    EXPECT_POINT_NEAR(out.seg(1).startPoint(), 11, -1, 1e-12);
    EXPECT_POINT_NEAR(out.seg(2).startPoint(), 11, 11, 1e-12);
    EXPECT_POINT_NEAR(out.seg(3).endPoint(), -1, -1, 1e-12);
  }
  {
    Pieces round;
    ASSERT_TRUE(sq.getTrimmedOffsetPieces(-1, round.curves, round.sources, GcGe::kFillet));
    ASSERT_EQ(round.curves.length(), 8);
    double total = 0;
    for (GcGeCurve2d* c : round.curves)
      total += c->length();
    EXPECT_NEAR(total, 40 + 2 * kPi, 1e-10);
    round.expectChained();
    EXPECT_EQ(round.sources[7], -1); // the closing corner's arc comes last
  }
}

TEST(GetTrimmedOffset, APieceUsedUpByItsNeighbours) {
  // A notch one unit wide and deep in a line running east; offset two
  // units to the left, the notch's bottom is overrun by its neighbours.
  GcGeCurve2dPtrArray pieces;
  P2 pts[6] = {P2(0, 0), P2(10, 0), P2(10, -1), P2(11, -1), P2(11, 0), P2(20, 0)};
  for (int i = 0; i + 1 < 6; ++i)
    pieces.append(new GcGeLineSeg2d(pts[i], pts[i + 1]));
  GcGeCompositeCurve2d notch(pieces);
  for (auto mode : {GcGe::kExtend, GcGe::kFillet, GcGe::kChamfer}) {
    Pieces p;
    ASSERT_TRUE(notch.getTrimmedOffsetPieces(2, p.curves, p.sources, mode));
    p.expectChained();
    for (GcGeCurve2d* c : p.curves)
      EXPECT_GT(c->length(), 1e-9);
    EXPECT_POINT_NEAR(p.seg(0).startPoint(), 0, 2, 1e-12);
    GcGePoint2d end;
    p.curves.last()->hasEndPoint(end);
    EXPECT_POINT_NEAR(end, 20, 2, 1e-12);
    bool bottomKept = false;
    for (int s : p.sources)
      bottomKept = bottomKept || s == 2;
    EXPECT_FALSE(bottomKept);
  }
}

} // namespace
