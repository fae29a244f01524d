// The ceiling preview rebuilt by flags, told by what the scene holds under
// each selection id: reference block inserts, dashed offset loops, outline
// edges (fixed or selectable by the edge), frame marks, item curves and the
// axis arrows.
#include <gtest/gtest.h>

#include <map>

#include "layout_fixture.h"
#include "shared/preview/caches.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_scene.h"

namespace {

using namespace ceilingtest;

// What the main layer holds.
struct census {
  std::map<std::intptr_t, int> inserts;  // by selection id
  int dashed = 0;                         // offset loops (-2, with a line type)
  int fixedEdges = 0;                     // -2 without a line type
  int selectableEdges = 0;                // the id is one of the outline's edges
  int frameMarks = 0;                     // -4
  int itemCurves = 0;                     // the id is a position
  int unselectableItems = 0;              // -1
  std::map<COLORREF, int> edgeColours;
};

bool dashedPattern(const char* name, double** pattern, unsigned* count) {
  static double dashes[] = {5, -2.5};
  if (std::string(name) != "DASHED")
    return false;
  *pattern = dashes;
  *count = 2;
  return true;
}

class PreviewRefresh : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host_.table()->GetStdLinetypePattern = dashedPattern;
    data_ = std::make_unique<ceilingData>(false, true);
    ASSERT_EQ(data_->setBoundary(rectangle(0, 0, 4000, 3000)), 0);
    data_->boundaries[0]->tags[1] = 1;
    data_->boundaries[0]->offsets[0] = 100;
    ASSERT_TRUE(data_->boundaries[0]->rebuild(*data_));
    ASSERT_TRUE(data_->rebuildWorkingRegion());
  }
  void TearDown() override {
    data_.reset();
    ModelTest::TearDown();
  }
  void layBeams() {
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d point;
    GcGeVector2d direction;
    data_->rowInsertPoint(nullptr, predecessor, point, direction);
    auto* row = new ceilingPosItem;
    ASSERT_EQ(row->layBeamRow(*data_, predecessor, point, direction, &library_.precastGroup, false), 0);
    ASSERT_EQ(data_->insertRow(row, nullptr, false), 0);
  }
  bool isEdge(std::intptr_t id) const {
    for (const auto& record : data_->boundaries)
      if (record->edgeIndex(reinterpret_cast<const GcGeCurve2d*>(id)) >= 0)
        return true;
    return false;
  }
  census count(previewScene& scene) const {
    census out;
    for (GDI::entity* entity : scene.entities()) {
      const std::intptr_t id = entity->id();
      if (dynamic_cast<GDI::entity_insert*>(entity)) {
        ++out.inserts[id];
        continue;
      }
      auto* curve = dynamic_cast<GDI::curve*>(entity);
      if (!curve)
        continue;
      if (id == ceilingPreviewId::kFrameMark)
        ++out.frameMarks;
      else if (id == ceilingPreviewId::kUnselectable)
        ++out.unselectableItems;
      else if (id == ceilingPreviewId::kFixed && curve->lineTypeIndex() >= 0)
        ++out.dashed;
      else if (id == ceilingPreviewId::kFixed || isEdge(id)) {
        ++(id == ceilingPreviewId::kFixed ? out.fixedEdges : out.selectableEdges);
        ++out.edgeColours[scene.penCache()->at(curve->penIndex())->color];
      } else if (id > 0)
        ++out.itemCurves;
    }
    return out;
  }

  layoutLibrary library_;
  std::unique_ptr<ceilingData> data_;
};

