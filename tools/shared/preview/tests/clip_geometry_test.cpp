// The clip frame, tight extents, the ray-parity test and the clip of curves
// against a boundary; region areas checked against python3-shapely.
#include "shared/preview/clip_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "testsupport/python_script.h"

namespace {

GcGeCompositeCurve2d* polygon(std::initializer_list<GcGePoint2d> corners) {
  std::vector<GcGePoint2d> p(corners);
  auto* loop = new GcGeCompositeCurve2d;
  for (std::size_t i = 0; i < p.size(); ++i) loop->append(new GcGeLineSeg2d(p[i], p[(i + 1) % p.size()]));
  return loop;
}

// The area enclosed by a closed curve, from its sample points.
double area(const GcGeCurve2d& c) {
  GcGeInterval range;
  c.getInterval(range);
  GcGePoint2dArray points;
  GcGeDoubleArray params;
  c.getSamplePoints(range.lowerBound(), range.upperBound(), 1e-5, points, params);
  double twice = 0;
  for (int i = 0; i < points.length(); ++i) {
    const GcGePoint2d& a = points[i];
    const GcGePoint2d& b = points[(i + 1) % points.length()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

struct Owned {
  GcGeCurve2dPtrArray curves;
  ~Owned() {
    for (int i = 0; i < curves.length(); ++i) delete curves[i];
  }
};

TEST(PreviewView, FrameLoopAndCopies) {
  previewView view;
  EXPECT_FALSE(view.box.isValid());
  EXPECT_EQ(view.deviation, 0);
  EXPECT_TRUE(view.loop.isClosed());
  view.fromWorld.setToScaling(2);
  double worldDeviation = 0.25;
  view.setFrame(box2d(GcGePoint2d(0, 0), GcGePoint2d(10, 5)), &worldDeviation);
  EXPECT_TRUE(view.box.minPoint.isEqualTo(GcGePoint2d(0, 0)));
  EXPECT_TRUE(view.box.maxPoint.isEqualTo(GcGePoint2d(20, 10)));
  EXPECT_NEAR(view.deviation, 0.5, 1e-12);
  // Upper-left, lower-left, lower-right, upper-right: counter-clockwise.
  EXPECT_TRUE(view.leftEdge.startPoint().isEqualTo(GcGePoint2d(0, 10)));
  EXPECT_TRUE(view.bottomEdge.endPoint().isEqualTo(GcGePoint2d(20, 0)));
  EXPECT_EQ(view.loop.numCurves(), 4);
  EXPECT_EQ(view.loop.curveAt(0), &view.leftEdge);
  EXPECT_FALSE(view.loop.ownsCurve(0));
  EXPECT_NEAR(area(view.loop), 200, 1e-9);
  // A copy's loop runs over its own edges; changing them leaves the source alone.
  previewView copy = view;
  EXPECT_EQ(copy.loop.curveAt(0), &copy.leftEdge);
  copy.leftEdge.set(GcGePoint2d(-5, 10), GcGePoint2d(0, 0));
  EXPECT_TRUE(view.loop.startPoint().isEqualTo(GcGePoint2d(0, 10)));
  previewView assigned;
  assigned = view;
  EXPECT_EQ(assigned.loop.curveAt(3), &assigned.topEdge);
  EXPECT_NEAR(area(assigned.loop), 200, 1e-9);
}

TEST(PreviewCurveExtents, TightBoxesOfCurves) {
  GcGeTol before = GcGeContext::gTol;
  box2d box;
  // A quarter arc: its own extreme points, not its circle's box.
  GcGeCircArc2d quarter(GcGePoint2d(0, 0), 1, 0, M_PI / 2);
  previewCurveExtents(quarter, box, false);
  EXPECT_NEAR(box.minX(), 0, 1e-9);
  EXPECT_NEAR(box.minY(), 0, 1e-9);
  EXPECT_NEAR(box.maxX(), 1, 1e-9);
  EXPECT_NEAR(box.maxY(), 1, 1e-9);
  GcGeCircArc2d top(GcGePoint2d(0, 0), 1, M_PI / 4, 3 * M_PI / 4);
  previewCurveExtents(top, box, false);
  EXPECT_NEAR(box.minX(), -std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(box.minY(), std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(box.maxY(), 1, 1e-9);
  // Accumulating a segment and a point widens the box.
  previewCurveExtents(GcGeLineSeg2d(GcGePoint2d(3, -2), GcGePoint2d(2, 0)), box, true);
  previewCurveExtents(GcGePosition2d(-4, 0.9), box, true);
  EXPECT_NEAR(box.minX(), -4, 1e-12);
  EXPECT_NEAR(box.minY(), -2, 1e-12);
  EXPECT_NEAR(box.maxX(), 3, 1e-12);
  // A composite is the box of its members.
  std::unique_ptr<GcGeCompositeCurve2d> square(polygon({{1, 1}, {4, 1}, {4, 3}, {1, 3}}));
  previewCurveExtents(*square, box, false);
  EXPECT_TRUE(box.maxPoint.isEqualTo(GcGePoint2d(4, 3)));
  // An infinite line empties the box, accumulating or not.
  previewCurveExtents(GcGeLine2d(GcGePoint2d(0, 0), GcGeVector2d(1, 1)), box, true);
  EXPECT_FALSE(box.isValid());
  EXPECT_EQ(GcGeContext::gTol.equalPoint(), before.equalPoint());
  EXPECT_EQ(GcGeContext::gTol.equalVector(), before.equalVector());
}

TEST(PreviewPointInCurve, ParityAndRaysAlongEdges) {
  std::unique_ptr<GcGeCompositeCurve2d> square(polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_TRUE(previewPointInCurve(GcGePoint2d(5, 5), *square));
  EXPECT_FALSE(previewPointInCurve(GcGePoint2d(15, 5), *square));
  // The +X ray runs along the bottom edge: the +Y ray decides (outside).
  EXPECT_FALSE(previewPointInCurve(GcGePoint2d(-5, 0), *square));
  // A notched outline: from (2, 5) the +X ray runs along the notch's
  // floor; the +Y ray crosses the top once, so the point is inside.
  std::unique_ptr<GcGeCompositeCurve2d> notched(
      polygon({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}}));
  EXPECT_TRUE(previewPointInCurve(GcGePoint2d(2, 5), *notched));
  EXPECT_FALSE(previewPointInCurve(GcGePoint2d(5, 8), *notched));
  GcGeCircArc2d circle(GcGePoint2d(0, 0), 3);
  EXPECT_TRUE(previewPointInCurve(GcGePoint2d(1, 1), circle));
  EXPECT_FALSE(previewPointInCurve(GcGePoint2d(0, 3.5), circle));
}

TEST(PreviewClipCurve, OpenPiecesInsideTheBoundary) {
  std::unique_ptr<GcGeCompositeCurve2d> frame(polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  {
    Owned out;
    GcGeLineSeg2d across(GcGePoint2d(-5, 5), GcGePoint2d(15, 5));
    previewClipCurve(across, *frame, out.curves, true);
    ASSERT_EQ(out.curves.length(), 1);
    GcGePoint2d s, e;
    out.curves[0]->hasStartPoint(s);
    out.curves[0]->hasEndPoint(e);
    EXPECT_TRUE(s.isEqualTo(GcGePoint2d(0, 5)));
    EXPECT_TRUE(e.isEqualTo(GcGePoint2d(10, 5)));
  }
  {
    // Wholly inside: copies of its members; wholly outside: nothing.
    Owned out;
    std::unique_ptr<GcGeCompositeCurve2d> inner(polygon({{2, 2}, {4, 2}, {4, 4}}));
    previewClipCurve(*inner, *frame, out.curves, true);
    EXPECT_EQ(out.curves.length(), 3);
    GcGeCircArc2d far(GcGePoint2d(50, 50), 2);
    previewClipCurve(far, *frame, out.curves, true);
    EXPECT_EQ(out.curves.length(), 3);
  }
  {
    // A zero-length member leaves the composite, even when nothing comes back.
    Owned out;
    std::unique_ptr<GcGeCompositeCurve2d> outside(new GcGeCompositeCurve2d);
    outside->append(new GcGeLineSeg2d(GcGePoint2d(20, 20), GcGePoint2d(30, 20)));
    outside->append(new GcGeLineSeg2d(GcGePoint2d(30, 20), GcGePoint2d(30, 20)));
    outside->append(new GcGeLineSeg2d(GcGePoint2d(30, 20), GcGePoint2d(30, 30)));
    previewClipCurve(*outside, *frame, out.curves, true);
    EXPECT_EQ(out.curves.length(), 0);
    EXPECT_EQ(outside->numCurves(), 2);
  }
}

TEST(PreviewClipCurve, RegionLoopsMatchShapely) {
  std::unique_ptr<GcGeCompositeCurve2d> frame(polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  struct Case {
    double cx, cy, r;
  };
  // Circles crossing the frame's edge, across a corner, and around it whole.
  const Case cases[] = {{10, 5, 4}, {9, 9, 3}, {5, 5, 100}};
  for (const Case& c : cases) {
    Owned out;
    GcGeCircArc2d circle(GcGePoint2d(c.cx, c.cy), c.r);
    previewClipCurve(circle, *frame, out.curves, false);
    ASSERT_EQ(out.curves.length(), 1) << c.cx << "," << c.cy << " r " << c.r;
    ASSERT_EQ(out.curves[0]->type(), GcGe::kCompositeCrv2d);
    EXPECT_TRUE(out.curves[0]->isClosed());
    double ours = std::fabs(area(*out.curves[0]));
    if (!vl::testing::pythonHas("shapely")) GTEST_SKIP() << "needs /usr/bin/python3 with python3-shapely";
    std::string script =
        "import sys\n"
        "from shapely.geometry import Point, box\n"
        "cx, cy, r = map(float, sys.argv[1:4])\n"
        "print(repr(Point(cx, cy).buffer(r, 512).intersection(box(0, 0, 10, 10)).area))\n";
    std::string folder = ::testing::TempDir();
    std::string answer = vl::testing::runPythonScript(folder, script,
                                                      {std::to_string(c.cx), std::to_string(c.cy), std::to_string(c.r)});
    double theirs = std::stod(answer);
    EXPECT_NEAR(ours / theirs, 1.0, 1e-3) << "ours " << ours << ", shapely " << theirs;
  }
  // Wholly outside the frame: nothing.
  Owned out;
  GcGeCircArc2d far(GcGePoint2d(50, 50), 2);
  previewClipCurve(far, *frame, out.curves, false);
  EXPECT_EQ(out.curves.length(), 0);
}

}  // namespace
