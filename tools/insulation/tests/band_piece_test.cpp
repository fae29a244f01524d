// The units of one band piece, laid directly: arcs whose start angles lie
// on either side of the x axis, and the piece triples that lay nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/pattern.h"
#include "insulation/pattern_library.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/tol_scope.h"

namespace {

using namespace insulation;

// Period 1: one diagonal across the band.
pattern diagonal() {
  pattern p;
  const char* next = nullptr;
  EXPECT_TRUE(parsePatternDefinition(p, "*D\nR:0,-0.5\nL:1,0.5\n", &next));
  return p;
}

// A counter-clockwise arc round the origin from the world angle `from` to a
// quarter turn.
GcGeCircArc2d quarterFrom(double radius, double from) {
  return GcGeCircArc2d(GcGePoint2d(0, 0), radius, 0.0, M_PI / 2 - from, GcGeVector2d(std::cos(from), std::sin(from)));
}

// Middle arc (radius 10) starting a hair below the x axis, so its world
// start angle reads just under 2 pi; far (11) a hair above, near (9) on
// it. The pieces start together at angle 0: with U = 1 the step is 0.1,
// units 0 to 14 fit whole before the quarter turn (1.5708), the 16th
// (1.5 to 1.6) is clipped. The first unit's centre lies at angle 0.05,
// halfway between the arc (10) and its chord (10 cos 0.05 = 9.987503),
// turned along the chord (0.05 + pi / 2).
TEST(BandPiece, ArcStartsEitherSideOfTheAxisLayTogether) {
  geTolScope millimetres(1000.0);
  const pattern unit = diagonal();
  const GcGeCircArc2d middle = quarterFrom(10, -1e-10), far = quarterFrom(11, 1e-10), near = quarterFrom(9, 0);
  GcGeCurve2dPtrArray clipped;
  placementArray whole;
  EXPECT_TRUE(unit.layPiece(middle, far, near, 1.0, 2.0, clipped, whole));
  ASSERT_EQ(whole.size(), 15u);
  EXPECT_NEAR(whole[0].point.asVector().length(), (10 + 10 * std::cos(0.05)) / 2, 1e-6);
  EXPECT_NEAR(whole[0].point.asVector().angle(), 0.05, 1e-6);
  EXPECT_NEAR(whole[0].rotation, 0.05 + M_PI / 2, 1e-9);
  EXPECT_NEAR(whole[14].point.asVector().angle(), 1.45, 1e-6);
  ASSERT_FALSE(clipped.isEmpty());
  for (const GcGeCurve2d* piece : clipped)
    for (const GcGePoint2d& end : {geo::startOf(*piece), geo::endOf(*piece)})
      EXPECT_GE(end.asVector().angle(), 1.5 - 0.06) << end.x << "," << end.y;
  deleteCurves(clipped);
}

// Pieces of mixed kinds (a joint arc beside segments) and a unit that does
// not advance lay nothing.
TEST(BandPiece, MixedPiecesOrNoUnitLengthLayNothing) {
  geTolScope millimetres(1000.0);
  const pattern unit = diagonal();
  const GcGeLineSeg2d middle(GcGePoint2d(0, 1), GcGePoint2d(10, 1)), far(GcGePoint2d(0, 2), GcGePoint2d(10, 2)),
      near(GcGePoint2d(0, 0), GcGePoint2d(10, 0));
  const GcGeCircArc2d arc(GcGePoint2d(0, 0), 2.0, 0.0, 1.0);
  GcGeCurve2dPtrArray clipped;
  placementArray whole;
  EXPECT_FALSE(unit.layPiece(middle, arc, near, 1.0, 2.0, clipped, whole));
  EXPECT_FALSE(unit.layPiece(middle, far, near, 0.0, 2.0, clipped, whole));
  EXPECT_FALSE(unit.layPiece(middle, far, near, -1.0, 2.0, clipped, whole));
  EXPECT_TRUE(clipped.isEmpty());
  EXPECT_TRUE(whole.empty());
  // The same pieces with a unit of 1 lay ten whole units.
  EXPECT_TRUE(unit.layPiece(middle, far, near, 1.0, 2.0, clipped, whole));
  EXPECT_EQ(whole.size(), 10u);
  EXPECT_TRUE(clipped.isEmpty());
}

// A piece exactly ten units long at every whole degree: the ends, found by
// projecting the far and near pieces' ends on the middle's axis, carry
// rounding, yet the ten units stay whole and no sliver unit is added.
TEST(BandPiece, RoundingAtThePieceEndsCutsNoUnit) {
  geTolScope millimetres(1000.0);
  const pattern unit = diagonal();
  int cut = 0;
  for (int degrees = 0; degrees < 360; ++degrees) {
    const double a = degrees * M_PI / 180;
    const GcGeVector2d along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
    const GcGePoint2d start(1000 * std::cos(a + 1), 1000 * std::sin(a + 1));
    const GcGeLineSeg2d middle(start, start + along * 20.0);
    const GcGeLineSeg2d far(start + across, start + across + along * 20.0);
    const GcGeLineSeg2d near(start - across, start - across + along * 20.0);
    GcGeCurve2dPtrArray clipped;
    placementArray whole;
    unit.layPiece(middle, far, near, 2.0, 2.0, clipped, whole);
    if (whole.size() != 10 || !clipped.isEmpty()) ++cut;
    deleteCurves(clipped);
  }
  EXPECT_EQ(cut, 0);
}

}  // namespace
