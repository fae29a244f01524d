// The layer keys a drawing stores: written as points of their block, read
// back in order, replaced by a second save; the saved drawing as ezdxf
// reads it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "services/layers/layer_map_host.h"
#include "services/layers/layer_map_services.h"
#include "services/layers/stored_layer_keys.h"
#include "testsupport/python_script.h"

namespace {

class StoredLayerKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  // A map of n records keyed K0 ... as stored, behind its tag.
  static std::vector<layerKeyItem> sequenceOf(int records, const char* tag) {
    layerMap map;
    for (int i = 0; i < records; ++i) {
      layerInfo record;
      record.name = "Vrstva-\xE8" + std::to_string(i);  // "č" in code page 1250
      record.colour = -(i % 7) - 1;
      map.set(std::string("K").append(std::to_string(i)), record);
    }
    return storedLayerKeys(map, std::string(tag), 42);
  }
  GcDbDatabase* db = nullptr;
};

bool same(const std::vector<layerKeyItem>& a, const std::vector<layerKeyItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].group != b[i].group || a[i].text != b[i].text || a[i].number != b[i].number) return false;
  return true;
}

const char* kPoints = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
block = doc.blocks.get("VARLEK_LAYER_KEYS")
counts = [len(p.get_xdata("VARLEK_LAYER_KEYS_APP")) for p in block if p.dxftype() == "POINT"]
print("points", len(counts), "items", counts)
first = block[0].get_xdata("VARLEK_LAYER_KEYS_APP")
print("head", first[0], first[1], first[3])
print("inserted", len(doc.modelspace().query("INSERT")))
)";

TEST_F(StoredLayerKeys, RunsOf101ItemsGoBackInOrder) {
  EXPECT_FALSE(readStoredLayerKeys().has_value()) << "no block yet";
  std::vector<layerKeyItem> sequence = sequenceOf(20, "PROJEKT");  // 2 + 180 items
  ASSERT_TRUE(writeStoredLayerKeys(sequence));
  auto read = readStoredLayerKeys();
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(same(*read, sequence));

  std::string path = ::testing::TempDir() + "storedkeys" + std::to_string(getpid()) + ".dxf";
  ASSERT_EQ(db->saveAs(std::u16string(path.begin(), path.end()).c_str()), Gcad::eOk);
  // A fresh drawing session reads the saved drawing's keys back.
  {
    GcDbDatabase reloaded(false);
    ASSERT_EQ(reloaded.readDwgFile(std::u16string(path.begin(), path.end()).c_str()), Gcad::eOk);
    gcdbHostApplicationServices()->setWorkingDatabase(&reloaded);
    auto again = readStoredLayerKeys();
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(same(*again, sequence));
  }
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string out = vl::testing::runPythonScript(::testing::TempDir(), kPoints, {path});
  std::remove(path.c_str());
  EXPECT_NE(out.find("points 2 items [101, 81]"), std::string::npos) << out;
  EXPECT_NE(out.find("head (1000, 'PROJEKT') (1071, 42) (1000, 'Vrstva-\xC4\x8D" "0')"), std::string::npos) << out;
  EXPECT_NE(out.find("inserted 0"), std::string::npos) << out;

  // A second save replaces the points.
  std::vector<layerKeyItem> shorter = sequenceOf(2, "");
  ASSERT_TRUE(writeStoredLayerKeys(shorter));
  read = readStoredLayerKeys();
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(same(*read, shorter));
}

TEST_F(StoredLayerKeys, DrawingMapRoundTripsThroughTheDrawing) {
  std::string folder = ::testing::TempDir() + "storedkeysXXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::string dat = folder + "/DAT";
  ASSERT_EQ(mkdir(dat.c_str(), 0700), 0);
  std::ofstream(dat + "/LayerMap.cfg") << "WALL P1 0 1 Continuous 1 -3\r\n";
  layerMapHost host;
  host.profileFolder = [folder] { return folder + "\\"; };
  host.readStoredLayerKeys = readStoredLayerKeys;
  host.writeStoredLayerKeys = writeStoredLayerKeys;
  setLayerMapHost(host);
  releaseLayerMaps();

  ASSERT_TRUE(LoadLayerMap(1));
  SetLayerRecord("DOOR", "D1", "Continuous", "", 3, 0, -3, 1, 0, 1);
  SetLayerMapTag("ZAKAZKA", 5);
  ASSERT_TRUE(SaveLayerMap(1));
  releaseLayerMaps();
  ASSERT_TRUE(LoadLayerMap(1));
  char name[32] = "";
  EXPECT_TRUE(GetLayerRecord("DOOR", name, sizeof name, nullptr, 0, nullptr, 0, nullptr, nullptr,
                             nullptr, nullptr, nullptr, 1));
  EXPECT_STREQ(name, "D1");
  char tag[32] = "";
  int number = 0;
  GetLayerMapTag(tag, sizeof tag, &number);
  EXPECT_STREQ(tag, "ZAKAZKA");
  EXPECT_EQ(number, 5);
  releaseLayerMaps();
  setLayerMapHost(layerMapHost());
}

}  // namespace
