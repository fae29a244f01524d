// Offsets of open and closed composites of segments and arcs on both sides,
// against corners worked out by hand.
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/offset.h"

#include "shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kEps = 1e-9;
constexpr double kPi = 3.14159265358979323846;

using Curve = std::unique_ptr<GcGeCurve2d>;

Curve offset(const GcGeCurve2d& c, double d, int flags) {
  GcGeCurve2d* out = nullptr;
  offsetCurve(c, out, &d, flags);
  return Curve(out);
}

// The vertices of a composite: every piece's start, then the last end.
std::vector<GcGePoint2d> vertices(const GcGeCurve2d& c) {
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(c, pieces);
  std::vector<GcGePoint2d> v;
  for (const GcGeCurve2d* p : pieces)
    v.push_back(geo::startOf(*p));
  if (!pieces.empty())
    v.push_back(geo::endOf(*pieces.back()));
  return v;
}

void expectVertices(const GcGeCurve2d& c, std::vector<GcGePoint2d> expected) {
  std::vector<GcGePoint2d> got = vertices(c);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, kEps) << "vertex " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, kEps) << "vertex " << i;
  }
}

int pieceCount(const GcGeCurve2d& c) {
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(c, pieces);
  return (int)pieces.size();
}

TEST(OffsetCurve, OpenCornerOnBothSidesWithEveryGapStyle) {
  Curve ell(polyline({{0, 0}, {10, 0}, {10, 10}}, false));
  // To the left the corner is inner: both offsets are cut back.
  for (int flags : {0, 1, 2, 3})
    expectVertices(*offset(*ell, 1, flags), {{0, 1}, {9, 1}, {9, 10}});
  // To the right a gap opens at the corner.
  expectVertices(*offset(*ell, -1, kOffsetExtend), {{0, -1}, {11, -1}, {11, 10}});
  expectVertices(*offset(*ell, -1, 3), {{0, -1}, {11, -1}, {11, 10}});
  expectVertices(*offset(*ell, -1, 0), {{0, -1}, {10, -1}, {11, 0}, {11, 10}});
  Curve round = offset(*ell, -1, kOffsetArc);
  expectVertices(*round, {{0, -1}, {10, -1}, {11, 0}, {11, 10}});
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(*round, pieces);
  ASSERT_EQ(pieces[1]->type(), GcGe::kCircArc2d);
  const auto* arc = static_cast<const GcGeCircArc2d*>(pieces[1]);
  EXPECT_NEAR(arc->center().distanceTo({10, 0}), 0.0, kEps);
  EXPECT_NEAR(arc->radius(), 1.0, kEps);
  EXPECT_NEAR(arc->evalPoint(0.5 * (arc->startAng() + arc->endAng())).distanceTo(
                  {10 + std::sqrt(0.5), -std::sqrt(0.5)}),
              0.0, kEps);
}

TEST(OffsetCurve, OpenLineIntoAnArcAtACorner) {
  // A line along +x, then a half circle round (15, 0) that leaves (10, 0)
  // downwards: a right turn of 90 degrees at the joint.
  Curve path(polyline({{0, 0}, {10, 0, 1.0}, {20, 0}}, false));
  // Left: a gap at the corner; the line is extended to the circle of
  // radius 4, the arc back to the line.
  Curve left = offset(*path, 1, kOffsetExtend);
  expectVertices(*left, {{0, 1}, {15 - std::sqrt(15.0), 1}, {19, 0}});
  EXPECT_EQ(pieceCount(*left), 2);
  // Right: the offsets cross; both are cut back to the crossing.
  Curve right = offset(*path, -1, kOffsetExtend);
  expectVertices(*right, {{0, -1}, {15 - std::sqrt(35.0), -1}, {21, 0}});
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(*right, pieces);
  ASSERT_EQ(pieces[1]->type(), GcGe::kCircArc2d);
  EXPECT_NEAR(static_cast<const GcGeCircArc2d*>(pieces[1])->radius(), 6, kEps);
  // With an arc in the gap instead: round the corner (10, 0).
  Curve round = offset(*path, 1, kOffsetArc);
  expectVertices(*round, {{0, 1}, {10, 1}, {11, 0}, {19, 0}});
}

