// Snapping and selection of a scene: the candidate list of a pick box with
// its filters, order and repeats, the time budget, and the selection codes.
#include <gtest/gtest.h>

#include "gcge/GcGePointEnt2d.h"
#include "platform/threads.h"
#include "preview_fixture.h"

using previewtest::P;

namespace {

// A scene showing world (0, 0)-(100, 100) in a 100 x 100 viewport: device
// (x, y) is world (x, 100 - y).
class SnapScene : public ::testing::Test {
 protected:
  SnapScene() {
    box2d window(P(0, 0), P(100, 100)), viewport(P(0, 0), P(100, 100));
    scene.zoomWindow(&window, &viewport);
  }
  // The device pick box of half size `half` pixels about a world point.
  box2d pickAt(double x, double y, double half = 7) const {
    GcGePoint2d d = scene.worldToDevicePoint(P(x, y));
    return box2d(d - GcGeVector2d(half, half), d + GcGeVector2d(half, half));
  }
  void line(double x0, double y0, double x1, double y1, previewEntityId id, bool overlay = false) {
    GcGeLineSeg2d segment(P(x0, y0), P(x1, y1));
    if (overlay) scene.addCurveOverlay(&segment, -1, 0, 1, nullptr, nullptr, id, false, true);
    else scene.addCurve(&segment, -1, 0, 1, nullptr, nullptr, id, false, true);
  }
  void point(double x, double y, previewEntityId id) {
    GcGePosition2d node(P(x, y));
    scene.addCurve(&node, -1, 0, 1, nullptr, nullptr, id, false, true);
  }
  int countAt(double x, double y, int kind) const {
    int n = 0;
    for (const previewSnapCandidate& c : scene.snapCandidates)
      if (c.kind == kind && c.point.distanceTo(P(x, y)) < 1e-9) ++n;
    return n;
  }
  previewScene scene;
};

TEST_F(SnapScene, AnEmptyPickBoxClearsAndAnEmptySceneGivesTheCursor) {
  scene.snapQuery(0x3EF, pickAt(10, 10), nullptr, false, nullptr, nullptr);
  ASSERT_EQ(scene.snapCandidates.size(), 1u);  // nothing drawn: the cursor alone
  EXPECT_EQ(scene.snapCandidates[0].kind, 0);
  EXPECT_EQ(scene.snapCandidates[0].entityId, -1);
  EXPECT_NEAR(scene.snapCandidates[0].point.x, 10, 1e-9);
  EXPECT_NEAR(scene.snapCandidates[0].point.y, 10, 1e-9);
  EXPECT_EQ(scene.snapIndex, -1);

  line(0, 0, 10, 10, 1);
  GcGePoint2d from(0, 10);
  scene.snapQuery(0x3EF, box2d(), nullptr, false, nullptr, &from);
  EXPECT_TRUE(scene.snapCandidates.empty());
  EXPECT_EQ(scene.snapIndex, -1);
  EXPECT_FALSE(scene.rubberBand);  // the query ended before taking the reference
  GcGePoint2d p;
  EXPECT_FALSE(scene.nextSnapCandidate(p));
}

TEST_F(SnapScene, SharedEndsRepeatsAndTheWindowEdge) {
  line(20, 50, 50, 50, 1);
  line(50, 50, 50, 80, 2);
  // A closed outline: its corner (30, 20) ends one piece and starts the next.
  GcGeCompositeCurve2d* outline = previewtest::square(30, 10, 40, 20);
  scene.addCurve(outline, -1, 0, 1, nullptr, nullptr, 3, false, false);
  point(100, 50, 4);        // on the window's edge
  point(100.0001, 60, 5);   // just outside it

  scene.snapQuery(kSnapEnd, pickAt(50, 51), nullptr, false, nullptr, nullptr);
  int ids = 0;
  for (const previewSnapCandidate& c : scene.snapCandidates)
    if (c.point.distanceTo(P(50, 50)) < 1e-9) ids |= int(c.entityId);
  EXPECT_EQ(countAt(50, 50, kSnapEnd), 2);
  EXPECT_EQ(ids, 1 | 2);  // once with each line's id
  // The nearest first, the cursor last whatever its distance.
  EXPECT_NEAR(scene.snapCandidates.front().distance, 1, 1e-9);
  EXPECT_EQ(scene.snapCandidates.back().kind, 0);
  for (std::size_t i = 1; i + 1 < scene.snapCandidates.size(); ++i)
    EXPECT_LE(scene.snapCandidates[i - 1].distance, scene.snapCandidates[i].distance);

  scene.snapQuery(kSnapEnd, pickAt(31, 20), nullptr, false, nullptr, nullptr);
  EXPECT_EQ(countAt(30, 20, kSnapEnd), 1);  // offered twice by one entity, listed once

  scene.snapQuery(kSnapNode, pickAt(99, 55, 8), nullptr, false, nullptr, nullptr);
  EXPECT_EQ(countAt(100, 50, kSnapNode), 1);
  EXPECT_EQ(countAt(100.0001, 60, kSnapNode), 0);  // inside the pick box, outside the window
}

TEST_F(SnapScene, CyclingKindsReferencesAndExclusions) {
  GcGeCircArc2d circle(P(50, 50), 10);
  scene.addCurve(&circle, -1, 0, 1, nullptr, nullptr, 1, false, true);
  scene.snapQuery(kSnapMid | kSnapQuadrant, pickAt(60, 50), nullptr, false, nullptr, nullptr);
  ASSERT_EQ(scene.snapCandidates.size(), 5u);  // four quadrants and the cursor, no middle
  for (std::size_t i = 0; i + 1 < scene.snapCandidates.size(); ++i)
    EXPECT_EQ(scene.snapCandidates[i].kind, kSnapQuadrant);
  // n + 1 calls after n candidates: the first again.
  GcGePoint2d first, p;
  ASSERT_TRUE(scene.nextSnapCandidate(first));
  EXPECT_NEAR(first.x, 60, 1e-9);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(scene.nextSnapCandidate(p));
  ASSERT_TRUE(scene.nextSnapCandidate(p));
  EXPECT_TRUE(p.isEqualTo(first));
  EXPECT_EQ(scene.snapIndex, 0);

  // A perpendicular needs a reference point.
  previewScene& s = scene;
  s.clearEntities();
  line(0, 40, 100, 40, 1);
  s.snapQuery(kSnapPerpendicular, pickAt(30, 41), nullptr, false, nullptr, nullptr);
  EXPECT_EQ(s.snapCandidates.size(), 1u);  // the cursor only
  GcGePoint2d from(30, 90);
  s.snapQuery(kSnapPerpendicular, pickAt(30, 41), nullptr, false, nullptr, &from);
  EXPECT_EQ(countAt(30, 40, kSnapPerpendicular), 1);
  EXPECT_TRUE(s.rubberBand);
  EXPECT_TRUE(s.rubberBandBase.isEqualTo(from));

  // Excluded points are never offered.
  GcGePoint2dArray excluded;
  excluded.append(P(0, 40));
  s.snapQuery(kSnapEnd, pickAt(5, 40), nullptr, false, &excluded, nullptr);
  EXPECT_EQ(countAt(0, 40, kSnapEnd), 0);
  EXPECT_EQ(countAt(100, 40, kSnapEnd), 1);
}

TEST_F(SnapScene, FiltersAndIntersections) {
  line(10, 10, 30, 30, 1);
  line(10, 30, 30, 10, 2);
  line(5, 5, 15, 5, 3, true);  // overlay
  std::vector<previewEntityId> ids{2};
  scene.snapQuery(kSnapEnd | kSnapIntersection, pickAt(20, 21), &ids, false, nullptr, nullptr);
  EXPECT_EQ(countAt(30, 30, kSnapEnd), 1);  // line 1 takes part
  EXPECT_EQ(countAt(10, 30, kSnapEnd), 0);  // line 2 is skipped
  EXPECT_EQ(scene.snapCandidates.back().kind, kSnapEnd);  // a filter: no cursor
  scene.snapQuery(kSnapEnd | kSnapIntersection, pickAt(20, 21), nullptr, false, nullptr, nullptr);
  EXPECT_EQ(countAt(20, 20, kSnapIntersection), 1);
  ids = {3};
  scene.snapQuery(kSnapEnd, pickAt(10, 6), &ids, true, nullptr, nullptr);
  for (const previewSnapCandidate& c : scene.snapCandidates) EXPECT_EQ(c.entityId, 3);  // the overlay's
  EXPECT_EQ(scene.snapCandidates.size(), 2u);
  ids.clear();  // only listed, none listed: nothing at all
  scene.snapQuery(0x3FF, pickAt(20, 20), &ids, true, nullptr, nullptr);
  EXPECT_TRUE(scene.snapCandidates.empty());
}

// A painter whose snap points take a millisecond of the test clock.
class slowPainter : public GDI::entity {
 public:
  slowPainter(previewEntityId id, std::vector<previewEntityId>& asked) : entity(id), asked_(asked) {}
  bool paint(previewScene&) override { return false; }
  void extents(box2d& out, previewScene*) override { out = box2d(P(50, 50), P(50, 50)); }
  void snapPoints(previewScene&, const box2d&, GcGePoint2dArray& points, GcGeIntArray& kinds, int,
                  const GcGePoint2d*) override {
    asked_.push_back(id());
    vl::platform::advanceTestClock(1000);
    points.append(P(50, 50));
    kinds.append(kSnapNode);
  }
  GDI::buffer_paint* swapBuffer(GDI::buffer_paint* buffer) override { return buffer; }

