#include "platform/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr DWORD kSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

std::u16string wide(const char* utf8) { return vl::text::fromUtf8(utf8); }

TEST(FormatMessage, SystemTextsEndWithLineBreakAndReturnTheirLength) {
  struct Case {
    DWORD code;
    const char* text;
  };
  const Case cases[] = {
      {ERROR_MOD_NOT_FOUND, "Uvedený modul nebyl nalezen.\r\n"},
      {ERROR_PROC_NOT_FOUND, "Uvedená procedura nebyla nalezena.\r\n"},
      {ERROR_FILE_NOT_FOUND, "Systém nemůže nalézt uvedený soubor.\r\n"},
      {ERROR_ACCESS_DENIED, "Přístup byl odepřen.\r\n"},
      {ERROR_NO_MORE_FILES, "Nejsou k dispozici žádné další soubory.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    char16_t buffer[256];
    std::u16string expected = wide(c.text);
    DWORD length = FormatMessageW(kSystem, nullptr, c.code, 0, buffer, 256, nullptr);
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(std::u16string(buffer), expected);

    char narrow[256];
    DWORD narrowLength = FormatMessageA(kSystem, nullptr, c.code, 0, narrow, 256, nullptr);
    EXPECT_EQ(narrowLength, expected.size());  // one byte per character in code page 1250
    EXPECT_EQ(std::string(narrow), vl::text::narrow(expected));
  }
}

TEST(FormatMessage, FailuresLeaveTheCallerItsFallback) {
  struct Case {
    DWORD flags;
    DWORD code;
    DWORD size;
    DWORD error;
  };
  const Case cases[] = {
      {kSystem, 0xDEAD, 256, ERROR_MR_MID_NOT_FOUND},
      {kSystem, ERROR_ACCESS_DENIED, 22, ERROR_INSUFFICIENT_BUFFER},  // 21 characters + terminator
      {FORMAT_MESSAGE_FROM_STRING, ERROR_ACCESS_DENIED, 256, ERROR_INVALID_PARAMETER},
      {FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_ACCESS_DENIED, 256, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    char16_t buffer[256] = u"x";
    SetLastError(0);
    EXPECT_EQ(FormatMessageW(c.flags, nullptr, c.code, 0, buffer, c.size, nullptr), 0u);
    EXPECT_EQ(GetLastError(), c.error);
  }
  char16_t exact[23];
  EXPECT_EQ(FormatMessageW(kSystem, nullptr, ERROR_ACCESS_DENIED, 0, exact, 23, nullptr), 22u);
}

TEST(FormatMessage, AllocatedBufferHoldsTheTextUntilLocalFree) {
  char16_t* text = nullptr;
  DWORD length = FormatMessageW(kSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                                ERROR_PATH_NOT_FOUND, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text, length), wide("Systém nemůže nalézt uvedenou cestu.\r\n"));
  EXPECT_EQ(text[length], u'\0');
  EXPECT_EQ(LocalFree(text), nullptr);
}

}  // namespace