TEST(OffsetCurve, ClosedStadiumKeepsItsArcsExact) {
  // Counter-clockwise: left is inside.
  Curve stadium(polyline({{0, 0}, {10, 0, 1.0}, {10, 10}, {0, 10, 1.0}}));
  struct Case {
    double d, area;
    std::vector<GcGePoint2d> corners;
  } cases[] = {
      {1, 10 * 8 + kPi * 16, {{0, 1}, {10, 1}, {10, 9}, {0, 9}, {0, 1}}},
      {-1, 10 * 12 + kPi * 36, {{0, -1}, {10, -1}, {10, 11}, {0, 11}, {0, -1}}},
  };
  for (const Case& c : cases) {
    Curve out = offset(*stadium, c.d, 7);
    ASSERT_TRUE(out) << c.d;
    EXPECT_EQ(pieceCount(*out), 4);
    EXPECT_TRUE(out->isClosed());
    expectVertices(*out, c.corners);
    EXPECT_NEAR(geo::signedArea(*out), c.area, 1e-9) << c.d;
  }
}

TEST(OffsetCurve, ClosedRectangleJointsAndTheClosingFlag) {
  Curve rect(rectangle(0, 0, 10, 5));
  Curve in = offset(*rect, 1, 7);
  expectVertices(*in, {{1, 1}, {9, 1}, {9, 4}, {1, 4}, {1, 1}});
  Curve out = offset(*rect, -1, 7);
  expectVertices(*out, {{-1, -1}, {11, -1}, {11, 6}, {-1, 6}, {-1, -1}});
  EXPECT_EQ(pieceCount(*out), 4); // one piece per side
  Curve rounded = offset(*rect, -1, kOffsetArc | kOffsetKeepClosed);
  EXPECT_EQ(pieceCount(*rounded), 8);
  EXPECT_NEAR(geo::signedArea(*rounded), 50 + 30 + kPi, 1e-9);
  // Without flag 4 the first and the last side are not joined.
  Curve open = offset(*rect, -1, kOffsetExtend);
  EXPECT_FALSE(open->isClosed());
  expectVertices(*open, {{0, -1}, {11, -1}, {11, 6}, {-1, 6}, {-1, 0}});
}

TEST(OffsetCurve, SimpleCurvesCopiesAndFailures) {
  GcGeLineSeg2d line(GcGePoint2d(0, 0), GcGePoint2d(10, 0));
  Curve up = offset(line, 2, 0);
  ASSERT_EQ(up->type(), GcGe::kLineSeg2d);
  EXPECT_NEAR(geo::startOf(*up).y, 2.0, kEps);
  GcGeCircArc2d arc(GcGePoint2d(0, 0), 1.0, 0.0, kPi); // counter-clockwise: left is the centre
  EXPECT_FALSE(offset(arc, 1.0, 0));
  Curve wider = offset(arc, -1.0, 0);
  ASSERT_TRUE(wider);
  EXPECT_NEAR(static_cast<GcGeCircArc2d&>(*wider).radius(), 2.0, kEps);
  Curve same = offset(arc, 0.0, 0);
  EXPECT_TRUE(same->isEqualTo(arc));
  GcGeCurve2d* none = reinterpret_cast<GcGeCurve2d*>(&arc);
  offsetCurve(arc, none, nullptr, 0);
  EXPECT_EQ(none, nullptr);
  GcGeEllipArc2d ellipse(GcGePoint2d(0, 0), GcGeVector2d(1, 0), GcGeVector2d(0, 1), 2, 1);
  EXPECT_FALSE(offset(ellipse, 0.5, 0));
}

struct ContourResult {
  GcGeCurve2dPtrArray offsets, sources;
  ~ContourResult() {
    for (GcGeCurve2d* c : offsets)
      delete c;
  }
};

