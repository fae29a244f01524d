// mergeLibraryFiles through the module's export over a stand-in table:
// the kinds reach the merge step of their family and its answer comes back;
// the insulation patterns merged into a library read back by the library
// reader and byte for byte; the layer files of a folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "insulation/pattern_library.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/ui.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace vl::literals;

using MergeProc = int (*)(HWND, const char*, const char*, int);

std::string g_insulationFolder, g_layerFolder;
std::vector<std::pair<int, int>> g_locks;
int g_lockAnswer = 1;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class LibraryMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "program");
    fs::copy_file(fs::path(VL_RUN_DIR) / "vltools.vlr", folder_ / "program" / "vltools.vlr");
    module_ = vltest::loadAs(fs::path(VL_RUN_DIR) / "vltools.vmx", folder_ / "program", "vltools.vmx");
    ASSERT_NE(module_, nullptr);
    merge_ = vl::exportAs<MergeProc>(GetProcAddress(module_, "mergeLibraryFiles"));
    ASSERT_NE(merge_, nullptr);
    fs::create_directories(folder_ / "IZOLACE");
    fs::create_directories(folder_ / "HLADINY");
    g_insulationFolder = (folder_ / "IZOLACE").string() + "\\";
    g_layerFolder = (folder_ / "HLADINY").string() + "/";
    g_locks.clear();
    g_lockAnswer = 1;
    Export2D* t = host_.table();
    t->GetLibraryPath = [](int kind, char* buffer, int size) {
      const std::string* folder = kind == 12 ? &g_insulationFolder : kind == 11 ? &g_layerFolder : nullptr;
      if (!folder) return false;
      std::snprintf(buffer, size, "%s", folder->c_str());
      return true;
    };
    t->LockLibrary = [](int kind, int flags) {
      g_locks.push_back({kind, flags});
      return flags == 9 ? g_lockAnswer : 1;
    };
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    vl::platform::headlessUi().clear();
    if (module_) FreeLibrary(module_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  int merge(const fs::path& source, const char* target, int kind) {
    std::string s = source.string();
    return merge_(nullptr, source.empty() ? nullptr : s.c_str(), target, kind);
  }

  fs::path library() const { return folder_ / "IZOLACE" / "VARLEK.ISL"; }

  vltest::standInHost host_;
  fs::path folder_;
  HMODULE module_ = nullptr;
  MergeProc merge_ = nullptr;
};

// A tile record as the tile library writes it.
std::string tile(int id, int typeId, const std::string& name, int level) {
  char text[200];
  std::snprintf(text, sizeof text, "%-11u%-11u%-50s%-11u%-11u%-11u%-11u%-11u%u\r\n", unsigned(id), unsigned(typeId),
                name.c_str(), typeId ? 1u : 0u, 0u, 0u, 0u, 0u, unsigned(level));
  return text;
}

