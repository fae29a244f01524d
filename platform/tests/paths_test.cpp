#include "platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using namespace vl::platform;

namespace {

// A fresh folder per test, with every drive rooted below it.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_paths_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("VL_DRIVE_ROOT", (dir_ / "drives").c_str(), 1);
    unsetenv("VL_DRIVE_C");
    unsetenv("VL_DRIVE_D");
  }
  void TearDown() override {
    unsetenv("VL_DRIVE_ROOT");
    unsetenv("VL_DRIVE_C");
    unsetenv("VL_DRIVE_D");
    setDriveRoot(u'C', {});
    setDriveRoot(u'D', {});
    fs::remove_all(dir_);
  }
  void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  fs::path dir_;
};

TEST_F(PathsTest, DriveRootFollowsItsSettingOrder) {
  EXPECT_EQ(driveRoot(u'c'), dir_ / "drives" / "c");
  setDriveRoot(u'c', dir_ / "set");
  EXPECT_EQ(driveRoot(u'C'), dir_ / "set");
  setenv("VL_DRIVE_C", (dir_ / "env").c_str(), 1);
  EXPECT_EQ(driveRoot(u'c'), dir_ / "env");
  EXPECT_EQ(driveRoot(u'D'), dir_ / "drives" / "d");
  EXPECT_TRUE(driveRoot(u'1').empty());
}

TEST_F(PathsTest, DriveRootFallsBackToHomeFolder) {
  unsetenv("VL_DRIVE_ROOT");
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", dir_.c_str(), 1);
  EXPECT_EQ(driveRoot(u'e'), dir_ / ".varlek" / "drives" / "e");
  setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PathsTest, ResolvesComponentsWithoutCase) {
  fs::path root = dir_ / "drives" / "c";
  touch(root / "Varlek" / "DAT" / "Measures.VMX");
  EXPECT_EQ(nativePath(u"C:\\VARLEK\\dat\\MEASURES.vmx"), root / "Varlek" / "DAT" / "Measures.VMX");
  EXPECT_EQ(nativePath(u"c:/varlek/Dat/measures.vmx"), root / "Varlek" / "DAT" / "Measures.VMX");
  // Missing components keep their spelling; mixed and doubled separators.
  EXPECT_EQ(nativePath(u"C:\\varlek\\New\\\\Sub/File.INI"), root / "Varlek" / "New" / "Sub" / "File.INI");
  EXPECT_EQ(nativePath(u"C:\\varlek\\"), root / "Varlek" / "");
  EXPECT_EQ(nativePath(u"C:"), root);
}

TEST_F(PathsTest, ExactMatchWinsOverOtherCase) {
  fs::path root = dir_ / "drives" / "c";
  touch(root / "a.txt");
  touch(root / "A.TXT");
  EXPECT_EQ(nativePath(u"C:\\A.TXT"), root / "A.TXT");
  EXPECT_EQ(nativePath(u"C:\\a.txt"), root / "a.txt");
  // Neither spelling exact: the first in name order, every time.
  EXPECT_EQ(nativePath(u"C:\\a.TXT"), root / "A.TXT");
}

TEST_F(PathsTest, CzechNamesMatchWithoutCase) {
  fs::path root = dir_ / "drives" / "d";
  touch(root / "Výkresy" / "Řez.dwg");
  EXPECT_EQ(nativePath(u"D:\\VÝKRESY\\řez.DWG"), root / "Výkresy" / "Řez.dwg");
  // The narrow form arrives in code page 1250.
  EXPECT_EQ(nativePathA(vl::text::utf8ToCp1250("d:\\výkresy\\ŘEZ.dwg")),
            root / "Výkresy" / "Řez.dwg");
}

TEST_F(PathsTest, PathsWithoutDrive) {
  touch(dir_ / "Sub" / "File.txt");
  std::u16string absolute = vl::text::fromUtf8(dir_.string()) + u"\\sub\\FILE.TXT";
  EXPECT_EQ(nativePath(absolute), dir_ / "Sub" / "File.txt");

  fs::path saved = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(nativePath(u"sub\\file.txt"), fs::path("Sub") / "File.txt");
  EXPECT_EQ(nativePath(u".\\SUB\\..\\sub"), fs::path("Sub") / ".." / "Sub");
  fs::current_path(saved);
  EXPECT_TRUE(nativePath(u"").empty());
}

