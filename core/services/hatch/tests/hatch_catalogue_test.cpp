#include "services/hatch/hatch_patterns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

std::string dashLine(int dashes) {
  std::string line = "0, 0,0, 0,1";
  for (int i = 0; i < dashes; ++i) line += ", " + std::to_string(i + 1);
  return line + "\n";
}

class HatchCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "hatchXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "SLB");
    hatchCatalogueHost host;
    host.allUsersDataRoot = [this] { return vl::text::fromUtf8(folder_.string()) + u"\\/"; };
    host.standardFileName = [](int type) -> const char* {
      return type == 0 ? "ICADISO.PAT" : type == 1 ? "ICAD.PAT" : nullptr;
    };
    host.listFiles = [this](const std::u16string& dir, const char16_t* mask) {
      asked_ = vl::text::toUtf8(dir) + " " + vl::text::toUtf8(mask);
      return listing_;
    };
    setHatchCatalogueHost(host);
  }
  void TearDown() override {
    releaseHatchPatterns();
    setHatchCatalogueHost({});
    fs::remove_all(folder_);
  }

  void write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / "SLB" / name, std::ios::binary) << content;
    listing_.push_back(vl::text::fromUtf8(name));
  }
  std::vector<const patternRecord*> collect(int findOne = 0, const char* file = nullptr,
                                            const char* pattern = nullptr) {
    patternRecord* records = nullptr;
    int count = -1;
    GetHatchPatterns(slb().c_str(), &records, &count, findOne, file, pattern);
    std::vector<const patternRecord*> result;
    for (int i = 0; i < count; ++i) result.push_back(&records[i]);
    return result;
  }
  std::string slb() const { return (folder_ / "SLB").string(); }

  fs::path folder_;
  std::vector<std::u16string> listing_;
  std::string asked_;
};

TEST_F(HatchCatalogue, MetricStandardFirstStandardLast) {
  write("ICAD.PAT", "*STD,standard\n0,0,0,0,1\n");
  write("other.pat", "*OTHER1,first\n45,0,0,0,1\n*OTHER2,second\n90,0,0,0,1\n");
  write("missing.pat", "");
  fs::remove(folder_ / "SLB" / "missing.pat");  // listed but unreadable: skipped
  write("icadiso.pat", "*METRIC,metric\n0,0,0,0,5\n");
  auto records = collect();
  ASSERT_EQ(records.size(), 4u);
  const char* names[] = {"METRIC", "OTHER1", "OTHER2", "STD"};
  const char* files[] = {"icadiso.pat", "other.pat", "other.pat", "ICAD.PAT"};
  const int kinds[] = {kStandardPatternFile, kOtherPatternFile, kOtherPatternFile,
                       kStandardPatternFile};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(records[i]->name, names[i]);
    EXPECT_STREQ(records[i]->file, files[i]);
    EXPECT_EQ(records[i]->kind, kinds[i]);
    EXPECT_EQ(records[i]->reals[0], 0.0);
    EXPECT_EQ(records[i]->reals[1], 1.0);
    EXPECT_EQ(records[i]->reals[2], 1.0);
  }
  EXPECT_EQ(asked_, slb() + " *.pat");
  EXPECT_EQ(records[1]->lines[0]->angle, 45.0);
  // A second call rebuilds the catalogue instead of adding to it.
  EXPECT_EQ(collect().size(), 4u);
}

