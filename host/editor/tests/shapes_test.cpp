// Entity shapes on the bridge's curves: extents that reach an arc's extreme
// points, tangent and overlapping contacts, single points and pick
// distances, worked out by hand.
#include <cmath>

#include "editor_fixture.h"
#include "shapes.h"

namespace {

using vl::editor::P2;
using vl::editor::Shape;

class Shapes : public EditorTest {
protected:
  // The shape of the list; the list is freed.
  static Shape shapeOf(gds_resbuf* list) {
    Shape s;
    EXPECT_TRUE(vl::editor::shapeOf(list, s));
    gcutRelRb(list);
    return s;
  }
  static Shape arc(double a0, double a1) {
    gds_point centre = {0, 0, 0};
    return shapeOf(gcutBuildList(RTDXF0, u"ARC", 10, centre, 40, 5.0, 50, a0, 51, a1, 0));
  }
};

const double kS = 5 * std::sqrt(0.5);  // 3.5355...

TEST_F(Shapes, ExtentsReachTheArcsExtremePoints) {
  struct Case {
    double a0, a1;
    P2 lo, hi;
  } cases[] = {
      {M_PI / 4, 3 * M_PI / 4, {-kS, kS}, {kS, 5}},                    // over the top, ends lower
      {-M_PI / 9, M_PI / 9, {5 * std::cos(M_PI / 9), -5 * std::sin(M_PI / 9)}, {5, 5 * std::sin(M_PI / 9)}},
      {M_PI / 2, 0, {-5, -5}, {5, 5}},                                  // three quarters, wrapping past zero
      {1.0, 1.0, {-5, -5}, {5, 5}},                                     // no sweep: the full circle
  };
  for (const Case& c : cases) {
    GcGeBoundBlock2d box = vl::editor::extentsOf(arc(c.a0, c.a1));
    EXPECT_NEAR(box.getMinPoint().x, c.lo.x, 1e-9) << &c - cases;
    EXPECT_NEAR(box.getMinPoint().y, c.lo.y, 1e-9) << &c - cases;
    EXPECT_NEAR(box.getMaxPoint().x, c.hi.x, 1e-9) << &c - cases;
    EXPECT_NEAR(box.getMaxPoint().y, c.hi.y, 1e-9) << &c - cases;
  }
  // A clockwise bulge: the half circle above (0,20)-(10,20) reaches y 25.
  gds_point p0 = {0, 20, 0}, p1 = {10, 20, 0};
  Shape poly = shapeOf(gcutBuildList(RTDXF0, u"LWPOLYLINE", 90, 2, 70, 0, 10, p0, 42, -1.0, 10, p1, 0));
  GcGeBoundBlock2d box = vl::editor::extentsOf(poly);
  EXPECT_NEAR(box.getMinPoint().y, 20, 1e-9);
  EXPECT_NEAR(box.getMaxPoint().y, 25, 1e-9);
  EXPECT_NEAR(box.getMinPoint().x, 0, 1e-9);
  EXPECT_NEAR(box.getMaxPoint().x, 10, 1e-9);
}

TEST_F(Shapes, WindowAndFenceAgainstAnArcsTop) {
  Shape top = arc(M_PI / 4, 3 * M_PI / 4);
  // The window holds both ends but not the top at (0,5).
  EXPECT_FALSE(vl::editor::insidePolygon(top, {{-4, 3}, {4, 3}, {4, 4.9}, {-4, 4.9}}));
  EXPECT_TRUE(vl::editor::crossesPolygon(top, {{-4, 3}, {4, 3}, {4, 4.9}, {-4, 4.9}}));
  EXPECT_TRUE(vl::editor::insidePolygon(top, {{-4, 3}, {4, 3}, {4, 5.1}, {-4, 5.1}}));
  // A window inside the arc's box, above the ends, under the curve.
  EXPECT_FALSE(vl::editor::crossesPolygon(top, {{-1, 4}, {1, 4}, {1, 4.5}, {-1, 4.5}}));
  // A fence touching the top tangentially selects; one just above does not.
  EXPECT_TRUE(vl::editor::crossesFence(top, {{-1, 5}, {1, 5}}));
  EXPECT_FALSE(vl::editor::crossesFence(top, {{-1, 5.01}, {1, 5.01}}));
  // A fence ending on the arc's end point.
  EXPECT_TRUE(vl::editor::crossesFence(top, {{kS + 1, kS}, {kS, kS}}));
  // Over the full circle's line but beyond this arc's sweep.
  EXPECT_FALSE(vl::editor::crossesFence(top, {{-1, -6}, {1, -4}}));
}

TEST_F(Shapes, OverlapsPointsAndPickDistance) {
  gds_point a = {0, 0, 0}, b = {10, 0, 0};
  Shape line = shapeOf(gcutBuildList(RTDXF0, u"LINE", 10, a, 11, b, 0));
  EXPECT_TRUE(vl::editor::crossesFence(line, {{4, 0}, {12, 0}}));    // along the line
  EXPECT_FALSE(vl::editor::crossesFence(line, {{11, 0}, {12, 0}}));  // on its line, past its end

  gds_point at = {3, 4, 0};
  Shape point = shapeOf(gcutBuildList(RTDXF0, u"POINT", 10, at, 0));
  EXPECT_TRUE(vl::editor::crossesFence(point, {{0, 4}, {6, 4}}));
  EXPECT_FALSE(vl::editor::crossesFence(point, {{0, 4.1}, {6, 4.1}}));
  EXPECT_TRUE(vl::editor::insidePolygon(point, {{2, 3}, {4, 3}, {4, 5}, {2, 5}}));
  EXPECT_NEAR(vl::editor::distanceTo(point, {0, 0}), 5, 1e-12);

  Shape top = arc(M_PI / 4, 3 * M_PI / 4);
  EXPECT_NEAR(vl::editor::distanceTo(top, {0, 7}), 2, 1e-9);                           // over the sweep
  EXPECT_NEAR(vl::editor::distanceTo(top, {0, 1}), 4, 1e-9);                           // inside, under the top
  EXPECT_NEAR(vl::editor::distanceTo(top, {-10, 0}), std::hypot(10 - kS, kS), 1e-9);  // nearest its end
}

TEST_F(Shapes, EllipsesRaysAndLinesAreSelectable) {
  gds_point centre = {0, 0, 0}, major = {10, 0, 0};
  Shape ellipse = shapeOf(gcutBuildList(RTDXF0, u"ELLIPSE", 10, centre, 11, major, 40, 0.5, 41, 0.0,
                                        42, 2 * M_PI, 0));
  EXPECT_TRUE(vl::editor::insidePolygon(ellipse, {{-11, -6}, {11, -6}, {11, 6}, {-11, 6}}));
  EXPECT_FALSE(vl::editor::insidePolygon(ellipse, {{-11, -4}, {11, -4}, {11, 4}, {-11, 4}}));  // 5 high
  EXPECT_NEAR(vl::editor::distanceTo(ellipse, {0, 7}), 2, 1e-9);
  EXPECT_NEAR(vl::editor::distanceTo(ellipse, {12, 0}), 2, 1e-9);

  gds_point from = {0, 0, 0}, along = {1, 0, 0};
  Shape ray = shapeOf(gcutBuildList(RTDXF0, u"RAY", 10, from, 11, along, 0));
  Shape xline = shapeOf(gcutBuildList(RTDXF0, u"XLINE", 10, from, 11, along, 0));
  // Both cross a window far along their direction; only the line behind
  // its point.
  EXPECT_TRUE(vl::editor::crossesPolygon(ray, {{1e5, -1}, {1e5 + 1, -1}, {1e5 + 1, 1}, {1e5, 1}}));
  EXPECT_FALSE(vl::editor::crossesPolygon(ray, {{-6, -1}, {-5, -1}, {-5, 1}, {-6, 1}}));
  EXPECT_TRUE(vl::editor::crossesPolygon(xline, {{-6, -1}, {-5, -1}, {-5, 1}, {-6, 1}}));
  EXPECT_FALSE(vl::editor::insidePolygon(xline, {{-6, -1}, {6, -1}, {6, 1}, {-6, 1}}));
}

TEST_F(Shapes, ReferenceBoxHoldsItsBlocksArcTop) {
  gds_point origin = {0, 0, 0}, at = {10, 0, 0};
  auto make = [](gds_resbuf* l) { int rc = gcdbEntMake(l); gcutRelRb(l); return rc; };
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"B", 70, 0, 10, origin, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ARC", 10, origin, 40, 1.0, 50, M_PI / 4, 51, 3 * M_PI / 4, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);
  // Scaled by 2 at (10,0): the block's box (-0.707,0.707)-(0.707,1) becomes
  // (8.586,1.414)-(11.414,2).
  Shape ref = shapeOf(gcutBuildList(RTDXF0, u"INSERT", 2, u"B", 10, at, 41, 2.0, 42, 2.0, 0));
  GcGeBoundBlock2d box = vl::editor::extentsOf(ref);
  double h = std::sqrt(2.0);
  EXPECT_NEAR(box.getMinPoint().x, 10 - h, 1e-9);
  EXPECT_NEAR(box.getMinPoint().y, h, 1e-9);
  EXPECT_NEAR(box.getMaxPoint().x, 10 + h, 1e-9);
  EXPECT_NEAR(box.getMaxPoint().y, 2, 1e-9);
}

}  // namespace
