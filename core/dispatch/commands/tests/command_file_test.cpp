// Loading regCmds.dat: the key, the RSA blocks and the table, on files made
// by the openssl command-line tool and by our signing tool
// (make_fixture.sh), and on the product's own table made by the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch/commands/cmd_stack.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace {

fs::path fixture(const char* name) { return fs::path(VL_COMMAND_FIXTURE) / name; }

std::u16string wide(const fs::path& path) { return vl::text::fromUtf8(path.string()); }

std::vector<char> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CommandFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_cmdtab_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    for (HMODULE module : modules_) FreeLibrary(module);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A resource module of the test's own that carries `key` as the
  // resource "BINARY" "RSA_KEY", as vlcore.irx carries the product's; freed
  // with the test.
  HMODULE keyModule(const std::string& name, const std::vector<char>& key) {
    write((name + ".key").c_str(), key);
    fs::path resources = dir_ / (name + ".res");
    std::ofstream(resources) << "BINARY BINARY RSA_KEY file " << name << ".key\n";
    HMODULE module = LoadLibraryW(wide(resources).c_str());
    if (module) modules_.push_back(module);
    return module;
  }
  HMODULE keyModule(const std::string& name, const fs::path& keyFile) {
    return keyModule(name, readAll(keyFile));
  }

  // A table that decodes with the openssl fixture's key.
  cmdStack opensslTable() { return cmdStack(keyModule("openssl", fixture("openssl/regCmds.key"))); }

  fs::path write(const char* name, const std::vector<char>& bytes) {
    fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    return path;
  }

  fs::path dir_;
  std::vector<HMODULE> modules_;
};

TEST_F(CommandFile, OpensslFixtureDecodesIntoItsTable) {
  cmdStack table = opensslTable();
  ASSERT_TRUE(table.load(wide(fixture("openssl/table.dat")).c_str()));
  ASSERT_EQ(table.groups().size(), 2u);
  const auto& first = table.groups()[0];
  // The escape lay across the first two blocks.
  EXPECT_EQ(first.module, u"kå.vmx");
  EXPECT_EQ(first.secondModule, u"helper.vmx");
  EXPECT_EQ(first.folder, u"%VLTEST%\\moduly");
  ASSERT_EQ(first.commands.size(), 2u);
  const auto& bubble = first.commands[0];
  EXPECT_EQ(bubble.key, 0);
  EXPECT_EQ(bubble.localName, u"BUBBLE_EDIT");
  EXPECT_EQ(bubble.globalName, u"_BUBBLE_EDIT");
  EXPECT_EQ(bubble.commandGroup, u"VARLEK2D");
  EXPECT_EQ(bubble.exportName, u"bubbleEdit");
  EXPECT_EQ(bubble.reserved, u"r1");
  ASSERT_EQ(bubble.arguments.size(), 2u);
  EXPECT_STREQ(bubble.arguments[0].data(), "E");
  EXPECT_STREQ(bubble.arguments[1].data(), "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd");
  EXPECT_EQ(first.commands[1].key, 1);
  EXPECT_EQ(first.commands[1].exportName, u"draw");
  EXPECT_TRUE(first.commands[1].arguments.empty());

  const auto& second = table.groups()[1];
  EXPECT_EQ(second.module, u"kvz.vmx");
  ASSERT_EQ(second.commands.size(), 1u);
  EXPECT_EQ(second.commands[0].key, 2);
  EXPECT_EQ(second.commands[0].localName, u"tab");
  ASSERT_EQ(second.commands[0].arguments.size(), 2u);
  EXPECT_STREQ(second.commands[0].arguments[0].data(), "a:b");
  EXPECT_STREQ(second.commands[0].arguments[1].data(), "\\x");
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
}

TEST_F(CommandFile, KeyFromTheResourceOfTheModule) {
  HMODULE resources = LoadLibraryW(wide(fixture("openssl/openssl_key.res")).c_str());
  ASSERT_NE(resources, nullptr);
  cmdStack table(resources);
  EXPECT_TRUE(table.load(wide(fixture("openssl/table.dat")).c_str()));
  EXPECT_EQ(table.commandCount(), 3u);
  FreeLibrary(resources);
}

TEST_F(CommandFile, FlippedByteInABlockFailsWithAnEmptyTable) {
  std::vector<char> bytes = readAll(fixture("openssl/table.dat"));
  ASSERT_GE(bytes.size(), 512u);
  for (std::size_t at : {std::size_t{0}, std::size_t{256 + 100}, bytes.size() - 1}) {
    std::vector<char> flipped = bytes;
    flipped[at] ^= 0x01;
    cmdStack table = opensslTable();
    EXPECT_FALSE(table.load(wide(write("flipped.dat", flipped)).c_str())) << at;
    EXPECT_TRUE(table.groups().empty()) << at;
  }
}

TEST_F(CommandFile, FileSizesAndBlockPieces) {
  struct Case {
    const char* file;
    bool ok;
    std::size_t commands;
  };
  const Case cases[] = {
      {"openssl/empty.dat", true, 0},
      {"openssl/size300.dat", false, 0},        // not a multiple of 256
      {"openssl/oversized.dat", false, 0},      // a piece of 216 bytes
      {"openssl/short_first.dat", false, 0},    // 100 bytes, then a last block
      {"openssl/whole.dat", true, 60},          // 215, then 50 bytes
      {"openssl/missing.dat", false, 0},
  };
  for (const auto& c : cases) {
    cmdStack table = opensslTable();
    EXPECT_EQ(table.load(wide(fixture(c.file)).c_str()), c.ok) << c.file;
    EXPECT_EQ(table.commandCount(), c.commands) << c.file;
  }
}

