// The point number texts: the next number of the insertion and the number
// a drawn number label gives back.
#include <gtest/gtest.h>

#include "drafting/points/point_numbers.h"

namespace {

TEST(PointNumbers, TheNextNumberKeepsTheWidthOfItsLeadingZeros) {
  struct Case {
    const char* stored;
    const char* next;
  } cases[] = {
      {"0099", "0100"}, {"0010", "0011"}, {"099", "100"}, {"9", "10"},         {"0", "1"},
      {"-1", "0"},      {"-10", "-9"},    {"-010", "-009"}, {"A7", "1"},       {"", "1"},
      {"12abc", "13"},  {" 0041", "0042"}, {"0999", "1000"}, {"-0100", "-0099"},
      // 64-bit: an eleven-digit number is no 32-bit clamp.
      {"20240131007", "20240131008"},
      // Beyond 64 bits the text stays as it is.
      {"99999999999999999999", "99999999999999999999"},
  };
  for (const Case& c : cases) EXPECT_STREQ(nextPointNumber(c.stored).GetString(), c.next) << "'" << c.stored << "'";
}

TEST(PointNumbers, ANumberLabelGivesItsIntegerWithItsZerosOrNothing) {
  struct Case {
    const char* label;
    bool gives;
    const char* number;
  } cases[] = {
      {"015", true, "015"},  {"-007", true, "-007"}, {" 12", true, "12"}, {"007", true, "007"},
      {"000", true, "000"},  {"-0", true, "0"},      {"", true, ""},      {"12abc", true, "12"},
      {"P15", false, "old"}, {"0x", false, "old"},   {"99999999999999999999", false, "old"},
  };
  for (const Case& c : cases) {
    CString number = "old";
    EXPECT_EQ(numberFromLabel(c.label, number), c.gives) << "'" << c.label << "'";
    EXPECT_STREQ(number.GetString(), c.number) << "'" << c.label << "'";
  }
}

}  // namespace
