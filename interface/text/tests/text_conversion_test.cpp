#include "text/text_conversion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

// The pangram in code page 1250, worked out by hand from the code chart.
const char kPangram1250[] = "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2";
const char16_t kPangram[] = u"Příliš žluťoučký kůň";

// wideToNarrow of the whole text with its terminator, read up to the first NUL.
std::string toNarrow(const std::u16string& wide) {
  std::vector<char> out(7 * (wide.size() + 1), 'Z');
  int n = static_cast<int>(wide.size()) + 1;
  EXPECT_EQ(wideToNarrow(n, wide.c_str(), out.data(), CP_1250), out.data());
  return std::string(out.data());
}

// narrowToWide of `count` bytes; returns every unit of the output buffer up
// to the last one written, checked against a sentinel.
std::u16string toWideUnits(const char* narrow, int count, UINT codePage = CP_1250) {
  std::vector<char16_t> out(count + 1, u'\xBEEF');
  EXPECT_EQ(narrowToWide(count, out.data(), narrow, codePage), out.data());
  EXPECT_EQ(out[count], u'\xBEEF') << "wrote past the buffer";
  std::size_t end = count;
  while (end > 0 && out[end - 1] == u'\xBEEF') --end;
  return std::u16string(out.data(), end);
}

std::u16string toWide(const std::string& narrow) {
  std::u16string units = toWideUnits(narrow.c_str(), static_cast<int>(narrow.size()) + 1);
  return units.substr(0, units.find(u'\0'));
}

struct WideCase {
  std::u16string wide;
  std::string narrow;
};