TEST_F(CommandFile, MissingOrBrokenKeyFails) {
  std::vector<char> key = readAll(fixture("openssl/regCmds.key"));
  std::vector<char> cut(key.begin(), key.begin() + 200);  // inside the modulus
  std::vector<char> modulusOnly(key.begin(), key.begin() + 4 + 4 + 257);
  std::vector<char> longCount = key;
  longCount[0] = static_cast<char>(0xFF);  // more bytes than the resource holds
  // A zero modulus gives a block size of 0, which must not be divided by.
  std::vector<char> zeroModulus = {4, 0, 0, 0, 0, 0, 0, 0};
  zeroModulus.insert(zeroModulus.end(), key.begin() + 4 + 4 + 257, key.end());
  const std::pair<const char*, std::vector<char>> keys[] = {
      {"cut", cut}, {"modulus", modulusOnly}, {"long", longCount}, {"empty", {}}, {"zero", zeroModulus}};
  for (const auto& [name, bytes] : keys) {
    HMODULE module = keyModule(name, bytes);
    ASSERT_NE(module, nullptr) << name;
    cmdStack table(module);
    EXPECT_FALSE(table.load(wide(fixture("openssl/table.dat")).c_str())) << name;
    EXPECT_TRUE(table.groups().empty());
  }
  // A module without the resource, and the test program itself.
  HMODULE noKey = LoadLibraryW(wide(write("nokey.res", {'#', '\n'})).c_str());
  ASSERT_NE(noKey, nullptr);
  EXPECT_FALSE(cmdStack(noKey).load(wide(fixture("openssl/table.dat")).c_str()));
  FreeLibrary(noKey);
  EXPECT_FALSE(cmdStack().load(wide(fixture("openssl/table.dat")).c_str()));
}

// A key of the other table decodes no block of this one.
TEST_F(CommandFile, KeyOfAnotherPairFails) {
  cmdStack table(keyModule("tool", fixture("tool/regCmds.key")));
  EXPECT_FALSE(table.load(wide(fixture("openssl/table.dat")).c_str()));
}

TEST_F(CommandFile, MoreThan1100CommandsShowTheCountBox) {
  cmdStack at1100 = opensslTable();
  ASSERT_TRUE(at1100.load(wide(fixture("openssl/count1100.dat")).c_str()));
  EXPECT_EQ(at1100.commandCount(), 1100u);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());

  cmdStack at1101 = opensslTable();
  ASSERT_TRUE(at1101.load(wide(fixture("openssl/count1101.dat")).c_str()));
  EXPECT_EQ(at1101.commandCount(), 1101u);
  EXPECT_EQ(at1101.groups()[0].commands.back().key, 1100);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].text, u"command count 1101");
  EXPECT_EQ(boxes[0].caption, u"command count too close to limit.");
  EXPECT_EQ(boxes[0].style, MB_ICONINFORMATION);
}

TEST_F(CommandFile, SigningToolTableLoadsWithItsKey) {
  cmdStack fromFile(keyModule("tool", fixture("tool/regCmds.key")));
  ASSERT_TRUE(fromFile.load(wide(fixture("tool/regCmds.dat")).c_str()));
  ASSERT_EQ(fromFile.commandCount(), 1u);
  const auto& line = fromFile.groups()[0].commands[0];
  EXPECT_EQ(line.localName, u"ČÁRA");
  ASSERT_EQ(line.arguments.size(), 2u);
  EXPECT_STREQ(line.arguments[0].data(), "Kr\\U+00e5ka");
  EXPECT_STREQ(line.arguments[1].data(), "\x9elu\x9d");

  HMODULE resources = LoadLibraryW(wide(fixture("tool/tool_key.res")).c_str());
  ASSERT_NE(resources, nullptr);
  EXPECT_TRUE(cmdStack(resources).load(wide(fixture("tool/regCmds.dat")).c_str()));
  FreeLibrary(resources);
}

// The product's table as the build signed it reads back as its source.
TEST_F(CommandFile, ProductTableMatchesItsSource) {
  std::vector<char> source = readAll(VL_COMMAND_SOURCE);
  std::string text = vl::text::utf8ToCp1250(std::string(source.begin(), source.end()));
  cmdStack expected;
  ASSERT_TRUE(expected.parseText(reinterpret_cast<const BYTE*>(text.data()), text.size()));

  HMODULE resources = LoadLibraryW(wide(VL_COMMAND_KEY_RESOURCE).c_str());
  ASSERT_NE(resources, nullptr);
  for (cmdStack table : {cmdStack(keyModule("product", fs::path(VL_COMMAND_KEY_FILE))), cmdStack(resources)}) {
    ASSERT_TRUE(table.load(wide(VL_COMMAND_TABLE).c_str()));
    ASSERT_EQ(table.groups().size(), expected.groups().size());
    EXPECT_EQ(table.commandCount(), expected.commandCount());
    for (std::size_t g = 0; g < table.groups().size(); ++g)
      EXPECT_EQ(table.groups()[g].module, expected.groups()[g].module);
  }
  FreeLibrary(resources);
}

}  // namespace
