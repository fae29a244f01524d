// The opening a picked line carries: a door by its flags and height, a
// gate whose height comes from the height dimension, a passage, a window
// widened by its reveals and named by its library element, lines without
// opening data and lists that are no line.
#include <string>

#include "bubble/bubble_input.h"
#include "bubble_fixture.h"
#include "shared/rb/rb_chain.h"

namespace {

using bubbletest::BubbleTest;
using bubbletest::cp1250;

int g_units = 1000;

const double* pt(double x, double y) { return rbPoint2d(GcGePoint2d(x, y)); }

class OpeningLine : public BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    host_.table()->GetDrawingUnits = [] { return g_units; };
    g_units = 1000;
  }
  // A line from (0,0) to (1000,0) followed by the XData.
  int read(resbuf_16* xdata) {
    resbuf_16* line = rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 0), 11, pt(1000, 0), -3, kRbSplice, xdata, kRbEnd);
    int result = readOpeningLine(line, bubble_, a_, b_);
    rbFree(line);
    return result;
  }
  std::string name() const { return bubble_.openingName.str(); }

  vltest::standInHost host_;
  bubbleDrawData bubble_;
  GcGePoint2d a_, b_;
};

TEST_F(OpeningLine, DoorsByTheirFlags) {
  struct Case {
    int flags;
    const char* side;
    const char* name;  // UTF-8
  } const cases[] = {
      {5, "P", "Dveře dvoukřídlé pravé"},  // type 2, right
      {4, "L", "Dveře dvoukřídlé levé"},
      {0, "L", "Dveře jednokřídlé levé"},
      {21, "P", "Dveře dvoukřídlé nestejné pravé"},  // type 10
      {22, "", "Průchod"},                   // type 11: no side
      {24, "L", "Dveře rolovací levé"},      // type 12
      {34, "L", "Otvor levé"},               // type 17: any opening
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    bubble_.reset();
    ASSERT_EQ(read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, c.flags, 1040, 900.0, 1040, 2100.0, kRbEnd)), 1);
    EXPECT_EQ(bubble_.kind, kBubbleKindDoor);
    EXPECT_EQ(bubble_.openingSide.str(), c.side);
    EXPECT_EQ(name(), cp1250(c.name));
    EXPECT_EQ(bubble_.openingSize.str(), "900 x 2100");
  }
  EXPECT_EQ(a_, GcGePoint2d(0, 0));
  EXPECT_EQ(b_, GcGePoint2d(1000, 0));
  // In a drawing in metres the width is given in metres.
  g_units = 1;
  bubble_.reset();
  read(rbList(nullptr, 1001, "vl_lt_desc", 1070, 5, 1040, 0.9, 1040, 2100.0, kRbEnd));
  EXPECT_EQ(bubble_.openingSize.str(), "900 x 2100");
}

TEST_F(OpeningLine, GateTakesTheHeightOfItsDimension) {
  ASSERT_EQ(read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 33, 1040, 3000.0, 1040, 2100.0, 1001, "VL_LT_HDIM",
                        1070, 1, 1040, 10.0, 1000, "x", 1040, 2500.0, kRbEnd)),
            1);
  EXPECT_EQ(name(), "Vrata");
  EXPECT_EQ(bubble_.openingSize.str(), "3000 x 2500");
}

TEST_F(OpeningLine, WindowsAndTheirLibraryElement) {
  // Width along the line plus both reveals; named by its flags.
  ASSERT_EQ(read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 1, 1040, 1500.0, 1041, 0.0, 1040, 50.0, kRbEnd)), 1);
  EXPECT_EQ(bubble_.kind, kBubbleKindWindow);
  EXPECT_EQ(name(), cp1250("Okno dvoukřídlé"));
  EXPECT_EQ(bubble_.openingSize.str(), "1100 x 1500");
  EXPECT_TRUE(bubble_.openingLibrary.IsEmpty());

  // A library element without VL_LT_ELEM: library and element, the kind's name.
  bubble_.reset();
  read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 0, 1040, 1200.0, 1041, 0.0, 1042, 1.0, 1000, "Okna", 1000, "O1",
              1000, "Skupina", kRbEnd));
  EXPECT_EQ(name(), "Okno");
  EXPECT_EQ(bubble_.openingSize.str(), "1000 x 1200");
  EXPECT_EQ(bubble_.openingLibrary.str(), "Okna");
  EXPECT_EQ(bubble_.openingElement.str(), "O1");
  EXPECT_TRUE(bubble_.openingGroup.IsEmpty());

  // With VL_LT_ELEM: the group too, and the name of library and element.
  bubble_.reset();
  read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 0, 1040, 1200.0, 1041, 0.0, 1042, 1.0, 1000, "Okna", 1000, "O1",
              1000, "Skupina", 1001, "VL_LT_ELEM", 1000, "e", kRbEnd));
  EXPECT_EQ(name(), "Okna - O1");
  EXPECT_EQ(bubble_.openingGroup.str(), "Skupina");

  // An empty element name sets nothing; the next input forgets the names.
  bubble_.reset();
  EXPECT_TRUE(bubble_.openingLibrary.IsEmpty() && bubble_.openingGroup.IsEmpty() && bubble_.openingElement.IsEmpty());
  read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 9, 1040, 1200.0, 1041, 0.0, 1042, 1.0, 1000, "Okna", 1000, "",
              kRbEnd));
  EXPECT_TRUE(bubble_.openingLibrary.IsEmpty());
  EXPECT_EQ(name(), "Otvor");
}

TEST_F(OpeningLine, LinesWithoutOpeningDataAndOtherEntities) {
  EXPECT_EQ(read(nullptr), 0);
  EXPECT_EQ(read(rbList(nullptr, 1001, "VL_LT_ELEM", 1000, "x", kRbEnd)), 0);
  EXPECT_EQ(read(rbList(nullptr, 1001, "VL_LT_DESC", 1040, 1.0, kRbEnd)), 0);
  // Flags alone, or flags and a value of an unknown form: an opening without data.
  EXPECT_EQ(read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 5, kRbEnd)), 1);
  EXPECT_EQ(read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 5, 1040, 900.0, 1000, "?", kRbEnd)), 1);
  EXPECT_TRUE(bubble_.openingName.IsEmpty() && bubble_.openingSize.IsEmpty());
  // No drawing units: no size ("inf" never shows).
  g_units = 0;
  EXPECT_EQ(read(rbList(nullptr, 1001, "VL_LT_DESC", 1070, 5, 1040, 900.0, 1040, 2100.0, kRbEnd)), 1);
  EXPECT_TRUE(bubble_.openingSize.IsEmpty());
  EXPECT_FALSE(bubble_.openingName.IsEmpty());

  std::size_t boxes = vl::platform::headlessUi().boxes().size();
  resbuf_16* circle = rbList(nullptr, 0, "CIRCLE", 10, pt(0, 0), 40, 5.0, kRbEnd);
  EXPECT_EQ(readOpeningLine(circle, bubble_, a_, b_), -1);
  rbFree(circle);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), boxes + 1);
  EXPECT_EQ(vl::text::toUtf8(vl::platform::headlessUi().boxes().back().caption), "Bubliny");
}

}  // namespace
