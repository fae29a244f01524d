// A library item's drawing fitted at a point: moved and scaled to the
// drawing units, stretched to a requested size (arcs to ellipses, polylines
// to lines, what cannot stretch left out), and dimension texts worked out
// again; the block and reference that insertion makes. Expected values
// are worked out by hand from the item below.
#include <cmath>
#include <string>
#include <vector>

#include "app/ucs_matrices.h"
#include "bubble/bubble_collect.h"
#include "bubble/item_drawing.h"
#include "bubble_fixture.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"

namespace {

using bubbletest::BubbleTest;

int g_units = 1000;
std::vector<std::string> g_made;  // what the builder slots were handed

const double* pt(double x, double y) { return rbPoint2d(GcGePoint2d(x, y)); }

std::string num(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.3f", std::fabs(value) < 5e-4 ? 0.0 : value);
  std::string text = out;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string describe(const resbuf_16* list) {
  std::string out = list && list->restype == 0 ? list->resval.rstring : "?";
  for (const resbuf_16* rb = list ? list->rbnext : nullptr; rb && rb->restype < 1000; rb = rb->rbnext) {
    int c = rb->restype;
    if (c == 10 || c == 11 || c == 13 || c == 14)
      out += " " + std::to_string(c) + "=" + num(rb->resval.rpoint[0]) + "," + num(rb->resval.rpoint[1]);
    else if (c == 40 || c == 50)
      out += " " + std::to_string(c) + "=" + num(rb->resval.rreal);
    else if (c == 1 || c == 2 || (c == 8 && std::string(rb->resval.rstring) != "0"))
      out += " " + std::to_string(c) + "=" + rb->resval.rstring;
  }
  if (rbFind(list, 1001)) out += " +xdata";
  return out;
}

class ItemDrawing : public BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    Export2D* table = host_.table();
    table->GetDrawingUnits = [] { return g_units; };
    table->GetVarString = [](const char*) -> const char* { return "STAVBA"; };
    table->alt_blkmake_bin = [](int part, void* arg, int flags, double x, double y, double) -> int {
      if (part == 0) g_made.push_back("block " + std::string(static_cast<char*>(arg)) + " " + std::to_string(flags) +
                                      " " + num(x) + "," + num(y));
      if (part == 1) g_made.push_back("  " + describe(static_cast<resbuf_16*>(arg)));
      if (part == 2) g_made.push_back("end");
      return 5100;
    };
    table->alt_entmake_bin = [](const resbuf_16* e, int) -> int {
      g_made.push_back(describe(e));
      return 5100;
    };
    g_units = 1000;
    g_made.clear();
    updateUcsMatrices(table);
  }

  // The item in metres: a 1.2 x 1.5 rectangle from (0.1, 0.2), a circle
  // of radius 0.2 at its middle, a text, and what stretching leaves out.
  void rectangleItem() {
    entProps props;
    GcGePoint2dArray corners;
    for (auto [x, y] : {std::pair{0.1, 0.2}, {1.3, 0.2}, {1.3, 1.7}, {0.1, 1.7}}) corners.append(GcGePoint2d(x, y));
    add(entBuilder2D::polyline(props, corners, true));
    add(entBuilder2D::arc(props, GcGeCircArc2d(GcGePoint2d(0.7, 0.95), 0.2)));
    add(rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(0.2, 0.3), 40, 0.05, 1, "okno", kRbEnd));
    add(entBuilder2D::point(props, GcGePoint2d(0.5, 0.5)));
    add(entBuilder2D::insert(props, "KOLO", GcGePoint2d(0.5, 0.5)));
  }
  // A dimension of the rectangle's bottom edge, its line 0.1 below it,
  // followed by the definition text of its block.
  void dimensionItem(const char* override = "") {
    add(rbList(nullptr, 0, "DIMENSION", 8, "KOTY", 62, 3, 100, "AcDbEntity", 100, "AcDbDimension", 2, "*D5", 10,
               pt(1.3, 0.1), 1, override, 70, 1, 100, "AcDbAlignedDimension", 13, pt(0.1, 0.2), 14, pt(1.3, 0.2),
               kRbEnd));
    add(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0.1, 0.1), 11, pt(1.3, 0.1), 1001, kDimensionDefinitionApp,
               kRbEnd));
    add(rbList(nullptr, 0, "MTEXT", 8, "0", 10, pt(0.7, 0.12), 40, 0.025, 1, "x", 1001, kDimensionDefinitionApp,
               kRbEnd));
  }
  void add(resbuf_16* chain) {
    T_rb_container holder;
    holder.attach(chain);
    lists_.append(holder);
  }
  std::vector<std::string> fit(double width, double height, double units = 1000, double textFactor = 1) {
    fitItemDrawing(GcGePoint2d(5000, 3000), lists_, width, height, units, textFactor);
    std::vector<std::string> out;
    for (int i = 0; i < lists_.length(); ++i) out.push_back(describe(lists_[i].head()));
    return out;
  }

  vltest::standInHost host_;
  GcArray<T_rb_container> lists_;
};

