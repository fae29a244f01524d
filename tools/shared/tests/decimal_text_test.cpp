#include "shared/base/decimal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseDecimal, ValueAndPowerOfTheDecimals) {
  struct Case {
    const char* text;
    bool ok;
    long long power;
    double value;
  };
  const Case cases[] = {
      {"7", true, 1, 7},         {"2,50", true, 100, 2.5},  {"2.50", true, 100, 2.5},
      {"-0.125", true, 1000, -0.125}, {"+3.", true, 1, 3},   {",5", true, 10, 0.5},
      {"1.2.3", false, 0, 0},    {"1,2.3", false, 0, 0},    {"", false, 0, 0},
      {"-", false, 0, 0},        {" 1", false, 0, 0},       {"1 ", false, 0, 0},
      {"1e3", false, 0, 0},      {".", false, 0, 0},        {"12a", false, 0, 0},
  };
  for (const Case& c : cases) {
    long long power = -1;
    double value = -1;
    EXPECT_EQ(parseDecimal(c.text, &power, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(power, c.power) << c.text;
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(power, -1) << c.text;  // unchanged
    }
  }
  EXPECT_FALSE(parseDecimal(nullptr, nullptr, nullptr));
}

}  // namespace
