// Numbers in the settings' text form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/number_text.h"

namespace {

using vl::number_read;

TEST(NumberTextTest, ReadsTellWholeNumbersFromPrefixesAndJunk) {
  struct Case {
    const char* text;
    number_read intRead;
    number_read realRead;
  };
  const Case cases[] = {
      {"12", number_read::ok, number_read::ok},
      {"+12", number_read::ok, number_read::ok},
      {"-0", number_read::ok, number_read::ok},
      {"12.5", number_read::trailing_text, number_read::ok},
      {"1e3", number_read::trailing_text, number_read::ok},
      {"12 ", number_read::trailing_text, number_read::trailing_text},
      {"3,5", number_read::trailing_text, number_read::trailing_text},
      {"", number_read::empty, number_read::empty},
      {" 1", number_read::bad, number_read::bad},
      {"+", number_read::bad, number_read::bad},
      {"+-1", number_read::bad, number_read::bad},
      {"abc", number_read::bad, number_read::bad},
      {"99999999999", number_read::bad, number_read::ok},
      {"1e999", number_read::trailing_text, number_read::bad},
  };
  for (const Case& c : cases) {
    int i = 0;
    double d = 0;
    EXPECT_EQ(vl::readInt(c.text, &i), c.intRead) << c.text;
    EXPECT_EQ(vl::readReal(c.text, &d), c.realRead) << c.text;
  }
  int i = 0;
  EXPECT_EQ(vl::readInt("12.5", &i), number_read::trailing_text);
  EXPECT_EQ(i, 12) << "the number before the trailing text";
}

TEST(NumberTextTest, RealsAreWrittenShortAndReadBackExactly) {
  EXPECT_EQ(vl::realText(0.1), "0.1");
  EXPECT_EQ(vl::realText(2.0), "2");
  EXPECT_EQ(vl::realText(-1.25), "-1.25");
  EXPECT_EQ(vl::intText(-2147483647 - 1), "-2147483648");
  for (double value : {1.0 / 3, 1e300, 5e-324, -123456.789, std::numeric_limits<double>::max()}) {
    double back = 0;
    ASSERT_EQ(vl::readReal(vl::realText(value), &back), number_read::ok) << value;
    EXPECT_EQ(back, value);
  }
}

}  // namespace
