#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

class EndOfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_eof_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "log.txt", std::ios::binary) << "0123456789";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::u16string path() const { return (dir_ / "log.txt").u16string(); }
  std::string content() const {
    std::ifstream in(dir_ / "log.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(EndOfFileTest, FileEndsAtThePointer) {
  struct Case {
    LONG position;
    const char* content;
  };
  const Case cases[] = {{4, "0123"}, {0, ""}, {10, "0123456789"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    std::ofstream(dir_ / "log.txt", std::ios::binary) << "0123456789";
    HANDLE file = CreateFileW(path().c_str(), GENERIC_READ | GENERIC_WRITE,
                              0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_EQ(SetFilePointer(file, c.position, nullptr, FILE_BEGIN), DWORD(c.position));
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), DWORD(c.position));
    // The pointer stays: writing goes on at the new end.
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(content(), std::string(c.content) + "x");
  }
}

TEST_F(EndOfFileTest, PointerPastTheEndExtendsWithZeros) {
  HANDLE file = CreateFileW(path().c_str(), GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFilePointer(file, 12, nullptr, FILE_BEGIN);
  EXPECT_TRUE(SetEndOfFile(file));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(content(), std::string("0123456789\0\0", 12));
}

TEST_F(EndOfFileTest, NeedsWriteAccessAndAFileHandle) {
  HANDLE file = CreateFileW(path().c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFilePointer(file, 3, nullptr, FILE_BEGIN);
  EXPECT_FALSE(SetEndOfFile(file));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(content(), "0123456789");

  EXPECT_FALSE(SetEndOfFile(file));  // closed
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
