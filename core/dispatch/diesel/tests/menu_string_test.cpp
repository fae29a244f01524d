// Menu strings turned into command text: "^" pairs, ";" and the automatic
// Enter, the repeat mark and the two "$M=" passes.
#include <gtest/gtest.h>

#include <string>

#include "diesel_test_support.h"

namespace {

std::string converted(dieselCompiler& diesel, const std::string& menu) {
  return vl::text::toUtf8(diesel.convertMenuString(vl::text::fromUtf8(menu)));
}

TEST(MenuString, ConvertsAsTheHostsNotationSays) {
  struct Case {
    const char* menu;
    std::string text;
    bool repeat;
  } cases[] = {
      {"^C^CLINE", "\x03\x03LINE\n", false},
      {"LINE;", "LINE\n", false},
      {"LINE;;", "LINE\n\n", false},
      {"LINE \\", "LINE \\", false},
      {"LINE^Z", "LINE", false},
      {"^z", "", false},
      {"", "\n", false},
      {"*", "\n", true},
      {"*^C^CPOINT", "\x03\x03POINT\n", true},
      {"ERASE^@ and the rest", "ERASE", false},
      {"^[^\\^]^^^_^`", std::string("\x1b\x1c\x1d\x1e\x1f\x07"), false},
      {"^a^y", "\x01\x19", false},
      {"^1x", "^1x\n", false},       // not a control pair: as typed
      {"ZOOM^", "ZOOM^\n", false},   // a "^" at the end stays
      {"$S=X ZOOM", "ZOOM\n", false},
      {"A$(+,1,2)B", "AB\n", false},
      {"A$M=$(+,1,2)B", "A3B\n", false},
      {"$(+,1,1)$M=$(+,1,2)", "3\n", false},
      {"\"$M=\"$(+,1,2)", "\n", false},  // quoted "$M=" does not stop the first pass
  };
  tableDiesel diesel;
  for (const Case& c : cases) {
    EXPECT_EQ(converted(diesel, c.menu), c.text) << c.menu;
    EXPECT_EQ(diesel.repeat, c.repeat) << c.menu;
  }
}

TEST(MenuString, StaysWithinTheTextLimit) {
  tableDiesel diesel;
  std::u16string text = diesel.convertMenuString(std::u16string(5000, u'x'));
  ASSERT_EQ(text.size(), kDieselTextMax);
  EXPECT_EQ(text.back(), u'\n') << "the automatic Enter keeps its place";
  text = diesel.convertMenuString(std::u16string(3000, u';'));
  EXPECT_EQ(text.size(), kDieselTextMax - 1);
}

}  // namespace
