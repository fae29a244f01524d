// Text of files before release 2007: code page bytes and \U+XXXX escapes
// into UTF-8, worked out by hand, against the plain conversion through
// UTF-16, and read from a release 2000 file.
#include <fstream>
#include <random>

#include "drawing_fixture.h"
#include "dxf_values.h"
#include "platform/text.h"

namespace {

using vl::dxf::legacyToUtf8;

struct LegacyCase {
  std::string in;
  bool cp1250;
  std::string utf8;
};

TEST(LegacyText, CodePageBytesAndEscapesIntoUtf8) {
  const LegacyCase cases[] = {
      {"", true, ""},
      {"STENY_01 a+b", true, "STENY_01 a+b"},
      {"P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD", true, "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
      {"\x80\x81", true, "\xE2\x82\xAC\xC2\x81"},                 // euro; an unassigned byte as its C1 control
      {"Kr\xE5ka", false, "Kr\xC3\xA5ka"},                        // another code page: read as Latin-1
      {"Kr\\U+00e5ka \\u+00E5", true, "Kr\xC3\xA5ka \xC3\xA5"},
      {"\\U+d83d\\U+de00!", true, "\xF0\x9F\x98\x80!"},          // a pair of escapes is one character
      {"\\U+d83dx\\U+de00", true, "\xEF\xBF\xBDx\xEF\xBF\xBD"},  // lone halves are replaced
      {"a\\b \\U+12G4 \\U+00e", true, "a\\b \\U+12G4 \\U+00e"},   // no escapes: kept as they stand
      {"\\\\U+0041\xE8", true, "\\A\xC4\x8D"},
  };
  for (const LegacyCase& c : cases) EXPECT_EQ(legacyToUtf8(c.in, c.cp1250), c.utf8) << c.in;
}

// The conversion as a chain of whole-string steps: bytes to UTF-16, the
// escapes decoded, UTF-16 to UTF-8.
std::string throughUtf16(std::string_view text, bool cp1250) {
  std::u16string wide;
  if (cp1250) wide = vl::text::widen(text);
  else
    for (char c : text) wide.push_back(static_cast<unsigned char>(c));
  std::u16string decoded;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == u'\\' && i + 7 <= wide.size() && (wide[i + 1] == u'U' || wide[i + 1] == u'u') && wide[i + 2] == u'+') {
      std::string digits;
      for (std::size_t k = i + 3; k < i + 7; ++k) digits.push_back(wide[k] < 128 ? static_cast<char>(wide[k]) : '!');
      if (digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
        decoded.push_back(static_cast<char16_t>(std::stoi(digits, nullptr, 16)));
        i += 6;
        continue;
      }
    }
    decoded.push_back(wide[i]);
  }
  return vl::text::toUtf8(decoded);
}

TEST(LegacyText, AgreesWithTheConversionThroughUtf16) {
  const std::string pieces[] = {"a", "Z", " ", "\\", "\\U+", "\\u+", "00e5", "d83d", "dc01", "DE00", "12G",
                                "\xE8", "\x9A", "\x81", "\xFF", "\x80", "+", "U", std::string(1, '\0')};
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), length(0, 12);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    for (std::size_t k = length(random); k > 0; --k) text += pieces[pick(random)];
    bool cp1250 = n % 4 != 0;
    ASSERT_EQ(legacyToUtf8(text, cp1250), throughUtf16(text, cp1250)) << text;
  }
}

using LegacyFiles = DrawingTest;

TEST_F(LegacyFiles, Release2000TextInCodePage1250) {
  std::string path = ::testing::TempDir() + "/legacy_text.dxf";
  std::ofstream(path, std::ios::binary)
      << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1250\n"
         "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
         "  0\nTEXT\n  8\nST\xCC" "NY\n 10\n0\n 20\n0\n 40\n2.5\n  1\nM\xEDstnost \\U+00e5 1.12\n"
         "  0\nENDSEC\n  0\nEOF\n";
  GcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(std::u16string(path.begin(), path.end()).c_str()), Gcad::eOk);
  gcdbHostApplicationServices()->setWorkingDatabase(&loaded);
  gds_name e;
  ASSERT_EQ(gcdbEntNext(nullptr, e), RTNORM);
  gds_resbuf* list = gcdbEntGet(e);
  EXPECT_EQ(textOf(list, 8), u"STĚNY");
  EXPECT_EQ(textOf(list, 1), u"Místnost å 1.12");
  gcutRelRb(list);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

}  // namespace
