// The view: the aspect fit, the clamps with their log texts, the
// transforms, and when the cached tessellation survives a zoom or a pan.
#include <gtest/gtest.h>

#include <cmath>

#include "preview_fixture.h"

using previewtest::P;

namespace {

box2d square(double size) { return box2d(P(0, 0), P(size, size)); }

::testing::AssertionResult sameBox(const box2d& got, const box2d& expected, double tolerance) {
  if (got.minPoint.distanceTo(expected.minPoint) <= tolerance && got.maxPoint.distanceTo(expected.maxPoint) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.minX() << ", " << got.minY() << ")-(" << got.maxX() << ", "
                                       << got.maxY() << ")";
}

TEST(PreviewView, TheWindowSpreadsToTheViewportsProportions) {
  previewScene scene;
  box2d viewport = square(200);
  box2d wide(P(0, 0), P(100, 10)), tall(P(0, 0), P(10, 100));
  ASSERT_TRUE(scene.zoomWindow(&wide, &viewport));
  EXPECT_TRUE(sameBox(scene.window, box2d(P(0, -45), P(100, 55)), 1e-9));
  EXPECT_TRUE(sameBox(scene.requestedWindow, wide, 0));
  ASSERT_TRUE(scene.zoomWindow(&tall, &viewport));
  EXPECT_TRUE(sameBox(scene.window, box2d(P(-45, 0), P(55, 100)), 1e-9));
  // Two pixels a unit: the window's corners on the viewport's.
  GcGePoint2d corner = scene.worldToDevicePoint(P(-45, 0));
  EXPECT_NEAR(corner.x, 0, 1e-9);
  EXPECT_NEAR(corner.y, 200, 1e-9);
  EXPECT_NEAR(scene.deviation, 0.5 * std::sqrt(0.5), 1e-12);
  // The clip frame: three times the window about its centre.
  EXPECT_TRUE(sameBox(scene.worldClipFrame.box, box2d(P(-145, -100), P(155, 200)), 1e-9));
  EXPECT_TRUE(sameBox(scene.modelView.box, scene.worldClipFrame.box, 1e-9));
  // An empty or point viewport is refused and the view stays.
  box2d point(P(5, 5), P(5, 5));
  EXPECT_FALSE(scene.zoomWindow(&wide, &point));
  EXPECT_TRUE(sameBox(scene.window, box2d(P(-45, 0), P(55, 100)), 1e-9));
}

TEST(PreviewView, WithoutAWindowOneUnitIsOnePixel) {
  previewScene scene;
  box2d viewport(P(0, 0), P(300, 100));
  ASSERT_TRUE(scene.zoomWindow(nullptr, &viewport));
  EXPECT_TRUE(sameBox(scene.window, viewport, 0));
  GcGePoint2d world = scene.transformPoint(P(10, 10));
  EXPECT_NEAR(world.x, 10, 1e-12);
  EXPECT_NEAR(world.y, 90, 1e-12);  // device y runs down
  GcGeVector2d v = scene.worldToDeviceVector(GcGeVector2d(1, 1));
  EXPECT_NEAR(v.x, 1, 1e-12);
  EXPECT_NEAR(v.y, -1, 1e-12);
}

TEST(PreviewView, WindowsOutsideTheClampsAreCorrectedAndReported) {
  previewScene scene;
  GcGeLineSeg2d unit(P(0, 0), P(1, 0));  // extents diagonal 1: tolerance 1e-8
  scene.addCurve(&unit, -1, 0, 1, nullptr, nullptr, -1, false, true);
  EXPECT_DOUBLE_EQ(scene.tolerance(), 1e-8);
  box2d viewport = square(100);
  box2d tiny(P(0.5, 0), P(0.5 + 1e-6, 1e-6));
  ASSERT_TRUE(scene.zoomWindow(&tiny, &viewport));
  EXPECT_NEAR(scene.window.diagonal().length(), 1e-5, 1e-15);
  EXPECT_NEAR(scene.window.centre().x, 0.5 + 5e-7, 1e-12);
  ASSERT_EQ(scene.debugMessages.size(), 1u);
  EXPECT_EQ(scene.debugMessages[0].text, "EXTENTS: too small - set to minimum");
  EXPECT_EQ(scene.debugMessages[0].lifetime, 2);

  box2d huge(P(0, 0), P(1e5, 1e5));
  ASSERT_TRUE(scene.zoomWindow(&huge, &viewport));
  EXPECT_NEAR(scene.window.diagonal().length(), 1e4, 1e-6);
  EXPECT_EQ(scene.debugMessages.back().text, "EXTENTS: too large - set to maximum");

  // An empty scene clamps against a tolerance of 1e-8.
  previewScene empty;
  EXPECT_DOUBLE_EQ(empty.tolerance(), 1e-8);
  box2d small(P(0, 0), P(1e-6, 1e-6)), fine(P(0, 0), P(1e-4, 1e-4));
  ASSERT_TRUE(empty.zoomWindow(&small, &viewport));
  EXPECT_NEAR(empty.window.diagonal().length(), 1e-5, 1e-15);
  ASSERT_TRUE(empty.zoomWindow(&fine, &viewport));
  EXPECT_NEAR(empty.window.diagonal().length(), std::sqrt(2) * 1e-4, 1e-15);
}

TEST(PreviewView, TheTooSmallNoteShowsForTwoSeconds) {
  previewtest::TestClockScope clock;
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  GcGeLineSeg2d unit(P(0, 0), P(1, 0));
  scene.addCurve(&unit, -1, 0, 1, nullptr, nullptr, -1, false, true);
  box2d viewport = canvas.viewport(), tiny(P(0, 0), P(1e-6, 1e-6));
  scene.zoomWindow(&tiny, &viewport);
  auto shows = [&] {
    vl::gdi::CallRecorder calls;
    previewtest::paintToEnd(scene, canvas);
    for (const vl::gdi::CallRecord& r : calls.texts())
      if (r.text == u"EXTENTS: too small - set to minimum") return true;
    return false;
  };
  EXPECT_TRUE(shows());
  vl::platform::advanceTestClock(1'900'000);
  EXPECT_TRUE(shows());
  vl::platform::advanceTestClock(100'000);
  EXPECT_TRUE(shows());  // two whole seconds: shown a last time
  EXPECT_FALSE(shows());
}

// How many tessellations painting after the view change made again, for a
// scene of one curve painted first in the window (0, 0)-(100, 100).
int regeneratedAfter(const box2d& next) {
  previewtest::Canvas canvas(200, 200);
  previewScene scene;
  box2d viewport = canvas.viewport(), first = square(100);
  scene.zoomWindow(&first, &viewport);
  // A wide circle whose top runs through the first window's centre: seen
  // in every window below.
  GcGeCircArc2d circle(P(50, -950), 1000);
  scene.addCurve(&circle, -1, RGB(255, 255, 255), 1, nullptr, nullptr, 1, false, true);
  previewtest::paintToEnd(scene, canvas);
  EXPECT_EQ(scene.statistics.curveRegenerations, 1);
  scene.zoomWindow(&next, nullptr);
  previewtest::paintToEnd(scene, canvas);
  return scene.statistics.curveRegenerations;
}

// The first window zoomed about its centre: in for factors above 1.
box2d zoomed(double factor) {
  double half = 50 / factor;
  return box2d(P(50 - half, 50 - half), P(50 + half, 50 + half));
}

TEST(PreviewCacheAcrossViews, SmallZoomStepsKeepTheTessellation) {
  struct Case {
    double factor;
    int regenerated;
  } cases[] = {{1.4, 0}, {1.6, 1}, {1 / 1.9, 0}, {1 / 2.1, 1}};
  for (const Case& c : cases) EXPECT_EQ(regeneratedAfter(zoomed(c.factor)), c.regenerated) << "factor " << c.factor;
}

TEST(PreviewCacheAcrossViews, APanInsideTheFrameKeepsIt) {
  // The frame reaches a window beyond each side of the first one.
  EXPECT_EQ(regeneratedAfter(box2d(P(70, 0), P(170, 100))), 0);
  EXPECT_EQ(regeneratedAfter(box2d(P(-90, -20), P(10, 80))), 0);
  EXPECT_EQ(regeneratedAfter(box2d(P(150, 0), P(250, 100))), 1);  // past the frame
}

}  // namespace
