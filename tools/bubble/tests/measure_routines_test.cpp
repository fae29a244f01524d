// The measuring routines the bubble dialog runs, over a stand-in table
// answering the point prompts from a queue: a length, the area of picked
// points, the arc through three points (points asked again while they
// cannot make an arc), the block data of a picked reference and the box of
// list_area_length.
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include "bubble/measure.h"
#include "bubble_fixture.h"
#include "shared/rb/rb_chain.h"
#include "table/result_codes.h"

namespace {

using bubbletest::BubbleTest;

std::deque<GcGePoint2d> g_points;  // the answers; an empty queue cancels
int g_asked = 0;
std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
int g_units = 1000;

class MeasureRoutines : public BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    Export2D* t = host_.table();
    t->GetPoint = [](const double*, const char*, double* point) {
      ++g_asked;
      if (g_points.empty()) return RTCAN;
      point[0] = g_points.front().x, point[1] = g_points.front().y, point[2] = 0;
      g_points.pop_front();
      return RTNORM;
    };
    t->SelectEntities = [](const void*, int, int, double*) { return RTNORM; };
    t->alt_entnext = [](int first) -> resbuf_16* {
      if (first) g_next = 0;
      return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
    };
    t->GetDrawingUnits = [] { return g_units; };
    g_points.clear();
    g_asked = 0;
    g_units = 1000;
  }
  void TearDown() override {
    for (resbuf_16* list : g_buffer) rbFree(list);
    g_buffer.clear();
    BubbleTest::TearDown();
  }
  void points(std::initializer_list<GcGePoint2d> answers) {
    g_points.assign(answers);
    g_asked = 0;
  }
  const Export2D* table() const { return host_.table(); }

  vltest::standInHost host_;
};

TEST_F(MeasureRoutines, LengthAndAreaOfPickedPoints) {
  double value = -1;
  points({{0, 0}, {3000, 0}, {3000, 4000}});
  ASSERT_TRUE(measureLength(table(), value));
  EXPECT_DOUBLE_EQ(value, 7000);
  points({{0, 0}, {3000, 0}, {3000, 4000}});
  ASSERT_TRUE(measurePointsArea(table(), value));
  EXPECT_DOUBLE_EQ(value, 6e6);
  // Ended before the least input: false, the value as it was.
  value = -1;
  points({{0, 0}});
  EXPECT_FALSE(measureLength(table(), value));
  points({{0, 0}, {3000, 0}});
  EXPECT_FALSE(measurePointsArea(table(), value));
  EXPECT_EQ(value, -1);
}

TEST_F(MeasureRoutines, ArcThroughThreePoints) {
  double length = 0;
  // The second point equal to the first, then a third on the line of the
  // first two, and one equal to the second: each asked again.
  points({{0, 0}, {0, 0}, {1000, 1000}, {2000, 2000}, {1000, 1000}, {2000, 0}});
  ASSERT_TRUE(measureArcLength(table(), length));
  EXPECT_EQ(g_asked, 6);
  EXPECT_NEAR(length, std::numbers::pi * 1000, 1e-6);  // the upper half of the circle about (1000, 0)
  points({{0, 0}, {1000, 0}, {2000, 0}});
  EXPECT_FALSE(measureArcLength(table(), length));
  EXPECT_EQ(g_asked, 4);
}

TEST_F(MeasureRoutines, BlockDataOfAPickedReference) {
  CStringArray names, values;
  g_buffer = {rbList(nullptr, 0, "LINE", 10, rbPoint2d({0, 0}), 11, rbPoint2d({1, 0}), kRbEnd)};
  EXPECT_FALSE(readBlockData(table(), names, values));
  EXPECT_EQ(vl::testing::FrameworkTest::lastDialog().id, 0u);

  for (resbuf_16* list : g_buffer) rbFree(list);
  g_buffer = {rbList(nullptr, 0, "INSERT", 2, "OKNO", 10, rbPoint2d({0, 0}), kRbEnd),
              rbList(nullptr, 0, "ATTRIB", 1, "O1", 2, "TYP", kRbEnd),
              rbList(nullptr, 0, "ATTRIB", 1, "900", 2, "SIRKA", kRbEnd)};
  answer(u"356: cancel");
  EXPECT_TRUE(readBlockData(table(), names, values));
  EXPECT_EQ(lastDialog().id, 356u);
  EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(MeasureRoutines, AreaAndLengthBoxWithoutUnits) {
  g_units = 0;
  answer(u"372: expect 1031 text \"6.000\"; expect 1033 text \"6.000\"; expect 1035 text \"7.000\"; "
         u"expect 1037 text \"7.000\"; ok");
  EXPECT_EQ(list_area_length(6, 7), 0);
  EXPECT_EQ(lastDialog().id, 372u);
  EXPECT_EQ(lastDialog().result, IDOK);
}

TEST(CNumbers, ShortestFormOfSixteenDigits) {
  EXPECT_EQ(formatCNumber(1234.5).str(), "1234.5");
  EXPECT_EQ(formatCNumber(-0.1).str(), "-0.1");
  EXPECT_EQ(formatCNumber(1e20).str(), "1e+20");
}

}  // namespace
