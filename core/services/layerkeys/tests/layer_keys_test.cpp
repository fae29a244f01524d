// Layer keys resolved and created: the layers' properties as the saved
// drawing shows them to ezdxf, existing layers left alone, linetypes from
// the ISO file or made continuous, the used-keys list and the LISP forms.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "gced/session.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layers/layer_map_host.h"
#include "services/layers/layer_map_services.h"
#include "services/linetypes/linetype_host.h"
#include "table/export2d.h"
#include "testsupport/python_script.h"

namespace {

std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class LayerKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = ::testing::TempDir() + "lkeysXXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    ASSERT_EQ(mkdir((folder + "/DAT").c_str(), 0700), 0);
    std::ofstream(folder + "/DAT/LayerMap.cfg")
        << "WALL P1 0 1 Continuous 1 -3\r\n"
           "HIDDEN H1 5 -5 DASHED2 0 35\r\n"
           "ODD O1 0 2 NOSUCH 1 -3\r\n";
    std::ofstream(folder + "/iso.lin") << "*DASHED2,Dashed __ __\nA,.5,-.25\n";
    layerMapHost host;
    host.profileFolder = [this] { return folder + "\\"; };
    setLayerMapHost(host);
    releaseLayerMaps();
    ASSERT_TRUE(LoadLayerMap(0));
    linetypeHost lin;
    lin.findStdLinetypeFile = [this] { return wide(folder + "/iso.lin"); };
    setLinetypeHost(lin);
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    CreateUsedLayers(0);
  }
  void TearDown() override {
    CreateUsedLayers(0);
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    releaseLayerMaps();
    setLayerMapHost(layerMapHost());
    setLinetypeHost(linetypeHost());
  }
  bool hasLayer(const char16_t* name) {
    GcDbLayerTable* table = nullptr;
    db->getLayerTable(table, GcDb::kForRead);
    bool has = table->has(name);
    table->close();
    return has;
  }
  std::string folder;
  GcDbDatabase* db = nullptr;
};

const char* kLayers = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for name in ("P1", "H1", "O1", "NEW"):
    if name not in doc.layers: print(name, "missing"); continue
    l = doc.layers.get(name)
    print(name, l.dxf.color, l.dxf.linetype, l.dxf.flags, l.dxf.get("plot", 1), l.dxf.get("lineweight", -3))
lt = doc.linetypes.get("NOSUCH")
print("NOSUCH", len(lt.pattern_tags.tags) if lt.pattern_tags else 0)
print("DASHED2", doc.linetypes.get("DASHED2").dxf.description)
)";

TEST_F(LayerKeys, CreatedLayersCarryTheirRecordsIntoTheSavedDrawing) {
  const char* keys[] = {"WALL", "HIDDEN", "ODD", "NEW"};
  ASSERT_TRUE(CreateLayersByKeys(4, keys));
  std::string path = folder + "/keys.dxf";
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Gcad::eOk);
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string out = vl::testing::runPythonScript(folder, kLayers, {path});
  // Colour below zero is "off" (a negative colour in the file); flags 5:
  // frozen (1) and locked (4) in the table's bits.
  EXPECT_NE(out.find("P1 1 Continuous 0 1 -3"), std::string::npos) << out;
  EXPECT_NE(out.find("H1 -5 DASHED2 5 0 35"), std::string::npos) << out;
  EXPECT_NE(out.find("O1 2 NOSUCH 0 1 -3"), std::string::npos) << out;
  EXPECT_NE(out.find("NEW 7 Continuous 0 1 -3"), std::string::npos) << out;
  EXPECT_NE(out.find("DASHED2 Dashed __ __"), std::string::npos) << "from the ISO file: " << out;
}