TEST_F(PreviewRefresh, FlagsDecideWhatIsPainted) {
  layBeams();
  struct Case {
    int flags;
    int dashed, fixedEdges, selectableEdges, frameMarks, items, unselectable;
    bool yArrow;
  };
  // The rectangle has four edges, one of them tagged; its offset loop is
  // one dashed curve; the row's beams give an axis each (no full preview).
  const Case cases[] = {
      {0x04, 0, 4, 0, 0, 0, 0, false},
      {0x0C, 1, 4, 0, 0, 0, 0, false},
      {0x14, 1, 0, 4, 0, 0, 0, false},
      {0x1C, 1, 0, 0, 0, 0, 0, false},
      {0x06, 0, 4, 0, 0, -1, 0, false},
      {0xE6, 0, 4, 0, 1, 0, -1, true},
      {0x86, 0, 4, 0, 0, -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    previewScene scene;
    ASSERT_TRUE(data_->refreshPreview(scene, c.flags));
    census seen = count(scene);
    EXPECT_EQ(seen.dashed, c.dashed);
    EXPECT_EQ(seen.fixedEdges, c.fixedEdges);
    EXPECT_EQ(seen.selectableEdges, c.selectableEdges);
    if (c.fixedEdges + c.selectableEdges > 0) {
      EXPECT_EQ(seen.edgeColours[0x80FF80], 1);
      EXPECT_EQ(seen.edgeColours[0xEE00EE], 3);
    }
    EXPECT_EQ(seen.frameMarks, c.frameMarks);
    // -1: some curves, whatever their number.
    if (c.items < 0)
      EXPECT_GT(seen.itemCurves, 0);
    else
      EXPECT_EQ(seen.itemCurves, 0);
    if (c.unselectable < 0)
      EXPECT_GT(seen.unselectableItems, 0);
    else
      EXPECT_EQ(seen.unselectableItems, 0);
    EXPECT_EQ(seen.inserts[ceilingPreviewId::kXArrow], 1);
    EXPECT_EQ(seen.inserts[ceilingPreviewId::kYArrow], c.yArrow ? 1 : 0);
    EXPECT_FALSE(data_->paintUnselectable);
  }
}

TEST_F(PreviewRefresh, TheArrowsPointAlongTheAxisAndToTheRowSide) {
  data_->origin = GcGePoint2d(100, 200);
  data_->xAxis = GcGeVector2d(0, 1);
  for (bool reversed : {false, true}) {
    data_->axisReversed = reversed;
    previewScene scene;
    data_->refreshPreview(scene, 0x84);
    int arrows = 0;
    for (GDI::entity* entity : scene.entities()) {
      auto* insert = dynamic_cast<GDI::entity_insert*>(entity);
      if (!insert || (entity->id() != ceilingPreviewId::kXArrow && entity->id() != ceilingPreviewId::kYArrow))
        continue;
      ++arrows;
      EXPECT_EQ(insert->point().x, 100);
      EXPECT_EQ(insert->point().y, 200);
      EXPECT_EQ(insert->scale().sx, 1.5);
      if (entity->id() == ceilingPreviewId::kXArrow) {
        EXPECT_EQ(insert->blockId(), ceilingPreviewId::kXArrowBlock);
        EXPECT_NEAR(insert->direction().x, 0, 1e-12);
        EXPECT_NEAR(insert->direction().y, 1, 1e-12);
      } else {
        EXPECT_EQ(insert->blockId(), ceilingPreviewId::kYArrowBlock);
        // The Y axis of (0, 1) is (-1, 0), reversed (1, 0).
        EXPECT_NEAR(insert->direction().x, reversed ? 1 : -1, 1e-12);
        EXPECT_NEAR(insert->direction().y, 0, 1e-12);
      }
    }
    EXPECT_EQ(arrows, 2);
  }
  // The fixed blocks are defined: the arrows at their tails, the cross.
  previewScene scene;
  data_->refreshPreview(scene, 0x04);
  for (std::intptr_t id : {ceilingPreviewId::kXArrowBlock, ceilingPreviewId::kYArrowBlock,
                           ceilingPreviewId::kSpaceCross})
    EXPECT_NE(scene.findBlock(id), nullptr) << id;
}

TEST_F(PreviewRefresh, ZoomAloneAndRebuildWithoutBoundaries) {
  previewScene scene;
  const box2d viewport(GcGePoint2d(0, 0), GcGePoint2d(400, 300));
  scene.zoomWindow(nullptr, &viewport);
  ASSERT_TRUE(data_->refreshPreview(scene, 0x04));
  const int before = scene.entityCount();
  ASSERT_GT(before, 0);
  // 0x02 without 0x04 does nothing; 0x01 alone zooms to the extents and
  // keeps the contents.
  const box2d window = scene.requestedWindow;
  data_->refreshPreview(scene, 0x02);
  EXPECT_EQ(scene.entityCount(), before);
  EXPECT_EQ(scene.requestedWindow.minX(), window.minX());
  data_->refreshPreview(scene, 0x01);
  EXPECT_EQ(scene.entityCount(), before);
  // The rectangle, widened on each side by its diagonal (4000, 3000) x 0.05.
  EXPECT_NEAR(scene.requestedWindow.minX(), -200, 1e-6);
  EXPECT_NEAR(scene.requestedWindow.maxX(), 4200, 1e-6);
  EXPECT_NEAR(scene.requestedWindow.minY(), -150, 1e-6);
  EXPECT_NEAR(scene.requestedWindow.maxY(), 3150, 1e-6);

  // Without boundaries no arrow is added.
  data_->boundaries.clear();
  data_->rebuildWorkingRegion();
  previewScene empty;
  data_->refreshPreview(empty, 0xE7);
  census seen = count(empty);
  EXPECT_EQ(seen.inserts[ceilingPreviewId::kXArrow], 0);
  EXPECT_EQ(seen.inserts[ceilingPreviewId::kYArrow], 0);
}

TEST_F(PreviewRefresh, ReferenceBlocksTenCurvesEach) {
  for (auto [curves, blocks] : std::vector<std::pair<int, int>>{{0, 1}, {12, 2}, {230, 24}}) {
    SCOPED_TRACE(curves);
    data_->referenceCurveCount = curves;
    previewScene scene;
    data_->refreshPreview(scene, 0x04);
    census seen = count(scene);
    int found = 0;
    for (auto [id, n] : seen.inserts)
      if (id <= ceilingPreviewId::kFirstReferenceBlock) {
        EXPECT_EQ(n, 1);
        EXPECT_GE(id, ceilingPreviewId::kFirstReferenceBlock - (blocks - 1));
        ++found;
      }
    EXPECT_EQ(found, blocks);
  }
}

}  // namespace
