// Line patterns: how dashes, gaps and dots are gathered, where the dashes
// of a segment lie, and a dashed line painted and read back by PIL; the
// marker shapes of points and snap candidates.
#include "shared/preview/line_pattern.h"

#include <gtest/gtest.h>

#include "preview_fixture.h"

using previewtest::P;

namespace {

linePattern dash() {
  linePattern pattern;
  for (double piece : {10.0, -10.0, 0.0, -10.0}) pattern.addDash(piece);
  return pattern;
}

std::vector<std::pair<double, double>> pairsAlongX(const GcGePoint2dArray& pairs) {
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i + 1 < pairs.length(); i += 2) out.emplace_back(pairs[i].x, pairs[i + 1].x);
  return out;
}

TEST(PreviewLinePattern, PiecesOfOneKindJoinAndTheTotalCountsEveryPiece) {
  linePattern pattern = dash();
  EXPECT_STREQ(pattern.name(), "CONTINUOUS");
  ASSERT_EQ(pattern.pieceCount(), 4);
  EXPECT_DOUBLE_EQ(pattern.totalLength(), 30);
  EXPECT_TRUE(pattern.isPenDown(0));
  EXPECT_FALSE(pattern.isPenDown(1));
  EXPECT_TRUE(pattern.isPenDown(2));  // the dot
  EXPECT_DOUBLE_EQ(pattern.pieceLength(2), 0);
  EXPECT_FALSE(pattern.isPenDown(3));

  linePattern joined;
  for (double piece : {-2.0, -3.0, 4.0, 1.0, -1.0}) joined.addDash(piece);
  ASSERT_EQ(joined.pieceCount(), 3);
  EXPECT_DOUBLE_EQ(joined.pieceLength(0), 5);
  EXPECT_DOUBLE_EQ(joined.pieceLength(1), 5);
  EXPECT_DOUBLE_EQ(joined.totalLength(), 11);
  joined.setName(nullptr);
  EXPECT_EQ(joined.name(), nullptr);
  joined.setName("Dash2");
  EXPECT_STREQ(joined.name(), "Dash2");
}

TEST(PreviewLinePattern, DashesOfASegmentAndThePhaseAcrossSegments) {
  linePattern pattern = dash();
  GcGePoint2dArray pairs;
  pattern.applyToSegment(P(0, 0), P(60, 0), 0, 60, nullptr, pairs);
  using Pairs = std::vector<std::pair<double, double>>;
  EXPECT_EQ(pairsAlongX(pairs), (Pairs{{0, 10}, {20, 20}, {30, 40}, {50, 50}}));

  // Cut at 25: the phase runs on into the second segment.
  GcGePoint2dArray split;
  pattern.applyToSegment(P(0, 0), P(25, 0), 0, 25, nullptr, split);
  pattern.applyToSegment(P(25, 0), P(60, 0), 25, 60, nullptr, split);
  EXPECT_EQ(pairsAlongX(split), (Pairs{{0, 10}, {20, 20}, {30, 40}, {50, 50}}));

  // Scale 2: the pattern twice as long.
  GcGePoint2dArray scaled;
  double two = 2;
  pattern.applyToSegment(P(0, 0), P(60, 0), 0, 60, &two, scaled);
  EXPECT_EQ(pairsAlongX(scaled), (Pairs{{0, 20}, {40, 40}}));
}

TEST(PreviewLinePattern, ASegmentWithoutLengthAddsNothing) {
  linePattern pattern = dash();
  GcGePoint2dArray pairs;
  pattern.applyToSegment(P(5, 5), P(5, 5), 0, 0, nullptr, pairs);
  pattern.applyToSegment(P(5, 5), P(5, 5), 3, 8, nullptr, pairs);  // a repeated point, whatever the distances
  double zero = 0;
  pattern.applyToSegment(P(0, 0), P(60, 0), 0, 60, &zero, pairs);
  linePattern empty;
  empty.applyToSegment(P(0, 0), P(60, 0), 0, 60, nullptr, pairs);
  EXPECT_TRUE(pairs.isEmpty());
}

