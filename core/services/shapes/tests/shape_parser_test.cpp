#include "services/shapes/shape_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/text.h"
#include "services/linetypes/linetype_host.h"
#include "shape_file_builder.h"

namespace {

using bytes = std::vector<unsigned char>;

class ShapeParser : public ::testing::Test {
 protected:
  void SetUp() override {
    linetypeHost host;
    host.logEvent = [this](unsigned level, int category, int code, const char* text,
                           const char* value) {
      events_.push_back(std::to_string(category) + "," + std::to_string(code) + "," +
                        std::to_string(level) + ":" + text + (value ? std::string("|") + value : ""));
    };
    setLinetypeHost(host);
  }
  void TearDown() override { setLinetypeHost({}); }

  bool open(const std::vector<testShape>& shapes, int highest = -1) {
    std::string file = buildShapeFile(shapes, highest);
    return parser_.openMemory(file.data(), file.size());
  }
  // The expanded definition, or {0xEE} when it cannot be had.
  bytes expand(const char* name) {
    unsigned char* data = nullptr;
    std::uint16_t count = 0;
    if (!parser_.getShapeData(name, &data, &count)) return {0xEE};
    bytes result(data, data + count);
    delete[] data;
    return result;
  }

  shapeParser parser_;
  std::vector<std::string> events_;
};

TEST_F(ShapeParser, SubshapeIsInlined) {
  ASSERT_TRUE(open({{1, "SUB", {1, 0x14, 2, 0x28, 0}},
                    {2, "MAIN", {2, 7, 1, 0x10, 7, 1, 0}}}));
  EXPECT_EQ(expand("main"), (bytes{2, 1, 0x14, 2, 0x28, 0x10, 1, 0x14, 2, 0x28, 0}));
  EXPECT_EQ(expand("SUB"), (bytes{1, 0x14, 2, 0x28, 0}));
}

// Operands are copied as they stand, zero bytes included; codes 9 and 13
// keep their pairs, triples and the closing 0,0.
TEST_F(ShapeParser, OperandsAreKept) {
  bytes codes = {3, 2, 4, 0, 8, 0, 5, 10, 1, 0x12, 9, 1, 2, 0, 3, 0, 0,
                 11, 0, 1, 2, 3, 4, 12, 0, 0, 9, 13, 5, 6, 7, 0, 1, 0, 0, 0, 14, 5, 6, 0xF0, 0};
  ASSERT_TRUE(open({{5, "CODES", codes}}));
  EXPECT_EQ(expand("CODES"), codes);
}

TEST_F(ShapeParser, FaultyDefinitionsAreRefused) {
  const std::vector<bytes> faulty = {
      {0x10, 0x20},        // no 0 byte
      {3},                 // an operand past the end
      {8, 1},              // one of two operands
      {9, 1, 2, 3},        // pairs without 0,0
      {13, 1, 2, 3, 0},    // a triple without 0,0
      {7, 99, 0},          // a subshape that is not in the file
  };
  for (const bytes& codes : faulty) {
    ASSERT_TRUE(open({{1, "BAD", codes}}));
    EXPECT_EQ(expand("BAD"), bytes{0xEE});
  }
  EXPECT_EQ(events_.back(), "4,9,2:shapeParser::appendData");
  EXPECT_EQ(expand("none"), bytes{0xEE});
  EXPECT_EQ(events_.back(), "4,9,2:Not found %0|none");
}

TEST_F(ShapeParser, SubshapeCyclesEnd) {
  ASSERT_TRUE(open({{1, "SELF", {0x10, 7, 1, 0}},
                    {2, "PING", {7, 3, 0}},
                    {3, "PONG", {0x10, 7, 4, 0}},
                    {4, "BACK", {7, 2, 0}},
                    {5, "USER", {7, 3, 0}}}));
  for (const char* name : {"SELF", "PING", "PONG", "USER"}) EXPECT_EQ(expand(name), bytes{0xEE}) << name;
  EXPECT_EQ(events_.back(), "4,9,2:shapeParser::appendData");
}

// A shape called many times over is expanded once: a tree of empty calls 60
// levels deep ends at once.
TEST_F(ShapeParser, RepeatedSubshapesAreExpandedOnce) {
  std::vector<testShape> shapes = {{1, "LEAF", {0}}};
  for (std::uint16_t n = 2; n <= 60; ++n)
    shapes.push_back({n, std::string("S").append(std::to_string(n)), {7, std::uint8_t(n - 1), 7, std::uint8_t(n - 1), 0}});
  ASSERT_TRUE(open(shapes));
  EXPECT_EQ(expand("S60"), bytes{0});
}

TEST_F(ShapeParser, ExpansionIsBounded) {
  bytes block(203, 0x10);  // 5 calls give 1015 bytes
  block.push_back(0);
  bytes fits = {7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 0};
  bytes tooLong = {7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 0x10, 0};
  bytes nested = {7, 2, 7, 2, 7, 2, 0};  // 2 x 3 x 203 bytes through a second level
  ASSERT_TRUE(open({{1, "BLOCK", block}, {2, "TWICE", {7, 1, 7, 1, 0}}, {3, "FITS", fits},
                    {4, "LONG", tooLong}, {5, "NESTED", nested}}));
  bytes expanded = expand("FITS");
  ASSERT_EQ(expanded.size(), 1016u);
  EXPECT_EQ(expanded.back(), 0);
  EXPECT_EQ(expand("LONG"), bytes{0xEE});
  EXPECT_EQ(expand("NESTED"), bytes{0xEE});
  EXPECT_EQ(expand("TWICE").size(), 407u);
}

TEST_F(ShapeParser, Headers) {
  std::vector<testShape> one = {{1, "A", {0x10, 0}}};
  std::string good = buildShapeFile(one, -1, "autocad-86 SHAPES 1.0\r\n");
  EXPECT_TRUE(parser_.openMemory(good.data(), good.size()));
  EXPECT_EQ(parser_.shapes().size(), 1u);
  const std::string refused[] = {
      buildShapeFile(one, -1, "AutoCAD-86 bigfont 1.0\r\n"),
      buildShapeFile(one, -1, "AutoCAD-86 shapes 1.0\r\n").substr(0, 24),  // ends before the values
      "AutoCAD-86 shapes 1.0\r\n",                                        // no Ctrl-Z
      "AutoCAD-86 shapes",                                                // only the signature
  };
  for (const std::string& file : refused) {
    EXPECT_FALSE(parser_.openMemory(file.data(), file.size()));
    EXPECT_TRUE(parser_.shapes().empty());
  }
}

TEST_F(ShapeParser, Index) {
  // The entry numbered like the highest number ends the index.
  ASSERT_TRUE(open({{1, "ONE", {0x10, 0}}, {9, "NINE", {0x10, 0}}, {2, "TWO", {0x10, 0}}}, 9));
  ASSERT_EQ(parser_.shapes().size(), 2u);
  EXPECT_EQ(parser_.shapes()[1].number, 9);
  EXPECT_EQ(expand("TWO"), bytes{0xEE});
  // An index that never reaches the highest number is refused.
  EXPECT_FALSE(open({{1, "ONE", {0x10, 0}}, {2, "TWO", {0x10, 0}}}, 7));

  std::string file = buildShapeFile({{1, "ONE", {0x10, 0}}});
  std::string noName = file;
  noName[noName.size() - 3] = 'X';  // the name's zero
  noName[noName.size() - 1] = 0x10;  // and the definition's 0
  EXPECT_FALSE(parser_.openMemory(noName.data(), noName.size()));
  std::string cut = file.substr(0, file.size() - 1);  // the definition runs past the end
  EXPECT_FALSE(parser_.openMemory(cut.data(), cut.size()));
}

TEST_F(ShapeParser, OpenWritesEvents) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(::testing::TempDir()) / ("shapes" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string file = buildShapeFile({{1, "ONE", {0x10, 0}}});
  std::ofstream(folder / "good.shx", std::ios::binary) << file;
  std::ofstream(folder / "bad.shx", std::ios::binary) << file.substr(0, 20);
  std::u16string good = vl::text::fromUtf8((folder / "good.shx").string());
  std::u16string bad = vl::text::fromUtf8((folder / "bad.shx").string());
  EXPECT_TRUE(parser_.open(good.c_str()));
  EXPECT_EQ(expand("one"), (bytes{0x10, 0}));
  EXPECT_FALSE(parser_.open(bad.c_str()));
  EXPECT_TRUE(parser_.shapes().empty());
  std::u16string none = vl::text::fromUtf8((folder / "none.shx").string());
  EXPECT_FALSE(parser_.open(none.c_str()));
  ASSERT_EQ(events_.size(), 3u);
  EXPECT_EQ(events_[0], "4,8,3:" + (folder / "good.shx").string());
  EXPECT_EQ(events_[1], "4,7,1:" + (folder / "bad.shx").string());
  EXPECT_EQ(events_[2], "4,7,1:" + (folder / "none.shx").string());
  fs::remove_all(folder);
}

}  // namespace
