// The colour table of the drawing colour numbers and the scene's colour
// map: the channels the table gives, the contrast colour against the
// background, the map's modes.
#include "shared/preview/color_map.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

::testing::AssertionResult near(COLORREF got, int r, int g, int b) {
  int dr = std::abs(GetRValue(got) - r), dg = std::abs(GetGValue(got) - g), db = std::abs(GetBValue(got) - b);
  if (dr <= 1 && dg <= 1 && db <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(GetRValue(got)) << ", " << int(GetGValue(got)) << ", "
                                       << int(GetBValue(got)) << "), expected (" << r << ", " << g << ", " << b
                                       << ")";
}

TEST(PreviewColours, TheTableGivesTheDrawingColours) {
  struct Case {
    int index, r, g, b;
  } cases[] = {
      {1, 255, 0, 0},        {2, 255, 255, 0},     {3, 0, 255, 0},       {4, 0, 255, 255},     {5, 0, 0, 255},
      {6, 255, 0, 255},      {8, 106, 106, 106},   {9, 196, 196, 196},   {250, 55, 55, 55},    {251, 106, 106, 106},
      {252, 154, 154, 154},  {253, 196, 196, 196}, {254, 232, 232, 232}, {255, 255, 255, 255},
      // The hue wheel: the worked examples (halfway channels within 1).
      {10, 255, 0, 0},       {11, 255, 128, 128},  {13, 225, 113, 113},  {20, 255, 64, 0},     {21, 255, 159, 128},
      {22, 225, 56, 0},      {25, 180, 112, 90},   {18, 66, 0, 0},       {130, 0, 255, 255},     {249, 66, 33, 41},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(aciToRgb(c.index, 0), c.r, c.g, c.b)) << "index " << c.index;
}

TEST(PreviewColours, TheContrastColourFollowsTheBackground) {
  // Red + green + blue of 382 is light enough for black, 381 is not.
  EXPECT_EQ(aciToRgb(7, RGB(127, 127, 128)), RGB(0, 0, 0));
  EXPECT_EQ(aciToRgb(7, RGB(127, 127, 127)), RGB(255, 255, 255));
  for (int index : {0, 7, 256, 300, -5}) {
    EXPECT_EQ(aciToRgb(index, RGB(255, 255, 255)), RGB(0, 0, 0)) << index;
    EXPECT_EQ(aciToRgb(index, RGB(0, 0, 0)), RGB(255, 255, 255)) << index;
  }
}

TEST(PreviewColours, TheMapReadsNumbersAsValuesOrThroughTheTable) {
  previewColorMap map;
  EXPECT_EQ(map.mode(), 0);
  EXPECT_EQ(map.lookup(1), COLORREF(1));  // almost black: the number is the value
  EXPECT_EQ(map.nearestIndex(RGB(10, 20, 30)), int(RGB(10, 20, 30)));

  ASSERT_TRUE(map.setMode(1, RGB(255, 255, 255)));
  ASSERT_EQ(map.entries().size(), 257u);
  EXPECT_EQ(map.lookup(1), RGB(255, 0, 0));
  EXPECT_EQ(map.lookup(7), RGB(0, 0, 0));
  EXPECT_EQ(map.lookup(300), map.entries().back());  // past the end: the last entry
  EXPECT_EQ(map.lookup(300), RGB(0, 0, 0));
  EXPECT_EQ(map.nearestIndex(RGB(0, 0, 250)), 5);
  EXPECT_EQ(map.nearestIndex(RGB(255, 255, 255)), 255);
  EXPECT_EQ(map.nearestIndex(RGB(255, 0, 0)), 1);  // 10 is as red: the lower index wins

  EXPECT_FALSE(map.setMode(2, 0));
  EXPECT_EQ(map.mode(), 1);
  EXPECT_EQ(map.lookup(7), RGB(0, 0, 0));  // unchanged, still for the white background
  ASSERT_TRUE(map.setMode(0, 0));
  EXPECT_EQ(map.lookup(5), COLORREF(5));
}

}  // namespace
