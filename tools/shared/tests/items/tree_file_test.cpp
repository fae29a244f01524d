// The item-tree file: round trips, the bytes of a small tree worked out by
// hand, and damaged files that must fail cleanly (run under the sanitizers
// in the sanitizer build).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp1250_literal.h"
#include "sample_items.h"
#include "shared/items/db_item_str_arr.h"

namespace {

using namespace vl::literals;
using bytes = std::vector<std::uint8_t>;

class TreeFileTest : public ::testing::Test {
 protected:
  void SetUp() override { sample::registerClasses(); }
};

void u32(bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(std::uint8_t(v >> (8 * i)));
}
void text(bytes& out, const char* s, bool nul) {
  out.insert(out.end(), s, s + std::strlen(s));
  if (nul)
    out.push_back(0);
}
void declare(bytes& out, const char* name) {
  out.push_back(1);
  u32(out, std::uint32_t(std::strlen(name)));
  text(out, name, false);
}

// root { group "Nosníky" { part } , strings {"a", ""} }
void buildSample(dbItemBase& root) {
  auto* g = new sample::group;
  g->title = "Nosníky"_cp1250;
  auto* p = new sample::part;
  p->name = "Č-1"_cp1250;
  p->count = -3;
  p->size = 12.25;
  p->shape = {0, 0xFF, 7};
  p->mode = 2;
  g->appendChildren(p);
  root.appendChildren(g);
  root.appendChildren(new dbItemStrArr({"a", ""}));
}

std::string dumpOf(const dbItemBase& root) {
  std::string out;
  root.dump(out, 0);
  return out;
}

TEST_F(TreeFileTest, BytesOfASmallTreeAndTheirReading) {
  dbItemBase root;
  buildSample(root);
  bytes written;
  ASSERT_TRUE(root.saveTree(written)) << root.loadError();

  bytes expected;
  u32(expected, 0x1357DADA);
  u32(expected, 1);
  declare(expected, "dbItemBase");
  declare(expected, "sampleGroup");
  expected.push_back(2);  // item of type 1, record of 4 + 8 bytes
  u32(expected, 1);
  u32(expected, 12);
  u32(expected, 2);
  text(expected, "Nosníky"_cp1250, true);
  expected.push_back(3);  // its children
  declare(expected, "samplePart");
  expected.push_back(2);
  u32(expected, 2);
  u32(expected, 4 + 4 + 8 + 4 + 3 + 4);
  text(expected, "Č-1"_cp1250, true);
  u32(expected, std::uint32_t(-3));
  const std::uint8_t real[] = {0, 0, 0, 0, 0, 0x80, 0x28, 0x40};  // 12.25
  expected.insert(expected.end(), real, real + 8);
  u32(expected, 3);
  expected.insert(expected.end(), {0, 0xFF, 7});
  u32(expected, 2);
  expected.push_back(4);  // end of the group's children
  declare(expected, "dbItemStrArr");
  expected.push_back(2);
  u32(expected, 3);
  u32(expected, 3);
  text(expected, "a", true);
  text(expected, "", true);
  expected.push_back(4);  // end of the tree
  EXPECT_EQ(written, expected);

  dbItemBase back;
  ASSERT_TRUE(back.loadTree(expected.data(), expected.size())) << back.loadError();
  EXPECT_EQ(dumpOf(back), dumpOf(root));
  EXPECT_EQ(dumpOf(back), std::string("dbItemBase\n  sampleGroup: 2; ") + "Nosníky"_cp1250 +
                             "\n    samplePart: " + "Č-1"_cp1250 +
                             "; -3; 12,25; <binary>; 2\n  dbItemStrArr: a; \n");
}

TEST_F(TreeFileTest, RoundTripThroughAFileReplacesTheChildren) {
  dbItemBase root;
  buildSample(root);
  // A bigger tree: many siblings, several levels, long texts and blocks.
  dbItem* parent = &root;
  for (int level = 0; level < 20; ++level) {
    auto* g = new sample::group;
    g->title = std::string(level * 300, char('A' + level));
    for (int i = 0; i < 50; ++i) {
      auto* p = new sample::part;
      p->count = level * 1000 + i;
      p->shape.assign(std::size_t(i) * 37, std::uint8_t(i));
      g->appendChildren(p);
    }
    parent->appendChildren(g);
    parent = g;
  }
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(root.saveTree(file));
  std::rewind(file);
  dbItemBase back;
  back.appendChildren(new dbItemStrArr({"old"}));
  ASSERT_TRUE(back.loadTree(file)) << back.loadError();
  std::fclose(file);
  EXPECT_EQ(dumpOf(back), dumpOf(root));
  bytes first, second;
  ASSERT_TRUE(root.saveTree(first));
  ASSERT_TRUE(back.saveTree(second));
  EXPECT_EQ(first, second);
}

TEST_F(TreeFileTest, OlderRecordsAndRecordsWithMoreValues) {
  bytes file;
  u32(file, 0x1357DADA);
  u32(file, 1);
  declare(file, "dbItemBase");
  declare(file, "sampleGroup");
  file.push_back(2);  // a version-1 group: the version only
  u32(file, 1);
  u32(file, 4);
  u32(file, 1);
  file.push_back(2);  // a group record with a value this build does not know
  u32(file, 1);
  u32(file, 4 + 2 + 2);
  u32(file, 2);
  text(file, "g", true);
  text(file, "xy", false);
  file.push_back(4);
  dbItemBase root;
  ASSERT_TRUE(root.loadTree(file.data(), file.size())) << root.loadError();
  EXPECT_EQ(dumpOf(root), "dbItemBase\n  sampleGroup: 2; \n  sampleGroup: 2; g\n");
}

// One valid file, then each fault made in it.
struct Damage {
  const char* what;
  void (*apply)(bytes&);
  const char* message;  // part of loadError
};

// Offsets in the file of BytesOfASmallTreeAndTheirReading.
constexpr std::size_t groupRecordLength = 8 + 15 + 16 + 1 + 4;  // after its type index
constexpr std::size_t partTokenAt = 8 + 15 + 16 + 1 + 4 + 4 + 12 + 1 + 15;
constexpr std::size_t shapeLengthAt = partTokenAt + 9 + 4 + 4 + 8;

const Damage damages[] = {
    {"a record length one too big",
     [](bytes& f) { f[groupRecordLength] += 1; }, "after the end token"},
    {"a record length past the end of the file",
     [](bytes& f) { f[groupRecordLength + 2] = 0x10; }, "past the end of the file"},
    {"a block length past the end of its record",
     [](bytes& f) { f[shapeLengthAt] = 4; }, "cannot be read"},
    {"a block length past the end of the file",
     [](bytes& f) { f[shapeLengthAt + 3] = 0x7F; }, "cannot be read"},
    {"a declaration length past the end",
     [](bytes& f) { f[8 + 15 + 1 + 3] = 0x40; }, "type name"},
    {"an unknown type",
     [](bytes& f) { f[8 + 15 + 5] = 'X'; }, "unknown item type \"XampleGroup\""},
    {"an undeclared type index",
     [](bytes& f) { f[partTokenAt + 1] = 9; }, "undeclared type index 9"},
    {"the tag of another tree",
     [](bytes& f) { f[0] ^= 1; }, "tag"},
    {"a later format version",
     [](bytes& f) { f[4] = 2; }, "format version 2"},
    {"an unknown token",
     [](bytes& f) { f[partTokenAt] = 9; }, "unknown token 9"},
    {"bytes after the end token",
     [](bytes& f) { f.push_back(0); }, "after the end token"},
    {"no end token",
     [](bytes& f) { f.pop_back(); }, "ends before"},
    {"a text without its NUL at the end of the record",
     [](bytes& f) { f[8 + 15 + 16 + 1 + 4 + 4 + 4 + 7] = 'x'; }, "cannot be read"},
    {"children before any item",
     [](bytes& f) { f[8 + 15 + 16] = 3; }, "children without an item"},
    {"a refused value",
     [](bytes& f) { f[shapeLengthAt + 7] = 3; }, "cannot be read"},  // mode 3
    {"the first declaration is not the root's",
     [](bytes& f) { f[8 + 5] = 'D'; }, "first declared type"},
};

class DamagedTreeTest : public TreeFileTest,
                        public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTreeTest, FailsCleanlyAndKeepsTheChildren) {
  dbItemBase original;
  buildSample(original);
  bytes file;
  ASSERT_TRUE(original.saveTree(file));
  GetParam().apply(file);
  // An exact-size copy, so that the sanitizer sees any read past the end.
  auto* exact = new std::uint8_t[file.size()];
  std::memcpy(exact, file.data(), file.size());
  dbItemBase root;
  root.appendChildren(new dbItemStrArr({"kept"}));
  EXPECT_FALSE(root.loadTree(exact, file.size()));
  delete[] exact;
  EXPECT_NE(root.loadError().find(GetParam().message), std::string::npos) << root.loadError();
  EXPECT_EQ(dumpOf(root), "dbItemBase\n  dbItemStrArr: kept\n");
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedTreeTest, ::testing::ValuesIn(damages),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c)))
                               name += *c;
                           return name;
                         });

