// What the painters offer the snapping engine: the points of each kind in
// their order, through block references, and the crossings of two curves.
#include <gtest/gtest.h>

#include "gcge/GcGePointEnt2d.h"
#include "preview_fixture.h"

using previewtest::P;

namespace {

struct Snap {
  double x, y;
  int kind;
};

// The snaps of entity `index` for a pick box of half size `half` about the
// world point.
std::vector<Snap> snapsOf(previewScene& scene, int index, GcGePoint2d at, double half, int mask,
                          const GcGePoint2d* from = nullptr) {
  GcGePoint2dArray points;
  GcGeIntArray kinds;
  box2d pick(at - GcGeVector2d(half, half), at + GcGeVector2d(half, half));
  scene.entities()[std::size_t(index)]->snapPoints(scene, pick, points, kinds, mask, from);
  std::vector<Snap> out;
  for (int i = 0; i < points.length(); ++i) out.push_back({points[i].x, points[i].y, kinds[i]});
  return out;
}

::testing::AssertionResult sameSnaps(const std::vector<Snap>& got, const std::vector<Snap>& expected) {
  bool same = got.size() == expected.size();
  for (std::size_t i = 0; same && i < got.size(); ++i)
    same = std::abs(got[i].x - expected[i].x) < 1e-6 && std::abs(got[i].y - expected[i].y) < 1e-6 &&
           got[i].kind == expected[i].kind;
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "got";
  for (const Snap& s : got) failure << " (" << s.x << ", " << s.y << ") " << s.kind << ";";
  return failure;
}

TEST(PreviewPainterSnaps, ALineOffersItsEndsMiddleFootAndNearestPoint) {
  previewScene scene;
  GcGeLineSeg2d line(P(0, 0), P(10, 0));
  scene.addCurve(&line, -1, 0, 1, nullptr, nullptr, 1, false, true);
  GcGePoint2d from(4, 7);
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 0, P(3, 1), 2, 0x3FF, &from),
                        {{10, 0, 1}, {0, 0, 1}, {4, 0, 512}, {5, 0, 2}, {3, 0, 16}}));
  // No from point, no perpendicular; a pick box away from the line, nothing.
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 0, P(3, 1), 2, 512), {}));
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 0, P(3, 5), 2, 0x3FF, &from), {}));
}

TEST(PreviewPainterSnaps, AFullCircleHasNoMiddleButItsQuadrants) {
  previewScene scene;
  GcGeCircArc2d circle(P(0, 0), 5);
  scene.addCurve(&circle, -1, 0, 1, nullptr, nullptr, 1, false, true);
  GcGePoint2d from(20, 0);
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 0, P(5, 0.5), 1, 2 | 4 | 64 | 512, &from),
                        {{5, 0, 512}, {-5, 0, 512}, {0, 0, 4}, {5, 0, 64}, {-5, 0, 64}, {0, 5, 64}, {0, -5, 64}}));
  // A half circle: its middle, and only the quadrants on it.
  previewScene half;
  GcGeCircArc2d upper(P(0, 0), 5, 0, 3.14159265358979323846);
  half.addCurve(&upper, -1, 0, 1, nullptr, nullptr, 1, false, true);
  EXPECT_TRUE(sameSnaps(snapsOf(half, 0, P(0, 5), 1, 2 | 64), {{0, 5, 2}, {5, 0, 64}, {-5, 0, 64}, {0, 5, 64}}));
}

TEST(PreviewPainterSnaps, PointsAreasAndBlockReferences) {
  previewScene scene;
  GcGePosition2d node(P(2, 2));
  scene.addCurve(&node, -1, 0, 1, nullptr, nullptr, 1, false, true);
  GcGeCurve2dPtrArray outline;
  outline.append(previewtest::square(10, 10, 20, 30));
  GcGeIntArray taken;
  taken.append(1);
  scene.addSolid(outline, taken, -1, 0, 2, false);
  scene.addBlock(P(1, 0), 5);
  GcGeLineSeg2d member(P(1, 0), P(3, 0));
  scene.addCurve(&member, -1, 0, 1, nullptr, nullptr, 5, true, true);
  // Base point (1, 0) at (50, 50), turned a quarter, twice as big: the
  // member runs from (50, 50) up to (50, 54).
  scene.addInsert(5, P(50, 50), GcGeScale2d(2), GcGeVector2d(0, 1), 3, false, false);

  EXPECT_TRUE(sameSnaps(snapsOf(scene, 0, P(2.5, 2), 1, 8 | 16), {{2, 2, 8}, {2, 2, 16}}));
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 1, P(15, 20), 1, 32), {{15, 20, 32}}));    // inside the area
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 1, P(10.5, 12), 1, 32), {{15, 20, 32}}));  // on its outline
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 1, P(15, 20), 1, 1), {}));
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 2, P(50, 53), 1, 1 | 2), {{50, 54, 1}, {50, 50, 1}, {50, 52, 2}}));
  EXPECT_TRUE(scene.modelView.toWorld.isEqualTo(GcGeMatrix2d::kIdentity));  // the reference's view undone

  // A fixed-size reference scales the block by the world length of a
  // pixel: at four units a pixel (deviation 4 * 0.7071) its scale 2 gives
  // 8 units a block unit, so the member ends 16 units on.
  box2d viewport(P(0, 0), P(100, 100)), window(P(0, 0), P(400, 400));
  scene.zoomWindow(&window, &viewport);
  scene.addInsert(5, P(50, 50), GcGeScale2d(2), GcGeVector2d(1, 0), 4, false, true);
  EXPECT_TRUE(sameSnaps(snapsOf(scene, 3, P(60, 50), 7, 1), {{66, 50, 1}, {50, 50, 1}}));
}

TEST(PreviewPainterSnaps, CrossingCurvesAndBlockMembersGiveTheirIntersections) {
  previewScene scene;
  GcGeLineSeg2d a(P(0, 0), P(10, 10)), b(P(0, 10), P(10, 0)), far(P(50, 50), P(60, 60));
  scene.addCurve(&a, -1, 0, 1, nullptr, nullptr, 1, false, true);
  scene.addCurve(&b, -1, 0, 1, nullptr, nullptr, 2, false, true);
  scene.addCurve(&far, -1, 0, 1, nullptr, nullptr, 3, false, true);
  scene.addBlock(P(0, 0), 9);
  GcGeLineSeg2d member(P(0, 5), P(10, 5));
  scene.addCurve(&member, -1, 0, 1, nullptr, nullptr, 9, true, true);
  GcGePoint2dArray points;
  scene.entities()[0]->intersections(scene, *scene.entities()[1], points);
  ASSERT_EQ(points.length(), 1);
  EXPECT_NEAR(points[0].x, 5, 1e-9);
  EXPECT_NEAR(points[0].y, 5, 1e-9);
  points.setLogicalLength(0);
  scene.entities()[0]->intersections(scene, *scene.entities()[2], points);
  EXPECT_EQ(points.length(), 0);
  // A curve against a block: the block's members.
  scene.entities()[1]->intersections(scene, *scene.findBlock(9), points);
  ASSERT_EQ(points.length(), 1);
  EXPECT_NEAR(points[0].x, 5, 1e-9);
}

}  // namespace
