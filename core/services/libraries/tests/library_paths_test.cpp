// Library folders from Library.ini, with the default data folder for kinds
// that have none.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "library_fixture.h"
#include "platform/cp1250_literal.h"
#include "services/libraries/library_slots.h"

namespace fs = std::filesystem;
using namespace vl::literals;

namespace {

class LibraryPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vllibpaths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    useProfileRoot(root);
    writeConfig(root);
  }
  void TearDown() override {
    forgetProfile();
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(LibraryPaths, ConfiguredFoldersAndTheirSeparators) {
  writeLibraryIni(root,
                  "WINDOW_LIBRARY=C:\\lib\\okna\r\n"
                  "DOOR_LIBRARY=C:/lib/dvere/\r\n"
                  "A_LIBRARY=C:\\lib\\a\\\r\n"
                  "S_LIBRARY=C:\\lib\\s\r\n"
                  "DIO_LIBRARY=C:/lib/dio/\r\n" +
                      std::string("LINTEL_TEMPLATE=\"C:\\Knihovny\\Překlady\"\r\n"_cp1250));
  struct Case {
    int kind;
    std::string folder;
    bool configured;
  } cases[] = {
      {0, "C:\\lib\\okna\\", true},
      {1, "C:/lib/dvere/", true},
      {9, "C:\\lib\\a", true},
      {10, "C:\\lib\\s", true},
      {31, "C:/lib/dio", true},
      {32, "C:\\Knihovny\\Překlady\\"_cp1250, true},
      {2, "C:\\Data\\VL\\DAT", false},
      {33, "C:\\Data\\VL\\DAT", false},
      {-1, "C:\\Data\\VL\\DAT", false},
  };
  for (const Case& c : cases) {
    char buffer[260] = "junk";
    EXPECT_EQ(GetLibraryPath(c.kind, buffer, sizeof buffer), c.configured) << c.kind;
    EXPECT_EQ(buffer, c.folder) << c.kind;
  }
}

TEST_F(LibraryPaths, SmallBuffersAreNeverOverrun) {
  writeLibraryIni(root, "WINDOW_LIBRARY=C:\\lib\\okna\r\nA_LIBRARY=C:\\lib\\a\\\r\n");
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  // The value cut to the buffer as the profile read cuts it; no room is
  // left for the separator.
  EXPECT_TRUE(GetLibraryPath(0, buffer, 8));
  EXPECT_STREQ(buffer, "C:\\lib\\");
  EXPECT_EQ(buffer[8], '#');
  EXPECT_TRUE(GetLibraryPath(0, buffer, 12));
  EXPECT_STREQ(buffer, "C:\\lib\\okna");
  EXPECT_TRUE(GetLibraryPath(0, buffer, 13));
  EXPECT_STREQ(buffer, "C:\\lib\\okna\\");
  EXPECT_TRUE(GetLibraryPath(9, buffer, 10));
  EXPECT_STREQ(buffer, "C:\\lib\\a");
  EXPECT_FALSE(GetLibraryPath(5, buffer, 6));
  EXPECT_STREQ(buffer, "C:\\Da");
  EXPECT_FALSE(GetLibraryPath(0, buffer, 0));
  EXPECT_FALSE(GetLibraryPath(0, nullptr, 10));
}

TEST_F(LibraryPaths, WithoutLibraryIniEveryKindTakesTheDataFolder) {
  char buffer[260];
  for (int kind = 0; kind < kLibraryKindCount; ++kind) {
    EXPECT_FALSE(GetLibraryPath(kind, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "C:\\Data\\VL\\DAT");
  }
  EXPECT_STREQ(libraryKey(13), "BUBBLE_ANNOTATION");
  EXPECT_STREQ(libraryKey(28), "LINTELACTION_LIBRARY");
  EXPECT_EQ(libraryKey(33), nullptr);
}

}  // namespace