TEST(Cp1250TextConversion, WideToNarrowWritesBytesAndEscapes) {
  const WideCase cases[] = {
      {kPangram, kPangram1250},
      {u"", ""},
      {u"å", "\\U+00e5"},
      {u"Kråka", "Kr\\U+00e5ka"},
      {u"a\\b\\U+0041", "a\\b\\U+0041"},          // a backslash is never escaped
      {u"\U0001F600", "\\U+d83d\\U+de00"},       // one escape per surrogate half
      {u"\xD800x", "\\U+d800x"},                 // a lone surrogate too
      {u"€„\u0081\u0098", "\x80\x84\x81\x98"},  // unassigned bytes travel as C1 controls
      {u"\xFFFF\u1234", "\\U+ffff\\U+1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(toNarrow(c.wide), c.narrow);
}

TEST(Cp1250TextConversion, NarrowToWideDecodesEscapes) {
  const WideCase cases[] = {
      {kPangram, kPangram1250},
      {u"å", "\\U+00e5"},
      {u"å", "\\U+00E5"},
      {u"abå", "ab\\U+00e5"},                    // escape right before the terminator
      {u"A", "\\U+0041"},
      {u"\\A", "\\\\U+0041"},
      {u"\U0001F600", "\\U+d83d\\U+DE00"},
      {u"åå", "\\U+00e5\\U+00E5"},
      {u"\x80\u0081\u20AC", "\\U+0080\x81\x80"},
      // The first "\U+" decides: an invalid one stops decoding for the rest.
      {u"a\\U+12G4b\\U+0041", "a\\U+12G4b\\U+0041"},
      {u"abcA\\U+12G4\\U+0042", "abc\\U+0041\\U+12G4\\U+0042"},
      {u"\\U+00e", "\\U+00e"},
      {u"\\u+0041\\U0041", "\\u+0041\\U0041"},
      {u"\\U+", "\\U+"},
  };
  for (const auto& c : cases) EXPECT_EQ(toWide(c.narrow), c.wide) << c.narrow;
}

TEST(Cp1250TextConversion, NarrowToWideUnitsWritten) {
  // An escaped NUL ends the text but the bytes after it are still converted.
  EXPECT_EQ(toWideUnits("\\U+0000x", 9), std::u16string(u"\0x\0", 3));
  // Escapes are not looked for past an embedded NUL.
  EXPECT_EQ(toWideUnits("a\0\\U+0041", 10), std::u16string(u"a\0\\U+0041\0", 10));
  // A count short of the string converts that many bytes, escapes included.
  EXPECT_EQ(toWideUnits("ab\\U+0041", 4), u"ab\\U");
  EXPECT_EQ(toWideUnits("\\U+0041yz", 8), u"Ay");
}

TEST(Cp1250TextConversion, EveryBmpUnitRoundTrips) {
  // Each unit alone: its byte from the table, else its escape.
  std::u16string all;
  std::string expected;
  for (unsigned u = 1; u <= 0xFFFF; ++u) {
    char16_t unit = static_cast<char16_t>(u);
    all += unit;
    int b = vl::cp1250::toNarrow(unit);
    if (b >= 0) {
      expected += static_cast<char>(b);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\U+%04x", u);
      expected += escape;
    }
  }
  std::string narrow = toNarrow(all);
  EXPECT_EQ(narrow, expected);
  EXPECT_EQ(toWide(narrow), all);
  // A question mark of the text stays one beside units that are escaped.
  EXPECT_EQ(toNarrow(u"?å?\\U+003f"), "?\\U+00e5?\\U+003f");
  // And so across the runs the conversion takes at once (a character
  // outside the basic plane is two units).
  std::u16string mixed;
  std::string mixedNarrow;
  for (int i = 0; i < 700; ++i) {
    const int k = (i * 7) % 5;
    mixed += k == 0 ? u"?" : k == 1 ? u"å" : k == 2 ? u"ž" : k == 3 ? u"\U0001F600" : u"a";
    mixedNarrow += k == 0 ? "?" : k == 1 ? "\\U+00e5" : k == 2 ? "\x9E" : k == 3 ? "\\U+d83d\\U+de00" : "a";
  }
  EXPECT_EQ(toNarrow(mixed), mixedNarrow);
}

TEST(Cp1250TextConversion, NullAndEmptyArguments) {
  char narrow[8] = "xxxxxxx";
  char16_t wide[8] = u"xxxxxxx";
  EXPECT_EQ(wideToNarrow(3, nullptr, narrow, CP_1250), nullptr);
  EXPECT_EQ(wideToNarrow(3, u"ab", nullptr, CP_1250), nullptr);
  EXPECT_EQ(narrowToWide(3, nullptr, "ab", CP_1250), nullptr);
  EXPECT_EQ(narrowToWide(3, wide, nullptr, CP_1250), nullptr);
  for (int count : {0, -1}) {
    std::memcpy(narrow, "xxxxxxx", 8);
    EXPECT_STREQ(wideToNarrow(count, u"ab", narrow, CP_1250), "");
    wide[0] = u'x';
    EXPECT_EQ(narrowToWide(count, wide, "ab", CP_1250)[0], u'\0');
  }
}

TEST(Cp1250TextConversion, WideToNarrowCountWithoutTerminator) {
  char out[32];
  std::memset(out, 'Z', sizeof out);
  wideToNarrow(2, u"aåc", out, CP_1250);
  EXPECT_EQ(std::string(out, 9), "a\\U+00e5Z");
}

TEST(Cp1250TextConversion, CodePageThatCannotConvert) {
  // Narrow to wide: one question mark per byte, the text ends in the buffer.
  EXPECT_EQ(toWideUnits("abc", 4, 932), std::u16string(u"???\0", 4));
  EXPECT_EQ(toWideUnits("a\\U+00e5bc", 11, 932), std::u16string(u"?å???\0", 6));
  // Wide to narrow: every unit but the terminator is escaped.
  char narrow[32];
  EXPECT_STREQ(wideToNarrow(2, u"a", narrow, 932), "\\U+0061");
}

struct FindCase {
  const char* text;
  int left;
  int at;  // -1: none
};

TEST(Cp1250TextConversion, FindEscape) {
  const FindCase cases[] = {
      {"\\U+00e5", 8, 0},  {"\\U+00e5", 7, 0},   {"\\U+00e5", 6, -1},
      {"ab\\U+00E5", 10, 2}, {"x\\U+12G4\\U+0041", 16, -1}, {"a\\\\U+0041", 10, 2},
      {"abcdefgh", 9, -1}, {"\\U+0041", 100, 0}, {"ab\\U+0041", 8, -1},
  };
  for (const auto& c : cases) {
    const char* found = findEscape(c.text, c.left);
    EXPECT_EQ(found ? found - c.text : -1, c.at) << c.text << " " << c.left;
  }
  EXPECT_EQ(findEscape(nullptr, 10), nullptr);
}

TEST(Cp1250TextConversion, HeapCopiesOfStringsAndBytes) {
  char* a = dupStringA(kPangram1250);
  EXPECT_STREQ(a, kPangram1250);
  EXPECT_NE(a, kPangram1250);
  std::free(a);
  a = dupStringA(nullptr);
  EXPECT_STREQ(a, "");
  std::free(a);

  char16_t* w = dupStringW(kPangram);
  EXPECT_EQ(std::u16string(w), kPangram);
  std::free(w);
  w = dupStringW(nullptr);
  EXPECT_EQ(std::u16string(w), u"");
  std::free(w);

  const unsigned char bytes[] = {1, 0, 2, 0};
  void* copy = dupBytes(bytes, sizeof bytes);
  EXPECT_EQ(std::memcmp(copy, bytes, sizeof bytes), 0);
  std::free(copy);
  EXPECT_EQ(dupBytes(nullptr, 4), nullptr);
}

TEST(Cp1250TextConversion, ConvertingHeapCopies) {
  char* narrow = wideToNarrowDup(u"Kůň å \U0001F600");
  EXPECT_STREQ(narrow, "K\xF9\xF2 \\U+00e5 \\U+d83d\\U+de00");
  std::free(narrow);
  narrow = wideToNarrowDup(nullptr);
  EXPECT_STREQ(narrow, "");
  std::free(narrow);

  char16_t* wide = narrowToWideDup("K\xF9\xF2 \\U+00E5", false);
  EXPECT_EQ(std::u16string(wide), u"Kůň å");
  std::free(wide);
  wide = narrowToWideDup(nullptr, true);
  EXPECT_EQ(std::u16string(wide), u"");
  std::free(wide);
}

TEST(Cp1250TextConversion, NarrowToWideDupCut) {
  struct {
    std::size_t length;
    bool cut;
    std::size_t expected;
  } cases[] = {{300, true, 255}, {256, true, 255}, {255, true, 255}, {10, true, 10},
               {300, false, 300}};
  for (const auto& c : cases) {
    std::string text(c.length, '\x9A');  // š
    char16_t* wide = narrowToWideDup(text.c_str(), c.cut);
    EXPECT_EQ(std::u16string(wide), std::u16string(c.expected, u'š')) << c.length;
    std::free(wide);
  }
  // The cut counts units: escapes shrink the text before it is measured.
  std::string escaped;
  for (int i = 0; i < 300; ++i) escaped += "\\U+00e5";
  char16_t* wide = narrowToWideDup(escaped.c_str(), true);
  EXPECT_EQ(std::u16string(wide), std::u16string(255, u'å'));
  std::free(wide);
}

TEST(Cp1250TextConversion, SetStringReplacesHeldCopy) {
  char* held = nullptr;
  util_setString(&held, "první");
  EXPECT_STREQ(held, "první");
  util_setString(&held, "druhý");
  EXPECT_STREQ(held, "druhý");
  util_setString(&held, held);  // the held text itself
  EXPECT_STREQ(held, "druhý");
  util_setString(&held, held + 2);
  EXPECT_STREQ(held, "uhý");
  util_setString(&held, nullptr);
  EXPECT_STREQ(held, "");
  std::free(held);
  util_setString(nullptr, "x");
}

}  // namespace
