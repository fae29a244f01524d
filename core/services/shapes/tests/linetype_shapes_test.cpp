#include "services/shapes/linetype_shapes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/text.h"
#include "services/linetypes/linetype_host.h"
#include "shape_file_builder.h"

namespace {

namespace fs = std::filesystem;

class LinetypeShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("ltshapes" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "test.shx", std::ios::binary)
        << buildShapeFile({{1, "ARM", {1, 0x14, 2, 0}}, {2, "BOX", {2, 7, 1, 0x40, 0}}});
    linetypeHost host;
    host.lookupFile = [this](const char16_t* name, const char16_t* list) {
      lookups_ += vl::text::toUtf8(list ? list : u"*") + ":" + vl::text::toUtf8(name) + " ";
      fs::path candidate = folder_ / vl::text::toUtf8(name);
      return fs::exists(candidate) ? vl::text::fromUtf8(candidate.string()) : std::u16string();
    };
    host.logEvent = [this](unsigned level, int category, int code, const char* text,
                           const char* value) {
      events_.push_back(std::to_string(category) + "," + std::to_string(code) + "," +
                        std::to_string(level) + ":" + text + (value ? std::string("|") + value : ""));
    };
    setLinetypeHost(host);
    std::string lin =
        "*BOXES,Boxes\n"
        "A,.5,[BOX,test.shx,x=-.1,s=.1],-.2,[\"T\",STANDARD],[box,test.shx,A=45,y=.2]\n"
        "*TEXTONLY,t\nA,[\"T\",STANDARD]\n"
        "*NOFILE,n\n1,[BOX,missing.shx]\n"
        "*NOSHAPE,n\n1,[LID,test.shx]\n";
    ASSERT_TRUE(library_.loadText(lin.data(), lin.size()));
  }
  void TearDown() override {
    setLinetypeHost({});
    fs::remove_all(folder_);
  }

  fs::path folder_;
  linetypeLibrary library_;
  std::string lookups_;
  std::vector<std::string> events_;
};

TEST_F(LinetypeShapes, DashesAndShapesInPatternOrder) {
  int count = -1;
  std::unique_ptr<linetypeShapeItem[]> items(GetLinetypeShapes("boxes", &library_, &count));
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(lookups_, "*:test.shx *:test.shx ");

  EXPECT_EQ(items[0].length, 0.5);
  EXPECT_EQ(items[0].shape, nullptr);
  EXPECT_EQ(items[2].length, -0.2);
  EXPECT_EQ(items[2].shape, nullptr);

  const std::vector<unsigned char> box = {2, 1, 0x14, 2, 0x40, 0};
  for (int i : {1, 3}) {
    ASSERT_NE(items[i].shape, nullptr);
    EXPECT_EQ(items[i].length, 0.0);
    const linetypeShape& shape = *items[i].shape;
    ASSERT_EQ(shape.byteCount, box.size());
    EXPECT_EQ(std::vector<unsigned char>(shape.bytes, shape.bytes + shape.byteCount), box);
  }
  EXPECT_DOUBLE_EQ(items[1].shape->scale, 0.1);
  EXPECT_DOUBLE_EQ(items[1].shape->xOffset, -0.1);
  EXPECT_EQ(items[1].shape->absolute, 0);
  EXPECT_EQ(items[3].shape->scale, 1.0);
  EXPECT_EQ(items[3].shape->rotation, 45.0);
  EXPECT_DOUBLE_EQ(items[3].shape->yOffset, 0.2);
  EXPECT_EQ(items[3].shape->absolute, 1);
}

TEST_F(LinetypeShapes, Failures) {
  int count = -1;
  EXPECT_EQ(GetLinetypeShapes("none", &library_, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(events_.back(), "5,9,2:Not found [%0]|none");

  EXPECT_EQ(GetLinetypeShapes("TEXTONLY", &library_, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(events_.back(), "5,8,3:No shape data for [%0]|TEXTONLY");

  EXPECT_EQ(GetLinetypeShapes("NOFILE", &library_, &count), nullptr);
  EXPECT_EQ(events_.back(), "5,9,2:supportPaths::lookupFile|");

  events_.clear();
  EXPECT_EQ(GetLinetypeShapes("NOSHAPE", &library_, &count), nullptr);
  ASSERT_EQ(events_.size(), 3u);
  EXPECT_EQ(events_[1], "4,9,2:Not found %0|LID");
  EXPECT_EQ(events_[2], "5,9,2:shapeParser::getShapeData [%0]|LID");

  fs::remove(folder_ / "test.shx");
  std::ofstream(folder_ / "test.shx", std::ios::binary) << "not a shape file at all";
  EXPECT_EQ(GetLinetypeShapes("BOXES", &library_, &count), nullptr);
  EXPECT_EQ(events_.back().rfind("5,9,2:shapeParser::open [%0]|", 0), 0u);

  EXPECT_EQ(GetLinetypeShapes(nullptr, &library_, &count), nullptr);
  EXPECT_EQ(GetLinetypeShapes("BOXES", nullptr, &count), nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
