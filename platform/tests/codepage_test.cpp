// The code page table against glibc's iconv, the Windows conversion semantics
// the product relies on, and the compile-time code page 1250 literals.
#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/cp1250_literal.h"
#include "platform/cp1250_table.h"

namespace {

// One conversion through iconv; nullopt when iconv rejects the input.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (valid()) iconv_close(cd_);
  }
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> convert(const void* data, std::size_t size) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char in[8];
    char out[16];
    std::memcpy(in, data, size);
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = size, outLeft = sizeof out;
    if (iconv(cd_, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft)
      return std::nullopt;
    return std::string(out, outp);
  }

 private:
  iconv_t cd_;
};

bool unassignedByte(unsigned b) { return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98; }

TEST(Cp1250Table, EveryByteAgreesWithIconv) {
  Iconv toUtf16("UTF-16LE", "CP1250");
  ASSERT_TRUE(toUtf16.valid());
  for (unsigned b = 0; b < 256; ++b) {
    char byte = static_cast<char>(b);
    char16_t wide = u'\xBEEF';
    ASSERT_EQ(MultiByteToWideChar(CP_1250, 0, &byte, 1, &wide, 1), 1);
    std::optional<std::string> expected = toUtf16.convert(&byte, 1);
    if (expected) {
      ASSERT_EQ(expected->size(), 2u) << b;
      char16_t unit = static_cast<char16_t>(static_cast<unsigned char>((*expected)[0]) |
                                            static_cast<unsigned char>((*expected)[1]) << 8);
      EXPECT_EQ(wide, unit) << "byte " << b;
      EXPECT_FALSE(unassignedByte(b)) << b;
    } else {
      // What iconv leaves unassigned is the C1 control of the same value.
      EXPECT_TRUE(unassignedByte(b)) << b;
      EXPECT_EQ(wide, static_cast<char16_t>(b));
    }
    char back = 0;
    BOOL usedDefault = TRUE;
    ASSERT_EQ(WideCharToMultiByte(CP_1250, WC_NO_BEST_FIT_CHARS, &wide, 1, &back, 1, nullptr,
                                  &usedDefault),
              1);
    EXPECT_EQ(static_cast<unsigned char>(back), b);
    EXPECT_FALSE(usedDefault);
  }
}

TEST(Cp1250Table, EveryBmpUnitAgreesWithIconv) {
  Iconv toCp1250("CP1250", "UTF-16LE");
  ASSERT_TRUE(toCp1250.valid());
  int mapped = 0;
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    char16_t unit = static_cast<char16_t>(u);
    unsigned char le[2] = {static_cast<unsigned char>(u & 0xFF), static_cast<unsigned char>(u >> 8)};
    char byte = 0;
    BOOL usedDefault = FALSE;
    ASSERT_EQ(WideCharToMultiByte(CP_1250, WC_NO_BEST_FIT_CHARS, &unit, 1, &byte, 1, nullptr,
                                  &usedDefault),
              1);
    std::optional<std::string> expected = toCp1250.convert(le, 2);
    if (expected && expected->size() == 1) {
      EXPECT_FALSE(usedDefault) << "unit " << u;
      EXPECT_EQ(byte, (*expected)[0]) << "unit " << u;
      EXPECT_EQ(vl::cp1250::toNarrow(unit), static_cast<unsigned char>(byte));
      EXPECT_EQ(vl::cp1250::byteOf(unit), static_cast<unsigned char>(byte));
      ++mapped;
    } else if (u >= 0x80 && unassignedByte(u)) {
      EXPECT_FALSE(usedDefault) << "C1 control " << u;
      EXPECT_EQ(static_cast<unsigned char>(byte), u);
    } else {
      EXPECT_TRUE(usedDefault) << "unit " << u;
      EXPECT_EQ(byte, '?');
      EXPECT_EQ(vl::cp1250::toNarrow(unit), -1);
      EXPECT_EQ(vl::cp1250::byteOf(unit), -1);
    }
  }
  EXPECT_EQ(mapped, 256 - 5);
}

// A buffer with a sentinel after the part the call may write.
template <typename T>
struct Guarded {
  T data[16];
  Guarded() {
    for (T& c : data) c = static_cast<T>(0x7E);
  }
};

TEST(Cp1250WindowsSemantics, LengthsAndSizeQueries) {
  // -1: the source is NUL-terminated and the terminator is converted too.
  Guarded<char16_t> wide;
  EXPECT_EQ(MultiByteToWideChar(CP_1250, 0, "\x9Ai", -1, wide.data, 16), 3);
  EXPECT_EQ(std::u16string(wide.data), u"ši");
  EXPECT_EQ(wide.data[3], 0x7E);
  // An explicit length converts just that many bytes, no terminator added.
  Guarded<char16_t> part;
  EXPECT_EQ(MultiByteToWideChar(CP_1250, 0, "\x9Ai", 2, part.data, 16), 2);
  EXPECT_EQ(part.data[2], 0x7E);
  // An output size of 0 asks for the size, writing nothing.
  EXPECT_EQ(MultiByteToWideChar(CP_1250, 0, "\x9Ai", -1, nullptr, 0), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_1250, 0, u"ši", -1, nullptr, 0, nullptr, nullptr), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ši", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, nullptr, 0), 2);

  Guarded<char> narrow;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ši", -1, narrow.data, 16, nullptr, nullptr), 3);
  EXPECT_STREQ(narrow.data, "\x9Ai");
  EXPECT_EQ(narrow.data[3], 0x7E);
}

