// Reading numbers from arguments and writing them back.
#include "dispatch/diesel/diesel_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(DieselNumbers, IntegersAsTheRuntimeReadsThem) {
  struct Case {
    std::u16string text;
    int value;
    bool valid;
  };
  const Case cases[] = {
      {u"42", 42, true},
      {u"  -17", -17, true},
      {u"+5", 5, true},
      {u"\t7", 7, true},
      {u"5x", 5, true},
      {u"1.9", 1, true},
      {u"0x1A", 0, true},
      {u"5 ", 5, false},
      {u"7\t", 7, false},
      {u"5x y", 5, false},
      {u"", 0, true},
      {u"abc", 0, true},
      {u"-", 0, true},
      {u" ", 0, false},      // no digits: the blank counts as after the number
      {u"a b", 0, false},
      {u"2147483647", INT_MAX, true},
      {u"2147483648", INT_MAX, true},
      {u"-2147483648", INT_MIN, true},
      {u"-2147483649", INT_MIN, true},
      {u"99999999999999999999999", INT_MAX, true},
  };
  for (const Case& c : cases) {
    int value = -99;
    EXPECT_EQ(dieselReadInteger(c.text, value), c.valid) << c.value;
    EXPECT_EQ(value, c.value);
  }
}

TEST(DieselNumbers, RealsAsTheRuntimeReadsThem) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::u16string text;
    double value;
    bool valid;
  };
  const Case cases[] = {
      {u"2.5", 2.5, true},
      {u" -0.5", -0.5, true},
      {u".5", 0.5, true},
      {u"5.", 5, true},
      {u"1e3", 1000, true},
      {u"1E-2", 0.01, true},
      {u"1.5e3x", 1500, true},
      {u"1e", 1, true},        // an exponent needs digits
      {u"1e+", 1, true},
      {u"1,5", 1, true},
      {u"000000000000000000001.5", 1.5, true},
      {u"0.001e310", 1e307, true},
      {u".", 0, true},
      {u"inf", 0, true},       // decimal numbers only
      {u"nan", 0, true},
      {u"0x10", 0, true},
      {u"1e3 ", 1000, false},
      {u" ", 0, false},
      {u"1e999", inf, true},   // too large: an infinity of its sign
      {u"-1e999", -inf, true},
      {u"1e-999", 0, true},
      {u"1" + std::u16string(400, u'0'), inf, true},
  };
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(dieselReadReal(c.text, value), c.valid) << c.value;
    EXPECT_EQ(value, c.value);
  }
}

TEST(DieselNumbers, FormatsAsPrintfInTheCLocale) {
  EXPECT_EQ(dieselFormatReal(100), "100");  // only zeros after the point go
  EXPECT_EQ(dieselFormatReal(1e20), "100000000000000000000");
  EXPECT_EQ(dieselFormatReal(-2.5), "-2.5");
  EXPECT_EQ(dieselFormatReal(0.125), "0.125");
  EXPECT_EQ(dieselFixed(0.1, 20), "0.10000000000000000555");  // the binary value, exactly
  EXPECT_EQ(dieselFixed(1.5, 0), "2");
  EXPECT_EQ(dieselFixed(1e-320, 1100).size(), 1102u);
  EXPECT_EQ(dieselFixed(1, 5000), dieselFixed(1, 1100));
}

}  // namespace
