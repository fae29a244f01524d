// The command's settings: the description's sizes (the frame's width and
// DAT\KVZ.ini [DESC] with their fallbacks) and KVZ_OFFSET.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "piping/floorheating/floor_heating.h"
#include "piping/floorheating/floor_heating_description.h"
#include "platform/text.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

TEST(FloorHeatingDescription, TheFrameIsTheWiderOfTwoPointNineHeightsAndTheMark) {
  EXPECT_DOUBLE_EQ(floorHeatingFrameWidth(175, 0.8, 3), 507.5);  // beats 3 x 175 x 0.8 = 420
  EXPECT_DOUBLE_EQ(floorHeatingFrameWidth(175, 0.8, 4), 560);
  EXPECT_DOUBLE_EQ(floorHeatingFrameWidth(175, 0.8, 0), 507.5);
}

TEST(FloorHeatingDescription, SettingsFallBackToTheirDefaults) {
  vltest::standInHost host;
  fs::path folder = vltest::newTempFolder();
  fs::create_directories(folder / "DAT");
  static std::string root;
  root = vl::text::utf8ToCp1250(folder.string()) + "/";
  host.table()->GetProfilePath = [](int, char* buffer, int size) {
    std::snprintf(buffer, std::size_t(size), "%s", root.c_str());
    return buffer;
  };
  struct row {
    const char* desc;  // the section's keys
    const char* read;  // mark height, width, layer; text height, width; insert layer
  } rows[] = {
      {"", "3.5 0.8 0 3.5 0.8 0"},
      {"HEIGHT_BRANCH=5\nSCFACTOR_BRANCH=1.2\nLAYER_BRANCH=POPIS\nHEIGHT=2.5\nSCFACTOR=0.7\nLAYER=TOPENI\n",
       "5 1.2 POPIS 2.5 0.7 TOPENI"},
      {"HEIGHT_BRANCH=0\nSCFACTOR_BRANCH=0.001\nLAYER_BRANCH=*\nHEIGHT=x\nSCFACTOR=-1\nLAYER=\n", "3.5 0.8 0 3.5 0.8 0"},
      {"HEIGHT_BRANCH=-2\nSCFACTOR_BRANCH=0.0011\nHEIGHT=4 mm\n", "-2 0.0011 0 4 0.8 0"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.desc);
    std::ofstream(folder / "DAT" / "KVZ.ini") << "[DESC]\n" << r.desc;
    floorHeatingDescSettings s = floorHeatingDescSettings::read(host.table());
    char read[256];
    std::snprintf(read, sizeof read, "%g %g %s %g %g %s", s.markHeight, s.markWidthFactor, s.markLayer.c_str(),
                  s.textHeight, s.textWidthFactor, s.insertLayer.c_str());
    EXPECT_EQ(std::string(read), r.read);
  }
  // No file at all; no table.
  fs::remove(folder / "DAT" / "KVZ.ini");
  EXPECT_EQ(floorHeatingDescSettings::read(host.table()).markHeight, 3.5);
  EXPECT_EQ(floorHeatingDescSettings::read(nullptr).insertLayer, "0");
  fs::remove_all(folder);
}

// KVZ_OFFSET in millimetres: 1 without the table, the slot or a value;
// otherwise what atof makes of the text, without a lower bound.
TEST(FloorHeatingOffset, MissingOrEmptyIsOneMillimetreAndAnythingElseReadsAsANumber) {
  EXPECT_EQ(floorHeatingOffset(nullptr), 1.0);
  Export2D table{};
  EXPECT_EQ(floorHeatingOffset(&table), 1.0);
  static const char* value = nullptr;
  table.GetEnvString = [](const char* name) {
    char* buffer = new char[4096];
    std::snprintf(buffer, 4096, "%s", value && std::string(name) == "KVZ_OFFSET" ? value : "");
    return buffer;
  };
  struct row {
    const char* value;
    double offset;
  } rows[] = {{nullptr, 1.0}, {"", 1.0}, {"100", 100.0}, {"2.5mm", 2.5}, {"-5", -5.0}, {"0", 0.0}, {"x", 0.0}};
  for (const row& r : rows) {
    value = r.value;
    EXPECT_EQ(floorHeatingOffset(&table), r.offset) << (r.value ? r.value : "(none)");
  }
}

}  // namespace
