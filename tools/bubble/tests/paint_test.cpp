// Entity lists painted into a preview scene: what is painted, line types
// fetched once and scaled to the drawing, multi-line texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubble/bubble_data.h"
#include "bubble/bubble_paint.h"
#include "bubble_fixture.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/preview/line_pattern.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_scene.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/stand_in_host.h"

namespace {

int g_patternCalls = 0;
double g_dashes[] = {0.5, -0.25};

const double* pt(double x, double y) { return rbPoint2d(GcGePoint2d(x, y)); }

class PaintEntities : public bubbletest::BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    g_patternCalls = 0;
    host_.table()->GetStdLinetypePattern = [](const char* name, double** pattern, unsigned* count) {
      ++g_patternCalls;
      if (std::string(name) != "DASHED") return false;
      *pattern = g_dashes;
      *count = 2;
      return true;
    };
    store_.ltScale = 2.0;
    store_.celtScale = 3.0;
    store_.units = 1000.0;
  }
  void TearDown() override {
    lists_.removeAll();
    BubbleTest::TearDown();
  }
  void add(resbuf_16* chain) {
    T_rb_container list;
    list.attach(chain);
    lists_.append(list);
  }
  std::vector<int> kinds() const {
    std::vector<int> out;
    for (GDI::entity* entity : scene_.entities()) out.push_back(entity->kind());
    return out;
  }

  vltest::standInHost host_;
  bubbleData store_;
  previewScene scene_;
  GcArray<T_rb_container> lists_;
};

TEST_F(PaintEntities, ADashedLinetypeIsFetchedOnceAndScaledToTheDrawing) {
  add(rbList(nullptr, 0, "LINE", 8, "0", 6, "DASHED", 10, pt(0, 0), 11, pt(10, 0), kRbEnd));
  add(rbList(nullptr, 0, "LINE", 8, "0", 6, "DASHED", 10, pt(0, 5), 11, pt(10, 5), kRbEnd));
  add(rbList(nullptr, 0, "LINE", 8, "0", 6, "BYLAYER", 10, pt(0, 9), 11, pt(10, 9), kRbEnd));
  add(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 9), 11, pt(10, 9), kRbEnd));
  paintBubbleEntities(scene_, nullptr, lists_, true, &store_, RGB(0, 0, 0));
  EXPECT_EQ(g_patternCalls, 1);  // BYLAYER and a line without a type ask nothing
  ASSERT_EQ(kinds(), (std::vector<int>{1, 1, 1, 1}));
  int index = scene_.linetypeTable()->find("DASHED");
  ASSERT_GE(index, 0);
  const linePattern* pattern = scene_.linetypeTable()->at(index);
  ASSERT_EQ(pattern->pieceCount(), 2);
  EXPECT_DOUBLE_EQ(pattern->pieceLength(0), 0.5 * 2.0 * 3.0 / 1000.0);
  EXPECT_DOUBLE_EQ(pattern->pieceLength(1), 0.25 * 2.0 * 3.0 / 1000.0);
  EXPECT_FALSE(pattern->isPenDown(1));
  auto lineType = [&](std::size_t i) { return static_cast<const GDI::curve*>(scene_.entities()[i])->lineTypeIndex(); };
  EXPECT_EQ(lineType(0), index);
  EXPECT_EQ(lineType(1), index);
  EXPECT_NE(lineType(2), index);

  // Without resolving (or without a store) nothing is asked.
  g_patternCalls = 0;
  previewScene other;
  paintBubbleEntities(other, nullptr, lists_, true, nullptr, RGB(0, 0, 0));
  paintBubbleEntities(other, nullptr, lists_, false, &store_, RGB(0, 0, 0));
  EXPECT_EQ(g_patternCalls, 0);
  EXPECT_LT(other.linetypeTable()->find("DASHED"), 0);
}

TEST_F(PaintEntities, OnlyCurvesTextsAndMultilineTextsArePainted) {
  double solidCorner[3] = {0, 0, 0};
  resbuf_16* single = rbList(nullptr, 0, "HATCH", 8, "0", 10, pt(0, 0), 0, "SOLID", 8, "0", 10, solidCorner, 11,
                             pt(1, 0), 12, pt(0, 1), 13, pt(1, 1), 0, "INSERT", 8, "0", 2, "B", 10, pt(0, 0), 0,
                             "CIRCLE", 8, "0", 10, pt(5, 5), 40, 2.0, 0, "TEXT", 8, "0", 10, pt(1, 1), 40, 2.5, 1,
                             "AB", 0, "MTEXT", 8, "0", 10, pt(3, 3), 1, "Jedna\\Pdva", kRbEnd);
  paintBubbleEntities(scene_, single, lists_, false, nullptr, RGB(255, 255, 255));
  rbFree(single);
  std::vector<int> painted = kinds();
  ASSERT_GE(painted.size(), 3u);
  EXPECT_EQ(painted[0], 1);  // the circle; hatch, solid and insert left out
  std::vector<std::pair<std::string, double>> texts;
  for (std::size_t i = 1; i < painted.size(); ++i) {
    auto* text = dynamic_cast<const GDI::atext*>(scene_.entities()[i]);
    ASSERT_NE(text, nullptr);
    texts.emplace_back(text->text(), text->height());
  }
  // An MTEXT without group 40 paints at height 100, a line per paragraph.
  EXPECT_EQ(texts, (std::vector<std::pair<std::string, double>>{{"AB", 2.5}, {"Jedna", 100.0}, {"dva", 100.0}}));
}

TEST_F(PaintEntities, MultilineTextChunksJoinInTheirOrder) {
  // The chunks (3) come before the last part (1) in the drawing's data.
  add(rbList(nullptr, 0, "MTEXT", 8, "0", 10, pt(0, 0), 40, 2.0, 3, "Dlouh", 3, "y te", 1, "xt", kRbEnd));
  paintBubbleEntities(scene_, nullptr, lists_, false, nullptr, 0);
  ASSERT_EQ(scene_.entities().size(), 1u);
  EXPECT_EQ(static_cast<const GDI::atext*>(scene_.entities()[0])->text(), "Dlouhy text");
}

TEST_F(PaintEntities, NothingToPaintLeavesTheSceneAsItWas) {
  scene_.addCurve(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 1)), 1, COLORREF(-1), 1, nullptr, nullptr, 7,
                  false, false);
  paintBubbleEntities(scene_, nullptr, lists_, true, &store_, 0);
  ASSERT_EQ(scene_.entities().size(), 1u);
  EXPECT_EQ(scene_.entities()[0]->id(), 7);
  // Something to paint clears what was there first.
  add(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 0), 11, pt(1, 0), kRbEnd));
  paintBubbleEntities(scene_, nullptr, lists_, true, &store_, 0);
  ASSERT_EQ(scene_.entities().size(), 1u);
  EXPECT_EQ(scene_.entities()[0]->id(), -1);
}

}  // namespace
