// The layer map in memory, its file text and its stored sequence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "services/layers/layer_map.h"
#include "services/layers/layer_map_file.h"
#include "services/layers/layer_map_host.h"

namespace {

std::string blanks(int count) { return std::string(std::size_t(count), ' '); }

layerInfo record(const char* name, int flags, int colour, const char* linetype, int plot,
                 int lineWeight, int internal, const char* description) {
  layerInfo r;
  r.name = name;
  r.flags = flags;
  r.colour = colour;
  r.linetype = linetype;
  r.plot = plot;
  r.lineWeight = lineWeight;
  r.internal = internal;
  r.description = std::string(description);
  return r;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    if (end == std::string::npos) break;
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

TEST(LayerMapTest, HashIgnoresCaseAndFoldsBytesIntoFourLanes) {
  EXPECT_EQ(layerMap::hashText(""), 0u);
  // 'a' 'b' 'c' 'd' fill the four bytes, 'e' folds back onto the lowest.
  EXPECT_EQ(layerMap::hashText("abcde"), 0x64636261u ^ 0x65u);
  EXPECT_EQ(layerMap::hashText("ABCDE"), layerMap::hashText("abcde"));
  // Czech capitals of code page 1250 lower-case too: "Řez" and "řez".
  EXPECT_EQ(layerMap::hashText("\xD8" "ez"), layerMap::hashText("\xF8" "ez"));
}

TEST(LayerMapTest, KeysMergeWithoutRegardToCaseInThePlaceOfTheFirst) {
  layerMap map;
  map.set("Wall", record("A", 0, 1, "Continuous", 1, -3, 0, ""));
  map.set("Door", record("D", 0, 2, "Continuous", 1, -3, 0, ""));
  map.set("WALL", record("B", 4, 3, "DASHED", 0, 25, 9, "second"));
  ASSERT_EQ(map.size(), 2u);
  std::string key;
  layerInfo found;
  ASSERT_TRUE(map.getAt(0, &key, &found));
  EXPECT_EQ(key, "WALL");
  EXPECT_EQ(found, record("B", 4, 3, "DASHED", 0, 25, 9, "second"));
  EXPECT_TRUE(map.find("wall", nullptr));
  EXPECT_FALSE(map.find("wal", nullptr));
  // The layer name lookup follows the replaced name.
  EXPECT_TRUE(map.findKey("b", &key));
  EXPECT_EQ(key, "WALL");
  EXPECT_FALSE(map.findKey("A", nullptr));
  EXPECT_FALSE(map.getAt(2, &key, &found));
  EXPECT_FALSE(layerMap().find("", nullptr));
}

TEST(LayerMapTest, FindKeyGivesTheFirstRecordOfAName) {
  layerMap map;
  map.set("K1", record("Shared", 0, 7, "Continuous", 1, -3, 0, ""));
  map.set("K2", record("SHARED", 0, 7, "Continuous", 1, -3, 0, ""));
  std::string key;
  ASSERT_TRUE(map.findKey("shared", &key));
  EXPECT_EQ(key, "K1");
}

TEST(LayerMapFileTest, FieldsAreCentredInTheirColumns) {
  struct Case {
    const char* text;
    int width;
    std::string expected;
  } cases[] = {
      {"Key", 32, blanks(14) + "Key" + blanks(15)},
      {"Line Weight", 12, "Line Weight "},
      {"Internal", 8, "Internal "},  // as wide as its column: one more blank
      {"LongerThanIt", 8, "LongerThanIt "},
      {"", 4, blanks(2) + blanks(2)},
      {"-3", 8, blanks(3) + "-3" + blanks(3)},
  };
  for (const Case& c : cases) EXPECT_EQ(centredField(c.text, c.width), c.expected) << c.text;
}

TEST(LayerMapFileTest, WrittenTextFollowsTheColumnLayoutLineForLine) {
  layerMap map;
  map.set("WALL", record("WALL_LAYER", 1, -3, "DASHED", 1, 25, 0, "outer walls"));
  std::string key33(33, 'K');
  map.set(key33, record("N", 0, 7, "Continuous", 1, -3, 0, ""));
  SYSTEMTIME date{};
  date.wDay = 26;
  date.wMonth = 12;
  date.wYear = 2026;
  std::vector<std::string> got = lines(layerMapFileText(map, 0x00050002, 0x00030001, date));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "; ver2D ( 5.2 ) verKVZ ( 3.1 ) fileSave ( 26.12.2026 )");
  EXPECT_EQ(got[1], ";" + blanks(14) + "Key" + blanks(15) +     // 32
                        blanks(11) + "Layer Name" + blanks(12) + // 33
                        " Flags  " + " Color  " +                // 8, 8
                        blanks(4) + "Line Type" + blanks(4) +    // 17
                        "  Plot  " + "Line Weight " + "Internal " +
                        blanks(4) + "Description" + blanks(5));  // 20
  EXPECT_EQ(got[2], "");
  EXPECT_EQ(got[3], blanks(14) + "WALL" + blanks(15) + blanks(11) + "WALL_LAYER" + blanks(12) +
                        "   1    " + "   -3   " + blanks(5) + "DASHED" + blanks(6) + "   1    " +
                        blanks(5) + "25" + blanks(5) + "   0    " + blanks(4) + "outer walls" +
                        blanks(5));
  EXPECT_EQ(got[3].size(), 33u + 33 + 8 + 8 + 17 + 8 + 12 + 8 + 20);
  // A key as wide as its column shifts the rest of the line by one.
  EXPECT_EQ(got[4].substr(0, 34), key33 + " ");
  EXPECT_EQ(got[4].size(), 33u + 33 + 8 + 8 + 17 + 8 + 12 + 8 + 20 + 1);
}

TEST(LayerMapFileTest, SampleLinesReadIntoRecords) {
  struct Case {
    const char* line;
    bool accepted;
    const char* key;
    layerInfo expected;
  } cases[] = {
      {"WALL WALL_LAYER 1 -3 DASHED 1 25 0 outer walls", true, "WALL",
       record("WALL_LAYER", 1, -3, "DASHED", 1, 25, 0, "outer walls")},
      {"KEY NAME 0 7 Continuous 1 -3", true, "KEY",
       record("NAME", 0, 7, "Continuous", 1, -3, 0, "")},
      {" \tK\tN\t+4  -0\tLT 0 -1 12\t  x  y \t ", true, "K", record("N", 4, 0, "LT", 0, -1, 12, "x  y")},
      {"KEY NAME 0 7", false, "", {}},              // ends after the colour
      {"KEY NAME 0 7 Continuous", false, "", {}},   // no blank after the linetype
      {"KEY NAME 0 7 Continuous 1", false, "", {}}, // no line weight
      {"KEY NAME x 7 Continuous 1 -3", false, "", {}},
      {"KEY NAME - 7 Continuous 1 -3", false, "", {}},
      {"KEYONLY", false, "", {}},
      {"; KEY NAME 0 7 Continuous 1 -3", false, "", {}},
      {"   ", false, "", {}},
  };
  for (const Case& c : cases) {
    std::string key;
    layerInfo got;
    ASSERT_EQ(parseLayerMapLine(c.line, key, got), c.accepted) << c.line;
    if (!c.accepted) continue;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(got, c.expected) << c.line;
  }
}

TEST(LayerMapFileTest, ReadingSkipsBadLinesAndMergesKeys) {
  layerMap map;
  map.readText(
      "; comment\r\n\r\n"
      "Wall A 0 1 Continuous 1 -3 0 first\r\n"
      "broken line 0\r\n"
      "Door D 0 2 Continuous 1 -3\n"  // a bare LF ends a line too
      "WALL B 0 3 Continuous 1 -3 0 second\r\n"
      "Last L 0 4 Continuous 1 -3 0");
  ASSERT_EQ(map.size(), 3u);
  std::string key;
  layerInfo got;
  ASSERT_TRUE(map.getAt(0, &key, &got));
  EXPECT_EQ(key, "WALL");
  EXPECT_EQ(got.name, "B");
  EXPECT_EQ(got.description, "second");
  ASSERT_TRUE(map.getAt(2, &key, &got));
  EXPECT_EQ(key, "Last");
}

TEST(LayerMapFileTest, FileWrittenReadsBackIntoTheSameRecords) {
  std::string folder = ::testing::TempDir() + "layermapXXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::string path = folder + "/LayerMap.cfg";
  layerMap map;
  map.set("WALL", record("WALL_LAYER", 1, -3, "DASHED", 1, 25, 0, "outer walls"));
  map.set(std::string(40, 'L'), record(std::string(33, 'N').c_str(), 5, -5, "Continuous", 0, -1,
                                       -7, "a description longer than its column"));
  map.set("Č", record("Čára", 0, 7, "Continuous", 1, -3, 0, "popis"));
  ASSERT_TRUE(map.writeFile(path.c_str(), 1, 2));
  layerMap back;
  ASSERT_TRUE(back.readFile(path.c_str()));
  ASSERT_EQ(back.size(), map.size());
  for (std::size_t i = 0; i < map.size(); ++i) {
    std::string key, backKey;
    layerInfo r, backRecord;
    map.getAt(i, &key, &r);
    back.getAt(i, &backKey, &backRecord);
    EXPECT_EQ(backKey, key);
    EXPECT_EQ(backRecord, r);
  }
  EXPECT_FALSE(back.readFile((folder + "/missing.cfg").c_str()));
  EXPECT_FALSE(map.writeFile((folder + "/no/such/folder.cfg").c_str(), 1, 2));
}

TEST(LayerMapStoredTest, TwentyRecordsGiveTwoRunsAndReadBack) {
  layerMap map;
  for (int i = 0; i < 20; ++i)
    map.set(std::string("K").append(std::to_string(i)), record(std::string("L").append(std::to_string(i)).c_str(), i, -i, "DASHED", 1,
                                            25, i * 2, "d"));
  std::vector<layerKeyItem> sequence = storedLayerKeys(map, std::string("TAG"), 42);
  ASSERT_EQ(sequence.size(), 182u);
  std::vector<std::vector<layerKeyItem>> runs = storedLayerKeyRuns(sequence);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].size(), 101u);
  EXPECT_EQ(runs[1].size(), 81u);

  layerMap back;
  back.fromItems(sequence);
  EXPECT_EQ(back.tag(), std::optional<std::string>("TAG"));
  EXPECT_EQ(back.tagNumber(), 42);
  ASSERT_EQ(back.size(), 20u);
  layerInfo got;
  ASSERT_TRUE(back.find("k19", &got));
  EXPECT_EQ(got, record("L19", 19, -19, "DASHED", 1, 25, 38, "d"));

  // No tag stored: an empty text is a tag, another group is none.
  EXPECT_EQ(storedLayerKeys(layerMap(), std::nullopt, 0)[0].text, "");
}

