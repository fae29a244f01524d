// The ceiling library merge through vltools.vmx's export, as the library
// merge of another module calls it, with a stand-in table naming the
// library folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "platform/win_types.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using MergeProc = int (*)(HWND, const char*, const char*, int);

fs::path g_folder;
std::vector<int> g_askedKinds;

bool libraryPath(int kind, char* buffer, int size) {
  g_askedKinds.push_back(kind);
  std::string folder = g_folder.string() + "/";
  if (int(folder.size()) >= size)
    return false;
  std::strcpy(buffer, folder.c_str());
  return true;
}

// A steel beam library: one group "I" with the beam "I 200" (width 90,
// height 200, 26.2 kg/m, bearing 150, no shape), as the tree file holds it.
std::vector<std::uint8_t> steelLibrary(const char* groupName) {
  std::vector<std::uint8_t> out = {0xDA, 0xDA, 0x57, 0x13, 1, 0, 0, 0};
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto putDouble = [&](double v) {
    std::uint8_t b[8];
    std::memcpy(b, &v, 8);
    out.insert(out.end(), b, b + 8);
  };
  auto declare = [&](const char* name) {
    out.push_back(1);
    put32(std::uint32_t(std::strlen(name)));
    out.insert(out.end(), name, name + std::strlen(name));
  };
  auto text = [&](const char* t) { out.insert(out.end(), t, t + std::strlen(t) + 1); };
  declare("dbItemBase");
  declare("steelTypeBeam");
  out.push_back(2);
  put32(1);
  put32(std::uint32_t(4 + std::strlen(groupName) + 1 + 4 + 32));
  put32(2);
  text(groupName);
  put32(0);
  for (int i = 0; i < 4; ++i)
    putDouble(0);
  out.push_back(3);
  declare("steelBeam");
  out.push_back(2);
  put32(2);
  put32(4 + 6 + 4 * 8 + 4 + 32);
  put32(1);
  text("I 200");
  for (double v : {90.0, 200.0, 26.2, 150.0})
    putDouble(v);
  put32(0);
  for (int i = 0; i < 4; ++i)
    putDouble(0);
  out.push_back(4);
  out.push_back(4);
  return out;
}

std::vector<std::uint8_t> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CeilingExports : public ::testing::Test {
 protected:
  void SetUp() override {
    g_folder = vltest::newTempFolder();
    g_askedKinds.clear();
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    merge_ = vl::exportAs<MergeProc>(GetProcAddress(module_, "mergeCeilingLibrary"));
    ASSERT_NE(merge_, nullptr);
    host_.table()->GetLibraryPath = libraryPath;
  }
  void TearDown() override {
    if (module_)
      FreeLibrary(module_);
    fs::remove_all(g_folder);
  }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  MergeProc merge_ = nullptr;
};

TEST_F(CeilingExports, MergeIntoTheUsersLibrary) {
  fs::create_directory(g_folder / "delivery");
  std::vector<std::uint8_t> delivered = steelLibrary("I");
  std::ofstream(g_folder / "delivery" / "ceiling_steel.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(delivered.data()), std::streamsize(delivered.size()));
  const std::string source = (g_folder / "delivery").string() + "\\";

  // Not a ceiling library: the next step of the caller's is due.
  EXPECT_EQ(merge_(nullptr, source.c_str(), nullptr, 21), 1);
  EXPECT_TRUE(g_askedKinds.empty());
  // A missing library of the user's becomes the delivered one.
  EXPECT_EQ(merge_(nullptr, source.c_str(), nullptr, 17), 0);
  EXPECT_EQ(g_askedKinds, std::vector<int>{17});
  EXPECT_EQ(bytesOf(g_folder / "ceiling_steel.dat"), delivered);
  // A delivery whose group differs in letter case renames the user's group.
  std::vector<std::uint8_t> renamed = steelLibrary("i");
  std::ofstream(g_folder / "delivery" / "ceiling_steel.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(renamed.data()), std::streamsize(renamed.size()));
  EXPECT_EQ(merge_(nullptr, source.c_str(), "", 17), 0);
  EXPECT_EQ(bytesOf(g_folder / "ceiling_steel.dat"), renamed);
  // Without a source.
  EXPECT_EQ(merge_(nullptr, nullptr, nullptr, 17), -1);
  // Without a folder.
  host_.table()->GetLibraryPath = nullptr;
  EXPECT_EQ(merge_(nullptr, source.c_str(), nullptr, 16), -2);
}

}  // namespace