TEST_F(HatchCatalogue, DefinitionLines) {
  write("lines.pat",
        "; a comment before the first pattern\n"
        "*LINES, Lines of every kind\r\n"
        "  45, 1,2, 3,4, 0.5,-0.25 ; a comment\r\n"
        "0,0,0,0,1 trailing text\n"  // dropped
        "0,0,0 0,1\n"                // a missing comma: dropped
        + dashLine(63) + dashLine(64) +
        "\n"
        "; a comment line\n"
        "90,0,0,0,2\n"
        "*BARE\n"
        "0,0,0,0,1\n"
        "90,0,0,0,1\n");
  auto records = collect();
  ASSERT_EQ(records.size(), 2u);
  const patternRecord& lines = *records[0];
  EXPECT_STREQ(lines.name, "LINES");
  EXPECT_STREQ(lines.description, "Lines of every kind");
  ASSERT_EQ(lines.lineCount, 3);
  EXPECT_GE(lines.lineCapacity, 3);
  const patternLine& first = *lines.lines[0];
  EXPECT_EQ(first.angle, 45.0);
  EXPECT_EQ(first.xOrigin, 1.0);
  EXPECT_EQ(first.yOrigin, 2.0);
  EXPECT_EQ(first.xOffset, 3.0);
  EXPECT_EQ(first.yOffset, 4.0);
  ASSERT_EQ(first.dashCount, 2);
  EXPECT_EQ(patternDashes(&first)[0], 0.5);
  EXPECT_EQ(patternDashes(&first)[1], -0.25);
  ASSERT_EQ(lines.lines[1]->dashCount, 63);
  EXPECT_EQ(patternDashes(lines.lines[1])[62], 63.0);
  EXPECT_EQ(lines.lines[2]->yOffset, 2.0);
  // Without a comma after the name the next line becomes the description.
  EXPECT_STREQ(records[1]->name, "BARE");
  EXPECT_STREQ(records[1]->description, "0,0,0,0,1");
  ASSERT_EQ(records[1]->lineCount, 1);
  EXPECT_EQ(records[1]->lines[0]->angle, 90.0);
}

TEST_F(HatchCatalogue, FindOne) {
  write("a.pat", "*ONE,one\n0,0,0,0,1\n*TWO,two\n90,0,0,0,1\n45,0,0,0,1\n*THREE,three\n0,0,0,0,3\n");
  write("b.pat", "*TWO,other two\n0,0,0,0,1\n");
  auto two = collect(1, "a.pat", "TWO");
  ASSERT_EQ(two.size(), 1u);
  EXPECT_STREQ(two[0]->description, "two");
  EXPECT_EQ(two[0]->lineCount, 2);
  auto otherTwo = collect(0x101, "b.pat", "TWO");
  ASSERT_EQ(otherTwo.size(), 1u);
  EXPECT_STREQ(otherTwo[0]->description, "other two");
  EXPECT_TRUE(collect(1, "a.pat", "FOUR").empty());
  EXPECT_TRUE(collect(1, "A.PAT", "TWO").empty());  // names are exact
  EXPECT_TRUE(collect(1, "a.pat", "two").empty());
  EXPECT_EQ(collect(0x100, "a.pat", "TWO").size(), 4u);  // only the low byte counts
}

TEST_F(HatchCatalogue, DefaultFolder) {
  patternRecord* records = nullptr;
  int count = -1;
  GetHatchPatterns(nullptr, &records, &count, 0, nullptr, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(asked_, folder_.string() + "\\SLB *.pat");
}

// Without a listing of the host's own, the folder is listed: files in the
// folder's (upper-cased name) order, folders left out, the standard files
// placed first and last.
TEST_F(HatchCatalogue, FolderListingByDefault) {
  hatchCatalogueHost host;
  host.standardFileName = [](int type) -> const char* {
    return type == 0 ? "ICADISO.PAT" : type == 1 ? "ICAD.PAT" : nullptr;
  };
  setHatchCatalogueHost(host);
  write("icad.pat", "*STD,standard\n0,0,0,0,1\n");
  write("b.PAT", "*B,b\n0,0,0,0,1\n");
  write("a.pat", "*A,a\n0,0,0,0,1\n");
  write("ICADISO.PAT", "*ISO,iso\n0,0,0,0,1\n");
  fs::create_directories(folder_ / "SLB" / "folder.pat");
  std::vector<std::string> names;
  for (const patternRecord* r : collect()) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"ISO", "A", "B", "STD"}));
}

}  // namespace