TEST(Cp1250WindowsSemantics, Failures) {
  char16_t wide[2];
  char narrow[2];
  BOOL usedDefault = FALSE;
  struct Case {
    const char* what;
    int (*call)(char16_t*, char*, BOOL*);
    DWORD error;
  };
  const Case cases[] = {
      {"short wide buffer",
       [](char16_t* w, char*, BOOL*) { return MultiByteToWideChar(CP_1250, 0, "abc", -1, w, 2); },
       ERROR_INSUFFICIENT_BUFFER},
      {"short narrow buffer",
       [](char16_t*, char* n, BOOL*) {
         return WideCharToMultiByte(CP_1250, 0, u"abc", -1, n, 2, nullptr, nullptr);
       },
       ERROR_INSUFFICIENT_BUFFER},
      {"short buffer for UTF-8",
       [](char16_t* w, char*, BOOL*) {
         return MultiByteToWideChar(CP_UTF8, 0, "\xC5\xA1\xC5\xA1", 4, w, 1);
       },
       ERROR_INSUFFICIENT_BUFFER},
      {"null source",
       [](char16_t* w, char*, BOOL*) { return MultiByteToWideChar(CP_1250, 0, nullptr, -1, w, 2); },
       ERROR_INVALID_PARAMETER},
      {"zero narrow length",
       [](char16_t* w, char*, BOOL*) { return MultiByteToWideChar(CP_1250, 0, "a", 0, w, 2); },
       ERROR_INVALID_PARAMETER},
      {"zero wide length",
       [](char16_t*, char* n, BOOL*) {
         return WideCharToMultiByte(CP_1250, 0, u"a", 0, n, 2, nullptr, nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"unknown code page",
       [](char16_t* w, char*, BOOL*) { return MultiByteToWideChar(932, 0, "a", 1, w, 2); },
       ERROR_INVALID_PARAMETER},
      {"default character asked of UTF-8",
       [](char16_t*, char* n, BOOL* used) {
         return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, n, 2, nullptr, used);
       },
       ERROR_INVALID_PARAMETER},
      {"ill-formed UTF-8, strict",
       [](char16_t* w, char*, BOOL*) {
         return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, w, 2);
       },
       ERROR_NO_UNICODE_TRANSLATION},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(c.call(wide, narrow, &usedDefault), 0) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
}

TEST(Cp1250WindowsSemantics, DefaultCharacter) {
  char narrow[8];
  BOOL usedDefault = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_1250, WC_NO_BEST_FIT_CHARS, u"Kůň", -1, narrow, 8, nullptr,
                                &usedDefault),
            4);
  EXPECT_FALSE(usedDefault);  // cleared when every unit has its byte
  // No best-fit substitutes: å does not become a.
  EXPECT_EQ(WideCharToMultiByte(CP_1250, WC_NO_BEST_FIT_CHARS, u"\u00E5\U0001F600", -1, narrow, 8,
                                nullptr, &usedDefault),
            4);
  EXPECT_TRUE(usedDefault);
  EXPECT_STREQ(narrow, "???");
  EXPECT_EQ(WideCharToMultiByte(CP_1250, 0, u"xå", 2, narrow, 8, "*", nullptr), 2);
  EXPECT_EQ(std::string(narrow, 2), "x*");
}

TEST(Cp1250WindowsSemantics, Utf8) {
  char16_t wide[16];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "Kůň \xF0\x9F\x98\x80", -1, wide, 16), 7);
  EXPECT_EQ(std::u16string(wide), u"Kůň \U0001F600");
  // Ill-formed input becomes U+FFFD when not strict.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF" "b", 3, wide, 16), 3);
  EXPECT_EQ(std::u16string(wide, 3), u"a\uFFFDb");

  char narrow[16];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"Kůň \U0001F600", -1, narrow, 16, nullptr, nullptr), 11);
  EXPECT_STREQ(narrow, "Kůň \xF0\x9F\x98\x80");
  // A lone surrogate is written as U+FFFD.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\xD800", 1, narrow, 16, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(narrow, 3), "\xEF\xBF\xBD");
}

using namespace vl::literals;

// Converted at compile time: usable in constant expressions.
static_assert("Kůň"_cp1250[1] == '\xF9' && "Kůň"_cp1250[2] == '\xF2' && "Kůň"_cp1250[3] == 0);

TEST(Cp1250Literal, HoldsCodePage1250Bytes) {
  struct {
    const char* literal;
    const char* expected;
  } cases[] = {
      {"Příliš žluťoučký kůň"_cp1250, "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2"},
      {"ÚŮĚŠČŘŽÝÁÍÉĎŤŇ"_cp1250, "\xDA\xD9\xCC\x8A\xC8\xD8\x8E\xDD\xC1\xCD\xC9\xCF\x8D\xD2"},
      {"€ „“ – …"_cp1250, "\x80 \x84\x93 \x96 \x85"},
      {"ASCII \\ 0x7F\x7F"_cp1250, "ASCII \\ 0x7F\x7F"},
      {""_cp1250, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.literal, c.expected);
  // One array per literal text.
  EXPECT_EQ("Výkres"_cp1250, "Výkres"_cp1250);
}

}  // namespace
