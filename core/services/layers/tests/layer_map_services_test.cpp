// The process's layer maps: loading from the profile's and the user's file,
// saving, resetting, the drawing's stored keys and the copy-out rules.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/layers/layer_map_host.h"
#include "services/layers/layer_map_services.h"

namespace {

class LayerMapServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::testing::TempDir() + "lmapsvcXXXXXX";
    ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    std::string dat = folder_ + "/DAT";
    ASSERT_EQ(mkdir(dat.c_str(), 0700), 0);
    layerMapHost host;
    host.profileFolder = [this] { return folder_ + "\\ "; };
    host.versions = [](std::uint32_t& v2D, std::uint32_t& vKvz) {
      v2D = 0x00070001;
      vKvz = 0x00020003;
    };
    host.lockDocument = [this] { ++locks_; };
    host.unlockDocument = [this] { --locks_; };
    host.readStoredLayerKeys = [this] { return stored_; };
    host.writeStoredLayerKeys = [this](const std::vector<layerKeyItem>& sequence) {
      EXPECT_EQ(locks_, 1) << "the drawing is written under the document lock";
      written_ = sequence;
      return true;
    };
    setLayerMapHost(host);
    releaseLayerMaps();
  }
  void TearDown() override {
    releaseLayerMaps();
    setLayerMapHost(layerMapHost());
  }

  void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string profileFile() { return folder_ + "/DAT/LayerMap.cfg"; }
  std::string layerNameOf(const char* key, int drawingMap) {
    char name[64] = "untouched";
    if (!GetLayerRecord(key, name, sizeof name, nullptr, 0, nullptr, 0, nullptr, nullptr,
                        nullptr, nullptr, nullptr, drawingMap))
      return "-";
    return name;
  }

  std::string folder_;
  int locks_ = 0;
  std::optional<std::vector<layerKeyItem>> stored_;
  std::vector<layerKeyItem> written_;
};

TEST_F(LayerMapServicesTest, ProfilePathDropsTrailingBlanksAndSeparators) {
  EXPECT_EQ(profileLayerMapPath(), folder_ + "\\DAT\\LayerMap.cfg");
}

TEST_F(LayerMapServicesTest, UserFileIsReadOnceAfterTheProfileFile) {
  writeFile(profileFile(), "WALL P1 0 1 Continuous 1 -3\r\nDOOR P2 0 2 Continuous 1 -3\r\n");
  std::string user = folder_ + "/user.cfg";
  writeFile(user, "wall U1 0 3 Continuous 1 -3\r\nROOF U2 0 4 Continuous 1 -3\r\n");

  ASSERT_NE(SetLayerMapPath(user.c_str()), nullptr);
  EXPECT_TRUE(LoadLayerMap(0));
  EXPECT_EQ(globalLayerMap()->size(), 3u);
  EXPECT_EQ(layerNameOf("WALL", 0), "U1");
  EXPECT_EQ(layerNameOf("roof", 0), "U2");

  EXPECT_TRUE(LoadLayerMap(0));  // the path was used up
  EXPECT_EQ(layerNameOf("WALL", 0), "P1");
  EXPECT_EQ(layerNameOf("ROOF", 0), "-");

  SetLayerMapPath((folder_ + "/missing.cfg").c_str());
  EXPECT_FALSE(LoadLayerMap(0));
  EXPECT_EQ(globalLayerMap()->size(), 2u);  // the profile's records stay
}

TEST_F(LayerMapServicesTest, MissingProfileFileLeavesAnEmptyMapAndSkipsTheUserFile) {
  std::string user = folder_ + "/user.cfg";
  writeFile(user, "ROOF U2 0 4 Continuous 1 -3\r\n");
  SetLayerMapPath(user.c_str());
  EXPECT_FALSE(LoadLayerMap(0));
  ASSERT_NE(globalLayerMap(), nullptr);
  EXPECT_TRUE(globalLayerMap()->empty());
  EXPECT_EQ(resolutionLayerMap(), globalLayerMap());
}

