// minizip as the build links it, with the calls and the level the zipped
// packages use: a package written with zip, read back by Python's zipfile,
// and a package Python writes read back with unzip.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "minizip/unzip.h"
#include "minizip/zip.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;

namespace {

class Minizip : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_minizip_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(Minizip, WrittenPackagesReadBackBothWays) {
  std::string package = (dir / "menu.cuix").string();
  zipFile zip = zipOpen(package.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  std::string body(5000, 'a');
  body += "<MenuGroup Name=\"VARLEK\"/>";
  zip_fileinfo info{};
  ASSERT_EQ(zipOpenNewFileInZip(zip, "MenuGroup.cui", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9), ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(zip, body.data(), unsigned(body.size())), ZIP_OK);
  ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  ASSERT_EQ(zipClose(zip, "VARLEK"), ZIP_OK);

  std::string seen = vl::testing::runPythonScript(dir.string(), R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        data = z.read(i.filename)
        print(i.filename, i.compress_type, len(data), data.endswith(b'"VARLEK"/>'), i.compress_size < 200)
    print(z.comment.decode())
with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('a.xml', '<a/>')
    z.writestr('b/c.xml', 'x' * 300)
)",
                                                     {package, (dir / "python.zip").string()});
  EXPECT_EQ(seen, "MenuGroup.cui 8 5026 True True\nVARLEK\n");

  unzFile unzip = unzOpen((dir / "python.zip").c_str());
  ASSERT_NE(unzip, nullptr);
  unz_global_info global{};
  ASSERT_EQ(unzGetGlobalInfo(unzip, &global), UNZ_OK);
  EXPECT_EQ(global.number_entry, 2u);
  std::string names;
  std::size_t total = 0;
  for (int rc = unzGoToFirstFile(unzip); rc == UNZ_OK; rc = unzGoToNextFile(unzip)) {
    char name[256];
    unz_file_info entry{};
    ASSERT_EQ(unzGetCurrentFileInfo(unzip, &entry, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(unzip), UNZ_OK);
    char buffer[512];
    int read = 0;
    while ((read = unzReadCurrentFile(unzip, buffer, sizeof buffer)) > 0) total += std::size_t(read);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(unzCloseCurrentFile(unzip), UNZ_OK);
    names += std::string(name) + " ";
  }
  EXPECT_EQ(names, "a.xml b/c.xml ");
  EXPECT_EQ(total, 304u);
  EXPECT_EQ(unzClose(unzip), UNZ_OK);
}

}  // namespace
