#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// Drive C: rooted in a fresh folder holding a few support files.
class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_find_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "c" / "Support" / "Fonts");
    setenv("VL_DRIVE_C", (dir_ / "c").c_str(), 1);
    write("Support/acadiso.lin", "1234");
    write("Support/ACAD.LIN", "");
    write("Support/beton.PAT", "12345678");
    write("Support/cihla.pat", "");
    write("Support/pat.txt", "");
    write("Support/README", "");
    write("Support/Žula.pat", "");
  }
  void TearDown() override {
    unsetenv("VL_DRIVE_C");
    fs::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / "c" / name, std::ios::binary) << content;
  }
  // The names a search gives, in order; the last error after the end.
  std::vector<std::string> names(const char* pattern, DWORD& endError) {
    std::vector<std::string> out;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(vl::text::fromUtf8(pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
      endError = GetLastError();
      return out;
    }
    do out.push_back(vl::text::toUtf8(data.cFileName));
    while (FindNextFileW(search, &data));
    endError = GetLastError();
    EXPECT_TRUE(FindClose(search));
    return out;
  }
  fs::path dir_;
};

using Names = std::vector<std::string>;

TEST_F(FindFilesTest, WildcardsMatchNamesWithoutCase) {
  struct Case {
    const char* pattern;
    Names expected;
    DWORD endError;
  };
  const Case cases[] = {
      {"C:\\Support\\*.pat", {"beton.PAT", "cihla.pat", "Žula.pat"}, ERROR_NO_MORE_FILES},
      {"c:/support/ACAD*.LIN", {"ACAD.LIN", "acadiso.lin"}, ERROR_NO_MORE_FILES},
      {"C:\\SUPPORT\\?ihla.*", {"cihla.pat"}, ERROR_NO_MORE_FILES},
      {"C:\\Support\\readme", {"README"}, ERROR_NO_MORE_FILES},
      {"C:\\Support\\*.*",
       {".", "..", "ACAD.LIN", "acadiso.lin", "beton.PAT", "cihla.pat", "Fonts", "pat.txt", "README",
        "Žula.pat"},
       ERROR_NO_MORE_FILES},
      {"C:\\Support\\Fonts\\*", {".", ".."}, ERROR_NO_MORE_FILES},
      {"C:\\*", {"Support"}, ERROR_NO_MORE_FILES},  // a drive root has no "." and ".."
      {"C:\\Support\\*.shx", {}, ERROR_FILE_NOT_FOUND},
      {"C:\\Support\\acad?.lin", {}, ERROR_FILE_NOT_FOUND},  // "?" stands for exactly one
      {"C:\\Missing\\*.pat", {}, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    DWORD endError = 0;
    EXPECT_EQ(names(c.pattern, endError), c.expected);
    EXPECT_EQ(endError, c.endError);
  }
}

TEST_F(FindFilesTest, EntriesCarryAttributesSizesAndTimes) {
  fs::path readOnly = dir_ / "c" / "Support" / "cihla.pat";
  chmod(readOnly.c_str(), 0444);
  struct Case {
    const char* name;
    DWORD attributes;
    DWORD size;
  };
  const Case cases[] = {
      {"beton.PAT", FILE_ATTRIBUTE_NORMAL, 8},
      {"cihla.pat", FILE_ATTRIBUTE_READONLY, 0},
      {"Fonts", FILE_ATTRIBUTE_DIRECTORY, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WIN32_FIND_DATAW data;
    std::u16string pattern = u"C:\\Support\\" + vl::text::fromUtf8(c.name);
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, c.attributes);
    EXPECT_EQ(data.nFileSizeLow, c.size);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.cAlternateFileName[0], u'\0');

    WIN32_FILE_ATTRIBUTE_DATA expected;
    ASSERT_TRUE(GetFileAttributesExW(pattern.c_str(), GetFileExInfoStandard, &expected));
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, expected.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, expected.ftLastWriteTime.dwHighDateTime);
    EXPECT_FALSE(FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
  }
}

TEST_F(FindFilesTest, FindHandlesKeepToTheirKind) {
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"C:\\Support\\*.pat", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  HANDLE file = CreateFileW(u"C:\\Support\\pat.txt", GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);

  EXPECT_FALSE(FindNextFileW(file, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindClose(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(file));  // still open after the refused FindClose

  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindNextFileW(search, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindClose(search));
}

}  // namespace