TEST_F(LayerMapServicesTest, RecordsCopyOutTruncatedAndOutsideIndexesTouchNothing) {
  EXPECT_FALSE(GetLayerRecordAt(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                nullptr, nullptr, nullptr, nullptr, 0));  // no map yet
  ASSERT_TRUE(SetLayerRecord("WALL", "WALL_LAYER", "DASHED", "outer", -3, 5, 25, 1, 9, 0));
  EXPECT_FALSE(SetLayerRecord(nullptr, "X", "X", "X", 1, 1, 1, 1, 1, 0));
  char key[5], name[5] = "", linetype[64], description[1] = {'z'};
  int colour = 0, flags = 0, lineWeight = 0, internal = 0;
  ASSERT_TRUE(GetLayerRecordAt(0, key, sizeof key, name, sizeof name, linetype, sizeof linetype,
                               description, 0, &colour, &flags, &lineWeight, nullptr, &internal,
                               0));
  EXPECT_STREQ(key, "WALL");
  EXPECT_STREQ(name, "WALL");  // cut to four characters
  EXPECT_STREQ(linetype, "DASHED");
  EXPECT_EQ(description[0], 'z');  // size 0: not written
  EXPECT_EQ(colour, -3);
  EXPECT_EQ(flags, 5);
  EXPECT_EQ(lineWeight, 25);
  EXPECT_EQ(internal, 9);

  std::string before = key;
  colour = 123;
  EXPECT_FALSE(GetLayerRecordAt(1, key, sizeof key, name, sizeof name, nullptr, 0, nullptr, 0,
                                &colour, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(GetLayerRecordAt(-1, key, sizeof key, name, sizeof name, nullptr, 0, nullptr, 0,
                                &colour, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(key, before);
  EXPECT_EQ(colour, 123);
  EXPECT_EQ(layerNameOf("WALL", 1), "-");  // the drawing map is separate
}

TEST_F(LayerMapServicesTest, GlobalSaveWritesTheProfileFileOrTheUserFile) {
  EXPECT_FALSE(SaveLayerMap(0));  // nothing loaded: the file is not wiped
  SetLayerRecord("WALL", "WALL_LAYER", "DASHED", "outer walls", -3, 1, 25, 1, 0, 0);
  ASSERT_TRUE(SaveLayerMap(0));
  std::string text = readFile(profileFile());
  EXPECT_EQ(text.rfind("; ver2D ( 7.1 ) verKVZ ( 2.3 ) fileSave ( ", 0), 0u);

  std::string user = folder_ + "/user.cfg";
  SetLayerMapPath(user.c_str());
  SetLayerRecord("DOOR", "D", "Continuous", "", 2, 0, -3, 1, 0, 0);
  ASSERT_TRUE(SaveLayerMap(0));
  EXPECT_EQ(readFile(profileFile()), text);  // untouched this time

  ASSERT_TRUE(LoadLayerMap(0));
  EXPECT_EQ(layerNameOf("WALL", 0), "WALL_LAYER");
  EXPECT_EQ(layerNameOf("DOOR", 0), "-");
  SetLayerMapPath(user.c_str());
  ASSERT_TRUE(LoadLayerMap(0));
  EXPECT_EQ(layerNameOf("DOOR", 0), "D");

  SetLayerMapPath((folder_ + "/no/folder.cfg").c_str());
  EXPECT_FALSE(SaveLayerMap(0));  // the file cannot be created
}

TEST_F(LayerMapServicesTest, DrawingMapLaysStoredRecordsOverTheGlobalOnes) {
  writeFile(profileFile(), "WALL P1 0 1 Continuous 1 -3\r\nDOOR P2 0 2 Continuous 1 -3\r\n");
  layerMap drawing;
  layerInfo stored;
  stored.name = "S1";
  drawing.set("wall", stored);
  stored.name = "S2";
  drawing.set("ROOF", stored);
  stored_ = storedLayerKeys(drawing, std::string("PROJECT"), 7);

  EXPECT_TRUE(LoadLayerMap(1));
  EXPECT_EQ(locks_, 0);
  EXPECT_EQ(globalLayerMap()->size(), 2u);
  ASSERT_EQ(drawingLayerMap()->size(), 3u);
  EXPECT_EQ(resolutionLayerMap(), drawingLayerMap());
  EXPECT_EQ(layerNameOf("WALL", 1), "S1");
  EXPECT_EQ(layerNameOf("DOOR", 1), "P2");
  EXPECT_EQ(layerNameOf("WALL", 0), "P1");

  char tag[4] = "";
  int number = 0;
  GetLayerMapTag(tag, sizeof tag, &number);
  EXPECT_STREQ(tag, "PRO");  // bounded by the buffer
  EXPECT_EQ(number, 7);

  // A drawing without stored keys keeps the tag loaded before.
  stored_.reset();
  EXPECT_TRUE(LoadLayerMap(1));
  EXPECT_EQ(drawingLayerMap()->size(), 2u);
  GetLayerMapTag(tag, sizeof tag, &number);
  EXPECT_STREQ(tag, "PRO");

  // Saving stores the whole drawing map behind the tag to store.
  SetLayerMapTag("NEXT", 3);
  ASSERT_TRUE(SaveLayerMap(1));
  EXPECT_EQ(locks_, 0);
  ASSERT_EQ(written_.size(), 2u + 9 * 2);
  EXPECT_EQ(written_[0].text, "NEXT");
  EXPECT_EQ(written_[1].number, 3);
  SetLayerMapTag(nullptr, 0);
  ASSERT_TRUE(SaveLayerMap(1));
  EXPECT_EQ(written_[0].text, "");
}

TEST_F(LayerMapServicesTest, DrawingSaveNeedsAMapAndAWriter) {
  EXPECT_FALSE(SaveLayerMap(1));
  SetLayerRecord("K", "N", "Continuous", "", 7, 0, -3, 1, 0, 1);
  layerMapHost host = currentLayerMapHost();
  host.writeStoredLayerKeys = nullptr;  // no drawing to write to
  setLayerMapHost(host);
  EXPECT_FALSE(SaveLayerMap(1));
}

TEST_F(LayerMapServicesTest, ResetReadsTheProfileFileAloneAndKeepsTheUserPath) {
  writeFile(profileFile(), "WALL P1 0 1 Continuous 1 -3\r\n");
  std::string user = folder_ + "/user.cfg";
  writeFile(user, "ROOF U2 0 4 Continuous 1 -3\r\n");
  layerMap drawing;
  drawing.set("DOOR", layerInfo());
  stored_ = storedLayerKeys(drawing, std::nullopt, 0);
  SetLayerMapPath(user.c_str());
  ASSERT_TRUE(LoadLayerMap(1));
  ASSERT_EQ(drawingLayerMap()->size(), 3u);

  SetLayerMapPath(user.c_str());
  ResetLayerMap(1);
  EXPECT_EQ(drawingLayerMap()->size(), 1u);
  EXPECT_EQ(globalLayerMap()->size(), 2u);  // left as it was
  ResetLayerMap(0);
  EXPECT_EQ(globalLayerMap()->size(), 1u);
  ASSERT_TRUE(LoadLayerMap(0));  // the user path survived both resets
  EXPECT_EQ(globalLayerMap()->size(), 2u);
}

}  // namespace
