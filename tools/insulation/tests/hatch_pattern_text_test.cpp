// Pattern text of generated families: number forms, the digit count that
// fits a line, and a family that cannot be written.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "insulation/hatch_pattern_text.h"

namespace {

using namespace insulation;

TEST(HatchPatternText, NumberForms) {
  struct row {
    double value;
    int digits;
    const char* text;
  } rows[] = {{90, 15, "90."},       {0, 15, "0."},          {0.5, 15, "0.5"},     {-1.25, 15, "-1.25"},
              {0.05, 15, "5.e-002"}, {1e20, 15, "1.e+020"},  {-0.0, 15, "0."},     {123456, 3, "1.23e+005"},
              {0.126, 2, "0.13"},    {9.99, 2, "10."},        {1.0 / 3, 4, "0.3333"}, {2e-5, 1, "2.e-005"}};
  for (const row& r : rows) EXPECT_EQ(formatPatternNumber(r.value, r.digits), r.text) << r.value;
  // Whatever the locale says about the decimal point.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(formatPatternNumber(0.5, 15), "0.5");
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(HatchPatternText, LinesAndTheirDigits) {
  precompHatch p;
  ASSERT_GT(p.precomputeAngles(GcGeVector2d(1, 1), GcGeVector2d(0, 0), 40, 10), -1);
  p.addSegment(GcGePoint2d(0, 0), GcGePoint2d(1, 0));
  std::string text;
  ASSERT_TRUE(formatLines(p, text));
  EXPECT_EQ(text, "0.,0.,0.,1.,1.,1.,0.\r\n");

  // Seven thirds: 7 (N + 2) + 6 <= 78 gives N = 8 for all of them.
  std::string line;
  const double third = 1.0 / 3;
  ASSERT_TRUE(formatNumberList({third, third, third, third, third, third, third}, line));
  EXPECT_EQ(line, "0.33333333,0.33333333,0.33333333,0.33333333,0.33333333,0.33333333,0.33333333");
  EXPECT_FALSE(formatNumberList({}, line));

  // Forty dashes cannot be written even at one digit: the whole pattern is
  // refused.
  p.families.push_back(p.families[0]);
  p.families.back().dashes.assign(40, -0.25);
  ASSERT_FALSE(formatNumberList(std::vector<double>(45, -0.25), line));
  EXPECT_TRUE(line.empty());
  text = "stale";
  EXPECT_FALSE(formatLines(p, text));
  EXPECT_TRUE(text.empty());
}

}  // namespace
