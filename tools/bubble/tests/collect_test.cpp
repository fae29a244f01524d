// writeBubble's collect mode (the bubble at unit size as entity lists, for
// pictures) and the pieces of the drawing format that have rules of their
// own: the frame angle of the block name and the lines of a data value.
#include <cmath>
#include <string>
#include <vector>

#include "bubble/bubble_draw.h"
#include "bubble/bubble_format.h"
#include "bubble_fixture.h"
#include "gcge/GcGeCircArc2d.h"
#include "shared/rb/rb_chain.h"

namespace {

using bubbletest::BubbleTest;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A number to 4 decimals, trailing zeros removed.
std::string num(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.4f", std::fabs(value) < 5e-5 ? 0.0 : value);
  std::string text = out;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// One line per entity list: type, layer, colour, then the values asked for.
std::string describe(const resbuf_16* list) {
  auto text = [&](int code) {
    const resbuf_16* rb = rbFind(list, code);
    return std::string(rb && rb->resval.rstring ? rb->resval.rstring : "-");
  };
  auto real = [&](int code) {
    const resbuf_16* rb = rbFind(list, code);
    return rb ? num(rb->resval.rreal) : std::string("-");
  };
  auto point = [&](int code) {
    const resbuf_16* rb = rbFind(list, code);
    return rb ? std::string("(").append(num(rb->resval.rpoint[0])) + "," + num(rb->resval.rpoint[1]) + ")" : std::string("-");
  };
  auto integer = [&](int code) {
    const resbuf_16* rb = rbFind(list, code);
    return rb ? std::to_string(rb->resval.rint) : std::string("-");
  };
  std::string type = text(0);
  std::string out = type + " " + text(8) + " " + integer(62);
  if (type == "CIRCLE") out += ' ' + point(10) + " " + real(40);
  if (type == "LINE") out += ' ' + point(10) + " " + point(11);
  if (type == "TEXT")
    out += ' ' + text(1) + " " + point(10) + " " + point(11) + " h=" + real(40) + " rot=" + real(50) +
           " wf=" + real(41) + " " + text(7) + " " + integer(72) + "/" + integer(73);
  return out;
}

class BubbleCollect : public BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    Export2D* t = host_.table();
    t->GetDrawingUnits = [] { return 1000; };
    t->GetDrawingScale = [] { return 100.0; };
    parameters_.sizeBy = 1;
    parameters_.size = 10;  // r = 5
    parameters_.textHeight = 2.5;
    parameters_.diffFactor = 0.5;
    parameters_.widthFactor = 0.8;
    parameters_.textLayer = "TEXTY";
    parameters_.angle = 30;  // not in pictures
    content_.mask = "&N/&S";
    content_.desc = "12/L";
    content_.enableData = true;
    content_.names.Add("T1");
    content_.values.Add("a");
  }
  void TearDown() override {
    for (GcGeCurve2d* curve : curves_) delete curve;
    BubbleTest::TearDown();
  }

  std::vector<std::string> collect(int expectedResult = 0) {
    GcGePoint2d centre(700, 800);
    EXPECT_EQ(writeBubble(kBubbleKindAtPoint, centre, 0.0, parameters_, content_, curves_, xdata_, "ID/1", "0",
                          &lists_, &radius_, host_.table()),
              expectedResult);
    EXPECT_EQ(centre, GcGePoint2d::kOrigin);
    std::vector<std::string> out;
    for (const T_rb_container& list : lists_) out.push_back(describe(list.head()));
    return out;
  }

  vltest::standInHost host_;
  bubbleTemplate parameters_;
  bubbleMaskData content_;
  GcGeCurve2dPtrArray curves_;
  T_rb_container xdata_;
  GcArray<T_rb_container> lists_;
  double radius_ = -1;
};

