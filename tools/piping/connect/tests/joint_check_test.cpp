// The joint check of two parts and the fitting item of a bend.
#include "piping/connect/joint_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* show(const char* text) { return text ? text : "(null)"; }

TEST(JointCheck, ValuesMatchAsNumbersOrAsTexts) {
  struct Case {
    const char* first;
    const char* second;
    bool match;
  } cases[] = {
      {"20", "20.0", true},      {"20", "20.0009", true},  {"20", "20.002", false},
      {"20", "20x", false},      {"20", nullptr, false},   {nullptr, "20", false},
      {nullptr, nullptr, false}, {"PN10", "PN10", true},   {"PN10", "pn10", false},
      {"+20", "2e1", true},      {"", "", true},           {"-0.0005", "0.0004", true},
      {"20 ", "20", false},      {"nan", "nan", true},     {"inf", "1e999", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(propertyValuesMatch(c.first, c.second), c.match)
        << show(c.first) << " / " << show(c.second);
}

TEST(JointCheck, FittingItemByJointCountAndFamily) {
  struct Case {
    int count;
    const char* itemId;
    const char* fitting;
  } cases[] = {
      {1, "VPS0000-0001", "VPS0000-0034"}, {1, "VAK0000-0001", "VPK0000-0004"},
      {1, "VXF", "VPF0000-0043"},          {1, "VPX0000-0001", nullptr},
      {1, "V", nullptr},                   {1, "TPP0000-0001", "TPT0000-0013"},
      {2, "VPS0000-0001", "VPH0001-0001"}, {2, "TPP0000-0001", nullptr},
      {0, "TPP0000-0001", nullptr},        {1, "ZPP0000-0001", nullptr},
      {1, "tPP0000-0001", nullptr},        {1, "", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(show(bendFittingItem(c.count, c.itemId)), show(c.fitting))
        << c.count << " " << c.itemId;
  EXPECT_EQ(bendFittingItem(1, nullptr), nullptr);
}

}  // namespace
