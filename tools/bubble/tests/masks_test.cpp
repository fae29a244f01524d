// The mask language and the number helpers, with the module's own no-mask
// and marker.
#include <gtest/gtest.h>

#include "bubble/bubble_masks.h"
#include "bubble_fixture.h"

namespace {

using bubbletest::list;
using bubbletest::strings;

class Masks : public bubbletest::BubbleTest {};

struct parseCase {
  const char* mask;
  const char* text;
  bool fits;
  const char* number;
  const char* side;
  std::vector<std::string> integers, characters;
  const char* display;  // maskFormat of the parts, display form
  const char* stored;   // and stored form
};

TEST_F(Masks, TextsSplitIntoPartsAndBuiltAgain) {
  const parseCase cases[] = {
      // The comment in parentheses is no part of the mask.
      {"D&N/&S (dveře)", "D12/L", true, "12", "L", {}, {}, "D12/L", "12/L"},
      {"D&N/&S", "12/L", true, "12", "L", {}, {}, "D12/L", "12/L"},
      // A side left out: the divider at the end goes too.
      {"&N/&S", "7", true, "7", "", {}, {}, "7", "7"},
      {"&L", "12", false, "", "", {}, {}, nullptr, nullptr},
      {"&L", "KM", true, "KM", "", {}, {}, "KM", "KM"},
      {"&I-&C&N", "3-b12", true, "12", "", {"3"}, {"b"}, "3-b12", "<3><b>12"},
      {"&I-&C&N", "<3><b>12", true, "12", "", {"3"}, {"b"}, "3-b12", "<3><b>12"},
      // An empty number fits only at the end of mask and text.
      {"D&N", "D", true, "", "", {}, {}, nullptr, nullptr},
      {"&N-&S", "-L", false, "", "", {}, {}, nullptr, nullptr},
      // An escaped literal is shown, not stored.
      {"&&&N", "&5", true, "5", "", {}, {}, "&5", "5"},
      {"A&/&N", "A/5", true, "5", "", {}, {}, "A/5", "/5"},
      {"A&/&N", "/5", true, "5", "", {}, {}, "A/5", "/5"},
  };
  for (const parseCase& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " | " + c.text);
    CString number = "x", side = "y";
    CStringArray integers = strings({"old"}), characters;
    EXPECT_EQ(maskParse(c.mask, c.text, number, side, true, false, integers, characters), c.fits);
    if (!c.fits) {
      EXPECT_TRUE(integers.IsEmpty());
      EXPECT_TRUE(characters.IsEmpty());
      continue;
    }
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(list(integers), c.integers);
    EXPECT_EQ(list(characters), c.characters);
    if (!c.display) continue;
    CString shown, kept;
    ASSERT_TRUE(maskFormat(c.mask, number, side, shown, false, integers, characters));
    ASSERT_TRUE(maskFormat(c.mask, number, side, kept, true, integers, characters));
    EXPECT_EQ(shown, c.display);
    EXPECT_EQ(kept, c.stored);
  }
}

TEST_F(Masks, FormattingChecksTheNumber) {
  const CStringArray none;
  CString text = "before";
  EXPECT_TRUE(maskFormat("D&N/&S", "13", "P", text, false, none, none));
  EXPECT_EQ(text, "D13/P");
  // Lists used up: "0" and "?" in display form, inside brackets stored.
  EXPECT_TRUE(maskFormat("&I&C&N", "5", "", text, false, none, none));
  EXPECT_EQ(text, "0?5");
  EXPECT_TRUE(maskFormat("&I&C&N", "5", "", text, true, none, none));
  EXPECT_EQ(text, "<0><?>5");
  text = "kept";
  EXPECT_FALSE(maskFormat("&N", "", "", text, false, none, none));
  EXPECT_FALSE(maskFormat("&N", "1A", "", text, false, none, none));
  EXPECT_FALSE(maskFormat("&L", "12", "", text, false, none, none));
  EXPECT_FALSE(maskFormat("&I-&C", "12", "", text, false, none, none));
  EXPECT_EQ(text, "kept");
}

TEST_F(Masks, OnlyTheWantedFormIsTried) {
  CString number, side;
  CStringArray integers, characters;
  // Display form only.
  EXPECT_FALSE(maskParse("D&N", "12", number, side, false, false, integers, characters));
  // Stored form only.
  EXPECT_FALSE(maskParse("D&N", "D12", number, side, false, true, integers, characters));
  EXPECT_TRUE(maskParse("D&N", "12", number, side, false, true, integers, characters));
  // What a failed walk found stays: a number in front of a marker counts.
  CString marked = CString("05") + maskMarker();
  EXPECT_FALSE(maskParse("&N", marked, number, side, false, true, integers, characters));
  EXPECT_EQ(number, "05");
}

