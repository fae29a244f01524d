#include "services/linetypes/linetype_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/cp1250_literal.h"
#include "platform/text.h"
#include "services/linetypes/linetype_host.h"

namespace {

namespace fs = std::filesystem;
using namespace vl::literals;

class LinetypeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "linetypesXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "slb");
    fs::create_directories(folder_ / "support");
    releaseLinetypeLibrary();
  }
  void TearDown() override {
    releaseLinetypeLibrary();
    setLinetypeHost({});
    fs::remove_all(folder_);
  }

  std::u16string write(const fs::path& relative, const std::string& content) {
    std::ofstream(folder_ / relative, std::ios::binary) << content;
    return vl::text::fromUtf8((folder_ / relative).string());
  }

  // A path store of two lists, "SLB" and "ACAD_SUPPORT", over two folders;
  // every lookup is recorded as "list:name".
  void installHost(std::u16string stdFile) {
    linetypeHost host;
    host.lookupFile = [this](const char16_t* name, const char16_t* list) {
      std::u16string found;
      std::map<std::u16string, fs::path> lists = {{u"SLB", folder_ / "slb"},
                                                  {u"ACAD_SUPPORT", folder_ / "support"}};
      for (const auto& [listName, dir] : lists) {
        if (list && listName != list) continue;
        fs::path candidate = dir / vl::text::toUtf8(name);
        if (found.empty() && fs::exists(candidate)) found = vl::text::fromUtf8(candidate.string());
      }
      lookups_ += vl::text::toUtf8(list ? list : u"*") + ":" + vl::text::toUtf8(name) + " ";
      return found;
    };
    host.findStdLinetypeFile = [stdFile] { return stdFile; };
    setLinetypeHost(host);
  }

  fs::path folder_;
  std::string lookups_;
};

TEST_F(LinetypeServices, OpensBareNamesThroughTheSupportFolders) {
  installHost(u"");
  write("slb/a.lin", "*FROMSLB,in slb ;remark here\nA,1,-1\n");
  write("support/b.lin", "*FROMSUPPORT,in support\n1\n");

  linetypeLibrary* a = openLinetypeLibrary(u"a.lin");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(lookups_, "SLB:a.lin ");
  const char* description = "stale";
  const char* remark = "stale";
  EXPECT_STREQ(GetLinetypeAt(a, 0, &description, &remark), "FROMSLB");
  EXPECT_STREQ(description, "in slb ");
  EXPECT_STREQ(remark, "remark here");
  EXPECT_EQ(GetLinetypeAt(a, 1, &description, nullptr), nullptr);
  EXPECT_EQ(description, nullptr);
  FreeLinetypeFile(a);

  lookups_.clear();
  linetypeLibrary* b = openLinetypeLibrary(u"b.lin");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(lookups_, "SLB:b.lin *:b.lin ");
  EXPECT_STREQ(GetLinetypeAt(b, 0, nullptr, nullptr), "FROMSUPPORT");
  FreeLinetypeFile(b);

  // A path is used as it stands; a file that is nowhere or does not parse
  // gives null.
  lookups_.clear();
  std::u16string direct = write("direct.lin", "*DIRECT,d\n1\n");
  linetypeLibrary* c = openLinetypeLibrary(direct.c_str());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(lookups_, "");
  FreeLinetypeFile(c);
  EXPECT_EQ(openLinetypeLibrary(u"missing.lin"), nullptr);
  write("slb/bad.lin", "*BAD,b\n0.5x\n");
  EXPECT_EQ(openLinetypeLibrary(u"bad.lin"), nullptr);
  EXPECT_EQ(GetLinetypeAt(nullptr, 0, nullptr, nullptr), nullptr);
  FreeLinetypeFile(nullptr);
}

TEST_F(LinetypeServices, StandardLibrary) {
  std::string czech = "Čárkovaná ř"_cp1250;
  installHost(write("slb/ICADISO.LIN", "*DASHED,Dashed __ __\nA,.5,-.25\n"
                                       "*ALIGNONLY," + czech + "\nA\n"
                                       "*LABEL,with text\nA,[\"T\",STANDARD],-1\n"));
  double* pattern = nullptr;
  unsigned count = 99;
  ASSERT_TRUE(GetStdLinetypePattern("dashed", &pattern, &count));
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(pattern[0], 0.5);
  EXPECT_EQ(pattern[1], -0.25);
  EXPECT_FALSE(GetStdLinetypePattern("ALIGNONLY", &pattern, &count));
  EXPECT_EQ(pattern, nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(GetStdLinetypePattern("nothing", &pattern, &count));
  ASSERT_TRUE(GetStdLinetypePattern("Label", &pattern, &count));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(pattern[0], -1.0);

  char name[8];
  char description[64];
  ASSERT_TRUE(GetStdLinetypeAt(1, name, sizeof name, description, sizeof description));
  EXPECT_STREQ(name, "ALIGNON");  // cut to size - 1
  EXPECT_EQ(std::string(description), czech);
  EXPECT_TRUE(GetStdLinetypeAt(2, name, sizeof name, nullptr, 0));
  EXPECT_FALSE(GetStdLinetypeAt(3, name, sizeof name, description, sizeof description));
  EXPECT_FALSE(GetStdLinetypeAt(-1, name, sizeof name, description, sizeof description));
}

// The standard library is made once: a missing file leaves it empty even
// when the file appears later.
TEST_F(LinetypeServices, MissingStandardFileLeavesTheLibraryEmpty) {
  std::u16string path = vl::text::fromUtf8((folder_ / "slb" / "ICADISO.LIN").string());
  installHost(path);
  char name[32];
  EXPECT_FALSE(GetStdLinetypeAt(0, name, sizeof name, nullptr, 0));
  write("slb/ICADISO.LIN", "*DASHED,Dashed\nA,.5,-.25\n");
  EXPECT_FALSE(GetStdLinetypeAt(0, name, sizeof name, nullptr, 0));
  ASSERT_NE(standardLinetypeLibrary(), nullptr);
  EXPECT_TRUE(standardLinetypeLibrary()->records().empty());
  releaseLinetypeLibrary();
  EXPECT_TRUE(GetStdLinetypeAt(0, name, sizeof name, nullptr, 0));
  EXPECT_STREQ(name, "DASHED");
}

}  // namespace