TEST(LayerMapStoredTest, ABrokenSequenceKeepsTheRecordsBefore) {
  layerMap map;
  map.set("A", record("LA", 0, 1, "Continuous", 1, -3, 0, ""));
  map.set("B", record("LB", 0, 2, "Continuous", 1, -3, 0, ""));
  map.set("C", record("LC", 0, 3, "Continuous", 1, -3, 0, ""));
  std::vector<layerKeyItem> sequence = storedLayerKeys(map, std::nullopt, 0);

  std::vector<layerKeyItem> cut(sequence.begin(), sequence.end() - 1);  // C incomplete
  layerMap incomplete;
  incomplete.fromItems(cut);
  EXPECT_EQ(incomplete.size(), 2u);

  std::vector<layerKeyItem> wrongGroup = sequence;
  wrongGroup[2 + 9 + 4].group = kLayerKeyText;  // B's flags as a text
  layerMap stopped;
  stopped.fromItems(wrongGroup);
  EXPECT_EQ(stopped.size(), 1u);

  std::vector<layerKeyItem> noTag = sequence;
  noTag[0].group = kLayerKeyNumber;
  layerMap untagged;
  untagged.fromItems(noTag);
  EXPECT_FALSE(untagged.tag().has_value());
  EXPECT_EQ(untagged.size(), 3u);
}

}  // namespace