TEST_F(PathsTest, HomePathReversesTheMapping) {
  setDriveRoot(u'D', dir_ / "d-root");
  EXPECT_EQ(homePath(dir_ / "drives" / "c" / "Varlek" / "x.ini"), u"C:\\Varlek\\x.ini");
  EXPECT_EQ(homePath(dir_ / "drives" / "c"), u"C:\\");
  EXPECT_EQ(homePath(dir_ / "d-root" / "a" / ".." / "b"), u"D:\\b");
  // Not under a drive root: the folders stay, with the home separator.
  EXPECT_EQ(homePath("/usr/share/x"), u"\\usr\\share\\x");
  // A root nested in another's wins.
  setDriveRoot(u'D', dir_ / "drives" / "c" / "inner");
  EXPECT_EQ(homePath(dir_ / "drives" / "c" / "inner" / "f"), u"D:\\f");
  // Round trip.
  EXPECT_EQ(homePath(nativePath(u"C:\\Dir\\File.txt")), u"C:\\Dir\\File.txt");
}

TEST(SameFileName, ComparesWithoutCase) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool same;
  } cases[] = {
      {u"Measures.VMX", u"MEASURES.vmx", true},
      {u"čřů", u"ČŘŮ", true},
      {u"žluťoučký kůň", u"ŽLUŤOUČKÝ KŮŇ", true},
      {u"ěščřžýáíéúů", u"ĚŠČŘŽÝÁÍÉÚŮ", true},
      {u"àéö", u"ÀÉÖ", true},
      {u"abc", u"abd", false},
      {u"abc", u"abcd", false},
      {u"a", u"á", false},
      {u"", u"", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sameFileName(c.a, c.b), c.same) << vl::text::toUtf8(c.a) << " / " << vl::text::toUtf8(c.b);
}

TEST(ExpandEnvironmentStrings, FollowsHomeSystemRules) {
  SetEnvironmentVariableW(u"VL_TVAR", u"WINE");
  SetEnvironmentVariableW(u"VL_INDIRECT", u"Foo%VL_TVAR%Bar");
  struct Case {
    const char16_t* source;
    const char16_t* expanded;
  } cases[] = {
      {u"%VL_TVAR% long", u"WINE long"},
      {u"%VL_TVAR%%VL_TVAR%", u"WINEWINE"},
      {u"%vl_tvar%", u"WINE"},  // names compare without case
      {u"%VL_UNSET_1% x", u"%VL_UNSET_1% x"},
      {u"%VL_UNSET_1%VL_TVAR%", u"%VL_UNSET_1%VL_TVAR%"},
      {u"100%", u"100%"},
      {u"%%", u"%%"},
      {u"-%VL_INDIRECT%-", u"-Foo%VL_TVAR%Bar-"},  // values are not expanded again
      {u"a%VL_TVAR", u"a%VL_TVAR"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    char16_t out[64];
    std::u16string expected = c.expanded;
    EXPECT_EQ(ExpandEnvironmentStringsW(c.source, out, 64), expected.size() + 1);
    EXPECT_EQ(std::u16string(out), expected);
  }
  SetEnvironmentVariableW(u"VL_TVAR", nullptr);
  SetEnvironmentVariableW(u"VL_INDIRECT", nullptr);
}

TEST(ExpandEnvironmentStrings, ReportsTheSizeNeeded) {
  SetEnvironmentVariableW(u"VL_TVAR", u"WINE");
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%VL_TVAR% x", nullptr, 0), 7u);
  char16_t small[6] = u"zzzzz";
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%VL_TVAR% x", small, 6), 7u);
  EXPECT_EQ(small[0], u'\0');
  char16_t exact[7];
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%VL_TVAR% x", exact, 7), 7u);
  EXPECT_EQ(std::u16string(exact), u"WINE x");
  SetEnvironmentVariableW(u"VL_TVAR", nullptr);
}

TEST(ExpandEnvironmentStrings, NarrowFormUsesCodePage1250) {
  SetEnvironmentVariableW(u"VL_CZ", u"Žďár");
  char out[32];
  std::string source = vl::text::utf8ToCp1250("%VL_CZ%\\ČR");
  DWORD n = ExpandEnvironmentStringsA(source.c_str(), out, sizeof out);
  EXPECT_EQ(vl::text::cp1250ToUtf8(out), "Žďár\\ČR");
  EXPECT_EQ(n, 8u);
  SetEnvironmentVariableW(u"VL_CZ", nullptr);
}

}  // namespace