TEST_F(ItemDrawing, KeepsItsSizeWithTheLowerLeftCornerOnThePoint) {
  rectangleItem();
  std::vector<std::string> expected = {
      "LWPOLYLINE 10=5000,3000 10=6200,3000 10=6200,4500 10=5000,4500",
      "CIRCLE 10=5600,3750 40=200",
      "TEXT 10=5100,3100 40=50 1=okno 50=0",
      "POINT 10=5400,3300",
      "INSERT 2=KOLO 10=5400,3300 50=0",
  };
  std::vector<std::string> got = fit(0, 0);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].substr(0, expected[i].size()), expected[i]) << got[i];
  // The size it already has is no stretch: nothing is left out.
  lists_.setLogicalLength(0);
  rectangleItem();
  EXPECT_EQ(fit(1200 * 0.001, 1500 * 0.001).size(), 5u);
}

TEST_F(ItemDrawing, StretchedToARequestedSize) {
  rectangleItem();
  // fx = 900 / 1200, fy = 1200 / 1500 about (5000, 3000).
  std::vector<std::string> got = fit(0.9, 1.2);
  ASSERT_EQ(got.size(), 6u) << ::testing::PrintToString(got);
  EXPECT_EQ(got[0], "LINE 10=5000,3000 11=5900,3000");
  EXPECT_EQ(got[1], "LINE 10=5900,3000 11=5900,4200");
  EXPECT_EQ(got[2], "LINE 10=5900,4200 11=5000,4200");
  EXPECT_EQ(got[3], "LINE 10=5000,4200 11=5000,3000");
  // Radius 200 becomes 150 along X and 160 along Y: major axis Y.
  EXPECT_EQ(got[4].substr(0, 38), "ELLIPSE 10=5450,3600 11=0,160 40=0.938") << got[4];
  EXPECT_EQ(got[5], "TEXT 10=5075,3080 40=50 1=okno 50=0 11=5075,3080");
}

TEST_F(ItemDrawing, DimensionTextsShowTheMeasuredLength) {
  struct Case {
    const char* name;
    double width, height, units, textFactor;
    const char* override;
    const char* text;  // what the definition text becomes
  } const cases[] = {
      {"kept size", 0, 0, 1000, 1, "", "MTEXT 8=KOTY 10=5600,2920 40=25 1=1200 +xdata"},
      // The text keeps its distance from the stretched dimension line.
      {"stretched", 0.9, 1.2, 1000, 1, "", "MTEXT 8=KOTY 50=0 10=5450,2940 40=25 1=900 +xdata"},
      {"own text", 0, 0, 1000, 1, "A <> B", "MTEXT 8=KOTY 10=5600,2920 40=25 1=A <> B +xdata"},
      {"picture in metres", 0, 0, 1, 1000, "", "MTEXT 8=KOTY 10=5000.6,2999.92 40=0.025 1=1200 +xdata"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lists_.setLogicalLength(0);
    rectangleItem();
    dimensionItem(c.override);
    std::vector<std::string> got = fit(c.width, c.height, c.units, c.textFactor);
    // The dimension itself gives way to its definition.
    for (const std::string& line : got) EXPECT_EQ(line.find("DIMENSION"), std::string::npos) << line;
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), c.text);
  }
  // The colour of the dimension went to its text.
  EXPECT_EQ(rbFind(lists_.last().head(), 62)->resval.rint, 3);
}

TEST_F(ItemDrawing, AnAxisWithoutExtentIsNotStretched) {
  add(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 0), 11, pt(2, 0), kRbEnd));
  EXPECT_EQ(fit(1, 1), (std::vector<std::string>{"LINE 10=5000,3000 11=6000,3000"}));
  lists_.setLogicalLength(0);
  EXPECT_TRUE(fit(1, 1).empty());
}

TEST_F(ItemDrawing, InsertionMakesAnAnonymousBlockOnTheCurrentLayer) {
  rectangleItem();
  resbuf_16* chain = nullptr;
  for (int i = 0; i < lists_.length(); ++i) *rbTail(&chain) = rbCopy(lists_[i].head());
  lists_.setLogicalLength(0);
  insertItemDrawing(GcGePoint2d(5000, 3000), chain, 0.9, 1.2, 1000, nullptr, 1);
  rbFree(chain);
  ASSERT_EQ(g_made.size(), 9u) << ::testing::PrintToString(g_made);
  EXPECT_EQ(g_made[0].substr(0, 13), "block *UMSVL9");
  EXPECT_EQ(g_made[0].substr(g_made[0].size() - 12), " 1 5000,3000");
  EXPECT_EQ(g_made[1], "  LINE 10=5000,3000 11=5900,3000");
  EXPECT_EQ(g_made[7], "end");
  EXPECT_EQ(g_made[8].substr(0, 24), "INSERT 8=STAVBA 2=*UMSVL");
  EXPECT_NE(g_made[8].find("10=5000,3000 50=0"), std::string::npos) << g_made[8];
}

}  // namespace