// Each family's kinds reach its own step, whose answer comes back as it
// is; a kind no step takes answers 1.
TEST_F(LibraryMergeTest, KindsReachTheirStepsAndTheAnswersComeBack) {
  writeFile(folder_ / "junk.dat", "nothing of a library\r\n");
  const fs::path junk = folder_ / "junk.dat", none = folder_ / "none.dat";
  const std::string target = (folder_ / "target.dat").string();
  struct Case {
    int kind;
    fs::path source;
    const char* target;
    int expected;
  };
  const std::vector<Case> cases = {
      {5, junk, nullptr, 1},       {21, junk, nullptr, 1},  {-1, junk, nullptr, 1},
      // The ceiling libraries: a source that cannot be opened, no folder
      // for the user's library (the stand-in table names none), a source
      // that is no library of the kind.
      {16, none, target.c_str(), -1}, {17, junk, nullptr, -2}, {18, junk, target.c_str(), -3},
      {19, none, target.c_str(), -1}, {20, junk, nullptr, -2},
      // The bubble libraries without a destination or a folder for it.
      {24, fs::path(), target.c_str(), -1}, {24, junk, nullptr, -2},     {25, junk, nullptr, -2}, {26, junk, nullptr, -2}, {27, junk, nullptr, -2},
      // The tile library: no source.
      {7, fs::path(), target.c_str(), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(merge(c.source, c.target, c.kind), c.expected) << "kind " << c.kind;
  EXPECT_TRUE(g_locks.empty());
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(LibraryMergeTest, ATileLibraryIsMerged) {
  writeFile(folder_ / "tiles.txt", tile(1, 0, "Obklady", 1) + tile(2, 5, "Bílý", 2));
  writeFile(folder_ / "source.txt", tile(1, 0, "Obklady", 1) + tile(2, 7, "Modrý", 2));
  EXPECT_EQ(merge(folder_ / "source.txt", (folder_ / "tiles.txt").string().c_str(), 7), 0);
  // The new type joins its folder first, as the tile library orders it.
  EXPECT_EQ(readFile(folder_ / "tiles.txt"), tile(1, 0, "Obklady", 1) + tile(2, 7, "Modrý", 2) + tile(3, 5, "Bílý", 2));
}

// The user's pattern library, locked for the merge: a header that differs
// only in case exists already; one with a blank after its comma is new, as
// the description keeps the blank; comments, empty lines and records
// before the first header write nothing; each new pattern follows an empty
// line, its lines trimmed.
TEST_F(LibraryMergeTest, NewInsulationPatternsAreAppendedTrimmed) {
  const std::string before = "*VATA,minerální vata\r\nT:0,0.5\r\nL:1,0\r\n*PEN\r\nL:1,0\r\n"_cp1250;
  writeFile(library(), before);
  writeFile(folder_ / "delivered.isl",
            "# dodávka\r\n\r\n  L:9,9\r\n*vata  ,MINERÁLNÍ VATA\r\nL:2,0\r\n*pen\nL:3,0\n"
            "  *VATA, minerální vata\r\n   R:0,0.5  \r\n\tL:1,0\r\n# konec\r\n"
            "*KAMEN,kamenná vlna, hrubá\r\nA:0.5,0.5,1,0\r\n"_cp1250);
  EXPECT_EQ(merge(folder_ / "delivered.isl", nullptr, 12), 0);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{12, 9}, {12, 4}}));
  EXPECT_EQ(readFile(library()), before +
                                     "\r\n\r\n*VATA, minerální vata\r\nR:0,0.5\r\nL:1,0\r\n"
                                     "\r\n\r\n*KAMEN,kamenná vlna, hrubá\r\nA:0.5,0.5,1,0\r\n"_cp1250);
  insulation::patternList patterns;
  ASSERT_TRUE(insulation::loadPatternLibrary(library().string().c_str(), patterns));
  ASSERT_EQ(patterns.size(), 4u);
  EXPECT_EQ(patterns[2].name, "VATA");
  EXPECT_EQ(patterns[3].name, "KAMEN");
  EXPECT_EQ(patterns[3].description, "kamenná vlna, hrubá"_cp1250);
}

// A given target is a file, or a folder that gets the library's name, and
// is not locked; the source may be a folder too.
TEST_F(LibraryMergeTest, AGivenTargetIsNotLocked) {
  fs::create_directories(folder_ / "dodavka");
  writeFile(folder_ / "dodavka" / "VARLEK.ISL", "*NOVY\r\nL:1,0\r\n");
  writeFile(folder_ / "jinde.isl", "*STARY\r\nL:1,0\r\n");
  const std::string target = (folder_ / "jinde.isl").string();
  EXPECT_EQ(merge(folder_ / "dodavka/", target.c_str(), 12), 0);
  EXPECT_EQ(readFile(folder_ / "jinde.isl"), "*STARY\r\nL:1,0\r\n\r\n\r\n*NOVY\r\nL:1,0\r\n");
  EXPECT_TRUE(g_locks.empty());
}