TEST_F(LayerKeys, AnExistingLayerIsNeverChanged) {
  const char* keys[] = {"WALL"};
  CreateLayersByKeys(1, keys);
  GcDbLayerTable* table = nullptr;
  db->getLayerTable(table, GcDb::kForRead);
  GcDbSymbolTableRecord* record = nullptr;
  ASSERT_EQ(table->getAt(u"P1", record, GcDb::kForWrite), Gcad::eOk);
  auto* layer = GcDbLayerTableRecord::cast(record);
  layer->setColor(GcCmColor::fromIndex(3));
  layer->close();
  table->close();

  bool added = false;
  std::string name;
  dwgDBase::create_layer(&added, resolutionLayerMap(), nullptr, "wall", &name);
  EXPECT_FALSE(added);
  EXPECT_EQ(name, "P1");
  db->getLayerTable(table, GcDb::kForRead);
  table->getAt(u"P1", record, GcDb::kForRead);
  layer = GcDbLayerTableRecord::cast(record);
  EXPECT_EQ(layer->color().colorIndex(), 3);
  layer->close();
  table->close();
}

TEST_F(LayerKeys, NamesKeysAndTheUsedKeysList) {
  char name[3] = "";
  EXPECT_FALSE(GetLayerName(nullptr, name, sizeof name, 1));
  EXPECT_TRUE(GetLayerName("WALL", name, sizeof name, 1));
  EXPECT_STREQ(name, "P1");
  EXPECT_TRUE(GetLayerName("Wall", nullptr, 0, 1));
  EXPECT_TRUE(GetLayerName("UNMAPPED", name, sizeof name, 0));
  EXPECT_STREQ(name, "UN") << "cut to the buffer";
  char key[16];
  EXPECT_TRUE(GetLayerKey("h1", key, sizeof key));
  EXPECT_STREQ(key, "HIDDEN");
  EXPECT_TRUE(GetLayerKey("plain", key, sizeof key));
  EXPECT_STREQ(key, "plain");
  EXPECT_FALSE(GetLayerKey(nullptr, key, sizeof key));

  // WALL was remembered once; dropping the list creates nothing.
  CreateUsedLayers(0);
  CreateUsedLayers(1);
  EXPECT_FALSE(hasLayer(u"P1"));
  GetLayerName("WALL", nullptr, 0, 1);
  GetLayerName("Wall", nullptr, 0, 1);
  GetLayerName("ODD", nullptr, 0, 1);
  CreateUsedLayers(1);
  EXPECT_TRUE(hasLayer(u"P1"));
  EXPECT_TRUE(hasLayer(u"O1"));
  EXPECT_FALSE(hasLayer(u"WALL"));
  EXPECT_FALSE(hasLayer(u"Wall"));
}

TEST_F(LayerKeys, KeyListsJoinTheirLayerNames) {
  EXPECT_EQ(layerNamesOfKeyLists({"WALL,,ODD"}), "P1,,O1") << "the empty piece has an empty name";
  EXPECT_EQ(layerNamesOfKeyLists({"WALL,", "x", ""}), "P1,x") << "no empty last piece";
  // Each name within its 1024-byte buffer, the whole within 4096 bytes.
  EXPECT_EQ(layerNamesOfKeyLists({std::string(3000, 'A'), std::string(3000, 'B')}).size(), 2047u);
  std::string many;
  for (int i = 0; i < 600; ++i) many += "ABCDEFGH,";
  EXPECT_EQ(layerNamesOfKeyLists({many}).size(), 4095u);
  EXPECT_FALSE(hasLayer(u"P1")) << "creates nothing";
}

TEST_F(LayerKeys, SlotsAreFilled) {
  Export2D table{};
  fillLayerKeySlots(table);
  EXPECT_EQ(table.GetLayerName, &GetLayerName);
  EXPECT_EQ(table.GetLayerKey, &GetLayerKey);
  EXPECT_EQ(table.CreateUsedLayers, &CreateUsedLayers);
  EXPECT_EQ(table.CreateLayersByKeys, &CreateLayersByKeys);
}

}  // namespace