TEST(OffsetContour, PerCurveDistancesArcJointsAndSources) {
  GcGeCurve2dPtrArray u;
  u.append(seg(0, 10, 0, 0));
  u.append(seg(0, 0, 10, 0));
  u.append(seg(10, 0, 10, 10));
  {
    // Inside the U: inner corners cut back.
    GcGeDoubleArray d;
    d.append(1);
    d.append(2);
    d.append(1);
    ContourResult r;
    ASSERT_TRUE(offsetContour(u, d, r.offsets, r.sources));
    ASSERT_EQ(r.offsets.length(), 3);
    GcGeCompositeCurve2d chain(r.offsets, GcGeIntArray{});
    expectVertices(chain, {{1, 10}, {1, 2}, {9, 2}, {9, 10}});
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(r.sources[i], u[i]);
  }
  {
    // Outside: arcs round the two corners, each from the curve before it.
    GcGeDoubleArray d;
    d.append(-1);
    d.append(-1);
    d.append(-1);
    ContourResult r;
    ASSERT_TRUE(offsetContour(u, d, r.offsets, r.sources));
    ASSERT_EQ(r.offsets.length(), 5);
    GcGeCompositeCurve2d chain(r.offsets, GcGeIntArray{});
    expectVertices(chain, {{-1, 10}, {-1, 0}, {0, -1}, {10, -1}, {11, 0}, {11, 10}});
    EXPECT_EQ(r.offsets[1]->type(), GcGe::kCircArc2d);
    EXPECT_NEAR(static_cast<GcGeCircArc2d*>(r.offsets[1])->center().distanceTo({0, 0}), 0, kEps);
    const GcGeCurve2d* expected[] = {u[0], u[0], u[1], u[1], u[2]};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(r.sources[i], expected[i]) << i;
  }
  {
    // Unequal distances: the joint arc leaves the first offset along it.
    GcGeDoubleArray d;
    d.append(-1);
    d.append(-2);
    d.append(-1);
    ContourResult r;
    ASSERT_TRUE(offsetContour(u, d, r.offsets, r.sources));
    const GcGeCurve2d* joint = r.offsets[1];
    EXPECT_NEAR(geo::startOf(*joint).distanceTo({-1, 0}), 0, kEps);
    EXPECT_NEAR(geo::endOf(*joint).distanceTo({0, -2}), 0, kEps);
    GcGeVector2d t = geo::startDir(*joint);
    EXPECT_NEAR(t.x, 0, kEps);
    EXPECT_NEAR(t.y, -1, kEps);
  }
  for (GcGeCurve2d* c : u)
    delete c;
}

TEST(OffsetContour, ClosedContourAndFailures) {
  GcGeCurve2dPtrArray square;
  square.append(seg(0, 0, 4, 0));
  square.append(seg(4, 0, 4, 4));
  square.append(seg(4, 4, 0, 4));
  square.append(seg(0, 4, 0, 0));
  GcGeDoubleArray d;
  for (int i = 0; i < 4; ++i)
    d.append(1);
  {
    ContourResult r;
    ASSERT_TRUE(offsetContour(square, d, r.offsets, r.sources));
    GcGeCompositeCurve2d loop(r.offsets, GcGeIntArray{});
    expectVertices(loop, {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}});
  }
  {
    GcGeDoubleArray tooFew;
    tooFew.append(1);
    ContourResult r;
    EXPECT_FALSE(offsetContour(square, tooFew, r.offsets, r.sources));
    EXPECT_TRUE(r.offsets.isEmpty());
  }
  {
    GcGeCurve2dPtrArray withEllipse;
    GcGeEllipArc2d ellipse(GcGePoint2d(0, 0), GcGeVector2d(1, 0), GcGeVector2d(0, 1), 2, 1, 0, 1);
    withEllipse.append(&ellipse);
    ContourResult r;
    EXPECT_FALSE(offsetContour(withEllipse, d, r.offsets, r.sources));
  }
  for (GcGeCurve2d* c : square)
    delete c;
}

} // namespace