 private:
  std::vector<previewEntityId>& asked_;
};

TEST_F(SnapScene, AQueryStopsAfterThirtyMillisecondsUnlessTheMaskIsNegative) {
  previewtest::TestClockScope clock;
  std::vector<previewEntityId> asked;
  for (int i = 0; i < 200; ++i) scene.addPainter(new slowPainter(i, asked), false);
  scene.snapQuery(kSnapNode, pickAt(50, 50), nullptr, false, nullptr, nullptr);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.size(), 33u);  // 33 ms had passed after the entity with index 32
  EXPECT_EQ(asked.back(), 32);
  EXPECT_EQ(scene.snapCandidates.size(), 34u);  // each one's point, and the cursor

  // Filtered-out entities do not count: with every other one skipped the
  // 33rd asked is the entity with index 64.
  asked.clear();
  std::vector<previewEntityId> odd;
  for (int i = 1; i < 200; i += 2) odd.push_back(i);
  scene.snapQuery(kSnapNode, pickAt(50, 50), &odd, false, nullptr, nullptr);
  EXPECT_EQ(asked.size(), 33u);
  EXPECT_EQ(asked.back(), 64);

  asked.clear();
  scene.snapQuery(-1, pickAt(50, 50), nullptr, false, nullptr, nullptr);
  EXPECT_EQ(asked.size(), 200u);
}