TEST(PreviewLinePattern, ADashedLinePaintsItsDashesAndDots) {
  previewtest::TempFolder folder;
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  auto* pattern = new linePattern(dash());
  pattern->setName("DASH");
  scene.linetypeTable()->add(pattern);
  box2d viewport = canvas.viewport();
  ASSERT_TRUE(scene.zoomWindow(nullptr, &viewport));  // one unit a pixel
  GcGeLineSeg2d line(P(0, 50), P(60, 50));
  ASSERT_TRUE(scene.addCurve(&line, -1, RGB(255, 255, 255), 1, "dash", nullptr, 1, false, true));
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);

  std::string png = (folder.path() / "dash.png").string();
  ASSERT_TRUE(vl::gdi::writePng(canvas.bitmap(), png));
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  // World y 50 is device row 50. Dashes 0-10 and 30-40 (each with its last
  // pixel), dots at 20 and 50, gaps between.
  std::vector<POINT> at;
  for (int x = 0; x <= 60; ++x) at.push_back(POINT{x, 50});
  std::vector<COLORREF> pixels = previewtest::pilPixels(folder.path().string(), png, at);
  ASSERT_EQ(pixels.size(), at.size());
  for (int x = 0; x <= 60; ++x) {
    bool lit = (x <= 10) || x == 20 || (x >= 30 && x <= 40) || x == 50;
    EXPECT_EQ(pixels[std::size_t(x)], lit ? RGB(255, 255, 255) : RGB(0, 0, 0)) << "x " << x;
  }
}

// Each marker kind drawn at device (50, 50) with half size 10: a pixel on
// its shape and one that its shape leaves out.
TEST(PreviewPointMarker, EveryKindHasItsShape) {
  struct Case {
    int kind;
    POINT on, off;
  };
  const Case cases[] = {
      {0, {-1, -1}, {50, 50}},     // nothing
      {1, {40, 45}, {50, 50}},     // square
      {2, {50, 40}, {40, 40}},     // triangle, apex up
      {4, {40, 50}, {50, 50}},     // circle
      {8, {50, 50}, {50, 45}},     // circle and cross
      {16, {50, 50}, {40, 50}},    // hourglass
      {32, {48, 56}, {50, 50}},    // stepped outline
      {64, {45, 55}, {50, 50}},    // diamond
      {128, {50, 45}, {45, 45}},   // plus
      {256, {45, 45}, {50, 45}},   // cross
      {512, {45, 50}, {55, 45}},   // right-angle sign
      {1000, {45, 55}, {50, 55}},  // any other: the cross
  };
  for (const Case& c : cases) {
    previewtest::Canvas canvas(100, 100);
    previewScene scene;
    scene.attachDC(canvas.dc());
    previewPen* pen = scene.penAt(scene.penCache()->getPen(RGB(255, 255, 255), 1));
    ASSERT_NE(pen, nullptr);
    double half = 10;
    drawPointMarker(pen, P(50, 50), c.kind, &half);
    scene.flushPens();
    scene.attachDC(nullptr);
    vl::gdi::Image image = canvas.image();
    int lit = 0;
    for (COLORREF p : image.pixels) lit += p != 0;
    if (c.kind == 0) {
      EXPECT_EQ(lit, 0);
      continue;
    }
    EXPECT_EQ(image.at(c.on.x, c.on.y), RGB(255, 255, 255)) << "kind " << c.kind;
    EXPECT_EQ(image.at(c.off.x, c.off.y), RGB(0, 0, 0)) << "kind " << c.kind;
    int outside = 0;  // nothing beyond the square of the half size
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) outside += (x < 39 || x > 61 || y < 39 || y > 61) && image.at(x, y) != 0;
    EXPECT_EQ(outside, 0) << "kind " << c.kind;
  }
}

}  // namespace