// Unit size round the origin, no rotation, no anchor; TEXT in place of the
// attributes, 2.5 / 5 high, d = 0.5 x 2.5 / 5; no data texts, no SEQEND,
// nothing sent to the builder; the radius in drawing units comes out.
TEST_F(BubbleCollect, UnitSizeListsWithTexts) {
  parameters_.point = 3;
  int sent = 0;
  static int* counter = nullptr;
  counter = &sent;
  host_.table()->alt_entmake_bin = [](const resbuf_16*, int) { return ++*counter, 5100; };
  host_.table()->alt_blkmake_bin = [](int, void*, int, double, double, double) { return ++*counter, 5100; };

  std::vector<std::string> lists = collect();
  std::vector<std::string> expected = {
      "CIRCLE 0 0 (0,0) 1",
      "LINE 0 0 (1,0) (-1,0)",
      "TEXT TEXTY 256 12 (0,0.25) (0,0.25) h=0.5 rot=0 wf=0.8 Standard 1/0",
      "TEXT TEXTY 256 L (0,-0.25) (0,-0.25) h=0.5 rot=0 wf=0.8 Standard 1/3",
  };
  EXPECT_EQ(lists, expected);
  EXPECT_DOUBLE_EQ(radius_, 500.0);
  EXPECT_EQ(sent, 0);
  ASSERT_EQ(curves_.length(), 1);
  auto* frame = static_cast<GcGeCircArc2d*>(curves_[0]);
  EXPECT_EQ(frame->center(), GcGePoint2d::kOrigin);
  EXPECT_DOUBLE_EQ(frame->radius(), 1.0);
  // The XData of the bubble, with the id handed over.
  std::vector<std::string> items;
  for (const resbuf_16* rb = xdata_.head(); rb; rb = rb->rbnext)
    items.push_back(std::to_string(rb->restype) + ":" +
                    (rb->restype == 1070 ? std::to_string(rb->resval.rint) : std::string(rb->resval.rstring)));
  std::vector<std::string> expectedItems = {"1001:VL_SCALED_BUBBLE", "1000:ID/1", "1001:VL_BUBBLE_VLTOOLS",
                                            "1070:3", "1070:0", "1000:&N/&S", "1000:12/L", "1070:0", "1070:0",
                                            "1000:", "1000:"};
  EXPECT_EQ(items, expectedItems);
}

// A polygon frame at unit size, its first vertex in the frame direction.
TEST_F(BubbleCollect, PolygonFrameAndOneText) {
  parameters_.sideHas = true;
  parameters_.sideNum = 4;
  parameters_.bubbleAngle = 90;
  content_.desc = "12";
  std::vector<std::string> expected = {
      "LINE 0 0 (0,1) (-1,0)", "LINE 0 0 (-1,0) (0,-1)", "LINE 0 0 (0,-1) (1,0)", "LINE 0 0 (1,0) (0,1)",
      "TEXT TEXTY 256 12 (0,0) (0,0) h=0.5 rot=0 wf=0.8 Standard 1/2"};
  EXPECT_EQ(collect(), expected);
  EXPECT_EQ(curves_.length(), 4);
}

// Without a radius nothing is collected and the report is raised.
TEST_F(BubbleCollect, NoSizeBuildsNothing) {
  parameters_.size = 0;
  EXPECT_TRUE(collect(-1).empty());
  EXPECT_EQ(curves_.length(), 0);
  EXPECT_TRUE(xdata_.empty());
  EXPECT_EQ(reports(), 1);
}

TEST(BubbleFormat, BlockAngleInWholeDegrees) {
  struct {
    double degrees;
    unsigned expected;
  } cases[] = {{30, 30}, {29.5, 30}, {29.49, 29}, {359.4, 359}, {359.5, 360}, {359.6, 360},
               {360, 0},  {-30, 330}, {390, 30},   {-0.2, 360}, {720.2, 0}};
  for (const auto& c : cases) EXPECT_EQ(bubbleBlockAngle(c.degrees * kDegree), c.expected) << c.degrees;
}

TEST(BubbleFormat, DataValueLines) {
  struct {
    const char* value;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"\r\n\r\nb", {"", "", "b"}},
  };
  for (const auto& c : cases) {
    CStringArray lines;
    bubbleDataLines(c.value, lines);
    std::vector<std::string> got;
    for (const CString& line : lines) got.push_back(line.str());
    EXPECT_EQ(got, c.lines) << "[" << c.value << "]";
  }
}

TEST(BubbleFormat, IdOfAnEntityList) {
  resbuf_16* list = rbList(nullptr, 0, "LINE", 1001, "ACAD", 1000, "DSTYLE", 1001, "vl_scaled_bubble", 1070, 4,
                           1000, "5F/2", kRbEnd);
  EXPECT_STREQ(bubbleIdOf(list), "5F/2");
  rbFree(list);
  list = rbList(nullptr, 0, "LINE", 1001, "VL_SCALED_BUBBLE", 1001, "VL_BUBBLE_VLTOOLS", 1000, "x", kRbEnd);
  EXPECT_EQ(bubbleIdOf(list), nullptr) << "the id belongs to its application";
  rbFree(list);
  resetBubbleIds();
  CString first = newBubbleId(), second = newBubbleId();
  EXPECT_EQ(first.Mid(first.Find('/')).str(), "/0");
  EXPECT_EQ(second.Mid(second.Find('/')).str(), "/1");
  resetBubbleIds();
}

}  // namespace