TEST_F(LibraryMergeTest, PatternMergeFailuresReleaseTheLock) {
  writeFile(folder_ / "delivered.isl", "*NOVY\r\nL:1,0\r\n");
  // No user library to read: -4, the lock given back.
  EXPECT_EQ(merge(folder_ / "delivered.isl", nullptr, 12), -4);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{12, 9}, {12, 4}}));
  writeFile(library(), "*STARY\r\nL:1,0\r\n");
  // Only a shared lock granted: it is released with 2 and nothing merged.
  g_locks.clear();
  g_lockAnswer = 2;
  EXPECT_EQ(merge(folder_ / "delivered.isl", nullptr, 12), -2);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{12, 9}, {12, 2}}));
  g_locks.clear();
  g_lockAnswer = 3;
  EXPECT_EQ(merge(folder_ / "delivered.isl", nullptr, 12), -2);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{12, 9}}));
  // No source, or one that cannot be opened.
  g_locks.clear();
  g_lockAnswer = 1;
  EXPECT_EQ(merge(fs::path(), nullptr, 12), -1);
  EXPECT_TRUE(g_locks.empty());
  EXPECT_EQ(merge(folder_ / "none.isl", nullptr, 12), -1);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{12, 9}, {12, 4}}));
  EXPECT_EQ(readFile(library()), "*STARY\r\nL:1,0\r\n");
  // No folder configured.
  host_.table()->GetLibraryPath = nullptr;
  EXPECT_EQ(merge(folder_ / "delivered.isl", nullptr, 12), -2);
}

// The layer files go into the layer folder: one there already is first
// moved aside under its title and string 463; a file that cannot be
// copied is shown and the others are still copied.
TEST_F(LibraryMergeTest, LayerFilesAreCopiedIntoTheLayerFolder) {
  fs::create_directories(folder_ / "src" / "SLOZKA.LKM");
  writeFile(folder_ / "src" / "A.LKM", "nove A");
  writeFile(folder_ / "src" / "B.lkm", "nove B");
  writeFile(folder_ / "src" / "C.LKM", "nove C");
  writeFile(folder_ / "src" / "jine.txt", "x");
  writeFile(folder_ / "HLADINY" / "A.LKM", "stare A");
  fs::create_directories(folder_ / "HLADINY" / "B.lkm");  // cannot be overwritten
  EXPECT_EQ(merge(folder_ / "src", nullptr, 11), 0);
  EXPECT_EQ(readFile(folder_ / "HLADINY" / "A.LKM"), "nove A");
  EXPECT_EQ(readFile(folder_ / "HLADINY" / "A_puvodni.LKM"), "stare A");
  EXPECT_EQ(readFile(folder_ / "HLADINY" / "C.LKM"), "nove C");
  EXPECT_FALSE(fs::exists(folder_ / "HLADINY" / "jine.txt"));
  EXPECT_FALSE(fs::exists(folder_ / "HLADINY" / "SLOZKA.LKM"));
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Soubor hladin B.lkm nelze zkopírovat.");
  EXPECT_EQ(boxes[0].caption, u"Sloučení knihoven");
  EXPECT_EQ(boxes[0].style & 0xF0, UINT(MB_ICONERROR));

  // Merged again into a given folder: the name to move aside to is taken,
  // so the move fails and the copy still overwrites the file.
  writeFile(folder_ / "src" / "A.LKM", "novejsi A");
  const std::string target = (folder_ / "HLADINY").string();
  EXPECT_EQ(merge(folder_ / "src/", target.c_str(), 11), 0);
  EXPECT_EQ(readFile(folder_ / "HLADINY" / "A.LKM"), "novejsi A");
  EXPECT_EQ(readFile(folder_ / "HLADINY" / "A_puvodni.LKM"), "stare A");
}

TEST_F(LibraryMergeTest, LayerFileFailures) {
  fs::create_directories(folder_ / "prazdna");
  EXPECT_EQ(merge(folder_ / "prazdna", nullptr, 11), -1);
  EXPECT_EQ(merge(fs::path(), nullptr, 11), -1);
  writeFile(folder_ / "prazdna" / "A.LKM", "x");
  host_.table()->GetLibraryPath = nullptr;
  EXPECT_EQ(merge(folder_ / "prazdna", nullptr, 11), -2);
}

}  // namespace