TEST_F(TreeFileTest, EveryCutOfAFileFails) {
  dbItemBase original;
  buildSample(original);
  bytes file;
  ASSERT_TRUE(original.saveTree(file));
  for (std::size_t size = 0; size < file.size(); ++size) {
    auto* exact = new std::uint8_t[size ? size : 1];
    std::memcpy(exact, file.data(), size);
    dbItemBase root;
    EXPECT_FALSE(root.loadTree(exact, size)) << size;
    EXPECT_FALSE(root.loadError().empty());
    EXPECT_EQ(root.firstChild(), nullptr);
    delete[] exact;
  }
}

TEST_F(TreeFileTest, DepthIsBoundedBothWays) {
  dbItemBase root;
  dbItem* parent = &root;
  for (int depth = 0; depth <= dbItemBase::maxDepth; ++depth) {
    auto* g = new sample::group;
    parent->appendChildren(g);
    parent = g;
  }
  bytes file;
  EXPECT_FALSE(root.saveTree(file));
  EXPECT_NE(root.loadError().find("deeper"), std::string::npos);
  delete parent;  // the deepest: now exactly maxDepth levels
  ASSERT_TRUE(root.saveTree(file)) << root.loadError();
  dbItemBase back;
  ASSERT_TRUE(back.loadTree(file.data(), file.size())) << back.loadError();

  // The same file nested one level deeper: its closing tokens taken off, a
  // list of children holding one more group, then one more closing token.
  bytes deep(file.begin(), file.end() - 1 - dbItemBase::maxDepth + 1);
  deep.push_back(3);
  deep.push_back(2);
  u32(deep, 1);
  u32(deep, 4 + 7);
  u32(deep, 2);
  text(deep, "nested", true);
  for (int i = 0; i <= dbItemBase::maxDepth; ++i)
    deep.push_back(4);
  EXPECT_FALSE(back.loadTree(deep.data(), deep.size()));
  EXPECT_NE(back.loadError().find("deeper"), std::string::npos) << back.loadError();
}

}  // namespace