TEST_F(Masks, TheNoMaskKeepsAnyText) {
  const CString noMask = maskNoMask();
  ASSERT_FALSE(noMask.IsEmpty());
  EXPECT_TRUE(maskIsNone(noMask + " (komentář)"));
  const char* texts[] = {"volný text", "D12/L", "<3>", ""};
  for (const char* given : texts) {
    CString text = bubbletest::cp1250(given).c_str();
    CString number, side;
    CStringArray integers, characters;
    EXPECT_TRUE(maskParse(noMask, text, number, side, true, false, integers, characters));
    EXPECT_EQ(number, text);
    CString out;
    EXPECT_TRUE(maskFormat(noMask, text, "", out, false, integers, characters));
    EXPECT_EQ(out, text);
    CString converted = text;
    EXPECT_TRUE(maskConvert(noMask, converted, true));
    EXPECT_EQ(converted, text);
  }
}

TEST_F(Masks, ConvertKeepsTheMarker) {
  const CString marker = maskMarker();
  ASSERT_FALSE(marker.IsEmpty());
  CString text = CString("D12/L") + marker;
  EXPECT_TRUE(maskConvert("D&N/&S", text, true));
  EXPECT_EQ(text, CString("12/L") + marker);
  EXPECT_TRUE(maskConvert("D&N/&S", text, false));
  EXPECT_EQ(text, CString("D12/L") + marker);
  // A text that fits neither form stays as it was.
  text = CString("X1") + marker;
  EXPECT_FALSE(maskConvert("D&N", text, true));
  EXPECT_EQ(text, CString("X1") + marker);
}

TEST_F(Masks, MasksCompareWithoutTheirComments) {
  EXPECT_TRUE(maskEqual("D&N", "D&N (dveře)"));
  EXPECT_TRUE(maskEqual("D&N  (a)", "D&N(b)"));
  EXPECT_FALSE(maskEqual("D&N", "d&N"));
  EXPECT_FALSE(maskEqual("D&N", "D&L"));
  EXPECT_EQ(maskCut("&N/&S (okna)"), "&N/&S");
}

TEST(MaskNumbers, IncrementTable) {
  const struct {
    const char* before;
    bool ok;
    const char* after;
  } cases[] = {
      {"09", true, "10"},   {"99", true, "100"}, {"", true, "1"},     {"007", true, "008"},
      {"AZ", true, "BA"},   {"ZZ", true, "AAA"}, {"1C", true, "1D"},  {"A", true, "B"},
      {"1-", false, "1-"},  {"1Z", false, "1Z"}, {"a", false, "a"},
      // Far past the width of an integer.
      {"99999999999999999999", true, "100000000000000000000"},
  };
  for (const auto& c : cases) {
    CString number = c.before;
    EXPECT_EQ(incrementNumber(number), c.ok) << c.before;
    EXPECT_EQ(number, c.after) << c.before;
  }
  CString longest(std::string(126, '9').c_str());
  EXPECT_TRUE(incrementNumber(longest));
  EXPECT_EQ(longest.GetLength(), 127);
  CString tooLong(std::string(127, '1').c_str());
  EXPECT_FALSE(incrementNumber(tooLong));
  EXPECT_EQ(tooLong, std::string(127, '1').c_str());
}

TEST(MaskNumbers, LettersAreBijectiveBase26) {
  // Every text of one to three letters, each once.
  for (unsigned k = 0; k <= 18277; ++k) {
    CString letters = numberToLetters(k);
    ASSERT_EQ(lettersToNumber(letters), int(k)) << letters.GetString();
  }
  EXPECT_EQ(numberToLetters(0), "A");
  EXPECT_EQ(numberToLetters(25), "Z");
  EXPECT_EQ(numberToLetters(26), "AA");
  EXPECT_EQ(numberToLetters(701), "ZZ");
  EXPECT_EQ(numberToLetters(702), "AAA");
  EXPECT_EQ(numberToLetters(18277), "ZZZ");
  EXPECT_EQ(lettersToNumber(""), 0);
  EXPECT_EQ(lettersToNumber("A1"), -1);
  EXPECT_EQ(lettersToNumber("ab"), -1);
  EXPECT_EQ(lettersToNumber("ZZZZZZZZZZ"), -1);  // past an int
  EXPECT_EQ(numberToLetters(4294967295u), "MWLQKWV");
}

TEST(MaskNumbers, NumberOrder) {
  EXPECT_EQ(compareNumbers("9", "10"), -1);
  EXPECT_EQ(compareNumbers("010", "9"), 1);
  EXPECT_EQ(compareNumbers("", "0"), 0);
  EXPECT_EQ(compareNumbers("007", "7"), 0);
  EXPECT_EQ(compareNumbers("123456789012345678901", "123456789012345678902"), -1);
  EXPECT_EQ(compareNumbers("Z", "AA"), -1);
  EXPECT_EQ(compareNumbers("AB", "AA"), 1);
  EXPECT_EQ(compareNumbers("B", "12"), -1);
}

}  // namespace