TEST_F(SnapScene, TheGlobalToleranceIsTheScenesOnlyDuringTheCall) {
  GcGeTol saved = GcGeContext::gTol;
  GcGeContext::gTol = GcGeTol(0.5, 0.25);
  line(0, 0, 10, 10, 1);
  scene.snapQuery(0x3FF, pickAt(5, 5), nullptr, false, nullptr, nullptr);
  EXPECT_EQ(GcGeContext::gTol.equalPoint(), 0.5);
  scene.snapQuery(0x3FF, box2d(), nullptr, false, nullptr, nullptr);  // the early exit
  EXPECT_EQ(GcGeContext::gTol.equalPoint(), 0.5);
  std::vector<previewEntityId> read;
  for (int code = 0; code <= 11; ++code) scene.select(code, pickAt(5, 5), &read, false);
  EXPECT_EQ(GcGeContext::gTol.equalPoint(), 0.5);
  EXPECT_EQ(GcGeContext::gTol.equalVector(), 0.25);
  GcGeContext::gTol = saved;
}

// Selection.

class SelectScene : public SnapScene {
 protected:
  std::vector<previewEntityId> read() {
    std::vector<previewEntityId> ids{99};
    scene.select(previewScene::kSelectRead, box2d(), &ids, false);
    return ids;
  }
  // The device rectangle of a world rectangle.
  box2d rect(double x0, double y0, double x1, double y1) const {
    return box2d(scene.worldToDevicePoint(P(x0, y0)), scene.worldToDevicePoint(P(x1, y1)));
  }
};

