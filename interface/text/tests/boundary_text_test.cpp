#include "text/boundary_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "text/text_conversion.h"
#include "platform/codepage.h"

namespace {

std::u16string directWide(const std::string& narrow) {
  std::vector<char16_t> out(narrow.size() + 1);
  narrowToWide(static_cast<int>(out.size()), out.data(), narrow.c_str(), CP_1250);
  return out.data();
}

std::string directNarrow(const std::u16string& wide) {
  std::vector<char> out(7 * (wide.size() + 1));
  wideToNarrow(static_cast<int>(wide.size() + 1), wide.c_str(), out.data(), CP_1250);
  return out.data();
}

TEST(Cp1250Boundary, NullStaysNull) {
  EXPECT_EQ(WideArgument(nullptr).get(), nullptr);
  EXPECT_EQ(NarrowResult(nullptr).get(), nullptr);
}

TEST(Cp1250Boundary, ShortAndLongTexts) {
  // Around the size held inside the temporary, and far above it.
  for (std::size_t length : {0, 1, 300, 510, 511, 512, 513, 100000}) {
    std::string narrow;
    while (narrow.size() < length) narrow += "\x9Elu\x9Dou\xE8k\xFD \\U+00e5 ";
    narrow.resize(length);
    WideArgument wide(narrow.c_str());
    ASSERT_NE(wide.get(), nullptr);
    EXPECT_EQ(std::u16string(wide.get()), directWide(narrow)) << length;
  }
  // Wide results that escape every unit need 7 bytes each.
  for (std::size_t length : {0, 1, 291, 292, 293, 100000}) {
    std::u16string wide(length, u'å');
    NarrowResult narrow(wide.c_str());
    ASSERT_NE(narrow.get(), nullptr);
    EXPECT_EQ(std::string(narrow.get()), directNarrow(wide)) << length;
    EXPECT_EQ(std::string(narrow.get()).size(), 7 * length);
  }
}

TEST(Cp1250Boundary, CzechTextBothWays) {
  WideArgument wide("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \\U+00E5");
  EXPECT_EQ(std::u16string(wide), u"Příliš žluťoučký kůň å");
  NarrowResult narrow(u"Příliš žluťoučký kůň å");
  EXPECT_STREQ(narrow, "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \\U+00e5");
}

TEST(Cp1250Boundary, Limits) {
  // n counts the terminator; each limit is the largest n whose buffer
  // (2 bytes or 7 bytes per unit) stays within a signed 32-bit size.
  struct {
    std::size_t n;
    bool wideFits;
    bool narrowFits;
  } cases[] = {
      {1, true, true},
      {306783378, true, true},
      {306783379, true, false},
      {1073741823, true, false},
      {1073741824, false, false},
      {SIZE_MAX, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wideArgumentFits(c.n), c.wideFits) << c.n;
    EXPECT_EQ(narrowResultFits(c.n), c.narrowFits) << c.n;
  }
  EXPECT_LE(2 * static_cast<long long>(kMaxWideArgumentUnits), INT_MAX);
  EXPECT_GT(2 * static_cast<long long>(kMaxWideArgumentUnits + 1), INT_MAX);
  EXPECT_LE(7 * static_cast<long long>(kMaxNarrowResultUnits), INT_MAX);
  EXPECT_GT(7 * static_cast<long long>(kMaxNarrowResultUnits + 1), INT_MAX);
}

}  // namespace