TEST_F(SelectScene, APickTakesTheFirstEntityHitOnce) {
  line(10, 50, 90, 50, 1, true);  // overlay, painted last
  line(10, 50, 90, 50, 2);
  line(10, 50, 90, 50, 3);
  line(50, 10, 50, 90, -1);  // never selected
  scene.dirtyFlags = 0;
  scene.select(previewScene::kSelectPick, pickAt(50, 50, 2), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{2}));  // the main layer's first
  EXPECT_EQ(scene.dirtyFlags, kDirtySelection);
  scene.dirtyFlags = 0;
  scene.select(previewScene::kSelectPick, pickAt(50, 50, 2), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{2}));  // changes nothing
  EXPECT_EQ(scene.dirtyFlags, 0u);
  scene.select(previewScene::kSelectUnpick, pickAt(30, 50, 2), nullptr, false);
  EXPECT_TRUE(read().empty());
  scene.select(previewScene::kSelectPick, pickAt(50, 80, 2), nullptr, false);  // only the line without id
  EXPECT_TRUE(read().empty());
  scene.select(previewScene::kSelectAll, box2d(), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{2, 3, 1}));
  std::vector<previewEntityId> none;
  scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  scene.select(previewScene::kSelectPick, pickAt(50, 50, 2), &none, true);
  scene.select(previewScene::kSelectCrossing, rect(0, 0, 100, 100), &none, true);
  EXPECT_TRUE(read().empty());  // only listed, none listed
  scene.select(previewScene::kSelectPick, box2d(), nullptr, false);
  EXPECT_TRUE(read().empty());  // no rectangle, nothing
}

TEST_F(SelectScene, WindowTakesWhatLiesInsideCrossingWhatItTouches) {
  line(20, 20, 40, 40, 1);  // wholly inside (20, 20)-(60, 60)
  line(50, 50, 80, 50, 2);  // crosses its edge
  line(70, 70, 90, 90, 3);  // outside
  GcGeCurve2dPtrArray area;
  area.append(previewtest::square(20, 40, 60, 60));  // its top edge on the rectangle's: inside
  GcGeIntArray taken;
  taken.append(1);
  scene.addSolid(area, taken, -1, 0, 4, false);
  scene.select(previewScene::kSelectWindow, rect(20, 20, 60, 60), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{1, 4}));
  scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  scene.select(previewScene::kSelectCrossing, rect(20, 20, 60, 60), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{1, 2, 4}));
  scene.select(previewScene::kSelectUnwindow, rect(19, 19, 41, 41), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{2, 4}));
  scene.select(previewScene::kSelectUncrossing, rect(75, 45, 85, 55), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{4}));
  std::vector<previewEntityId> skip{1};  // listed: skipped
  scene.select(previewScene::kSelectCrossing, rect(0, 0, 100, 100), &skip, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{4, 2, 3}));
}

TEST_F(SelectScene, IdListsAddRemoveAndReadInOrder) {
  line(10, 10, 20, 20, 1);
  std::vector<previewEntityId> ids{3, 1, -1, 2};
  scene.select(previewScene::kSelectAdd, box2d(), &ids, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{3, 1, 2}));  // selection order
  scene.dirtyFlags = 0;
  ids = {1, 2};
  scene.select(previewScene::kSelectAdd, box2d(), &ids, false);  // already selected
  EXPECT_EQ(scene.dirtyFlags, kDirtySelectionRestart);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{3, 1, 2}));
  ids = {1, 7};
  scene.select(previewScene::kSelectRemove, box2d(), &ids, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{3, 2}));
  scene.select(previewScene::kSelectAdd, box2d(), nullptr, false);  // no array: nothing
  scene.select(previewScene::kSelectRead, box2d(), nullptr, false);
  EXPECT_EQ(read(), (std::vector<previewEntityId>{3, 2}));
}

}  // namespace
