// The layer slots over a drawing and a layer map: keys and names with the
// mapping switch on and off, the kept record, layer states and the layer of
// the next command.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/session.h"
#include "resbuf/chain.h"
#include "services/layerkeys/layer_key_mapping.h"
#include "services/layers/layer_map_host.h"
#include "services/layers/layer_map_services.h"
#include "services/layerslots/layer_slots.h"
#include "services/reactors/editor_reactor.h"
#include "table/export2d.h"

namespace {

class LayerSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = ::testing::TempDir() + "lslotsXXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    ASSERT_EQ(mkdir((folder + "/DAT").c_str(), 0700), 0);
    std::ofstream(folder + "/DAT/LayerMap.cfg") << "WALL P1 0 1 Continuous 1 25\r\nDOOR P2 0 2 Continuous 1 -3\r\n";
    layerMapHost host;
    host.profileFolder = [this] { return folder + "\\"; };
    setLayerMapHost(host);
    releaseLayerMaps();
    ASSERT_TRUE(LoadLayerMap(0));
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    setLayerKeyMappingSwitch(true);
    installEditorReactor();
  }
  void TearDown() override {
    keepLayerRecord(nullptr);
    removeEditorReactor();
    setLayerKeyMappingSwitch(true);
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    releaseLayerMaps();
    setLayerMapHost(layerMapHost());
  }
  // The layer's off, frozen and locked states as "ofl" letters, or "-" when
  // the drawing has no such layer.
  std::string states(const char16_t* name) {
    GcDbLayerTable* table = nullptr;
    db->getLayerTable(table, GcDb::kForRead);
    GcDbSymbolTableRecord* record = nullptr;
    std::string s = "-";
    if (table->getAt(name, record, GcDb::kForRead) == Gcad::eOk) {
      auto* layer = GcDbLayerTableRecord::cast(record);
      s = std::string(layer->isOff() ? "o" : "") + (layer->isFrozen() ? "f" : "") + (layer->isLocked() ? "l" : "");
      record->close();
    }
    table->close();
    return s;
  }
  GcDbObjectId layerId(const char16_t* name) {
    GcDbLayerTable* table = nullptr;
    db->getLayerTable(table, GcDb::kForRead);
    GcDbObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
  }
  std::string folder;
  GcDbDatabase* db = nullptr;
};

TEST_F(LayerSlots, CurrentLayerByKeyOrByName) {
  EXPECT_EQ(SetCurrentLayer("WALL"), 5100);
  EXPECT_EQ(db->clayer(), layerId(u"P1")) << "the mapped layer, created";
  setLayerKeyMappingSwitch(false);
  EXPECT_EQ(SetCurrentLayer("DOOR"), -5001) << "a name the drawing lacks";
  EXPECT_EQ(states(u"P2"), "-");
  EXPECT_EQ(SetCurrentLayer("0"), 5100);
  EXPECT_EQ(db->clayer(), layerId(u"0"));
}

TEST_F(LayerSlots, FoundRecordCarriesTheCallersKeyAndALineWeight) {
  EXPECT_EQ(alt_layerfind("WALL"), nullptr) << "P1 is not in the drawing yet";
  SetCurrentLayer("WALL");
  resbuf_16* record = alt_layerfind("WALL");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record, keptLayerRecord());
  std::string name;
  int weight = -100;
  for (resbuf_16* r = record; r; r = r->rbnext) {
    if (r->restype == 2) name = r->resval.rstring;
    if (r->restype == 370) weight = r->resval.rint;
  }
  EXPECT_EQ(name, "WALL");
  EXPECT_EQ(weight, 25);
  gds_resbuf* wide = alt_layerfindW(u"P1");
  ASSERT_NE(wide, nullptr);
  bool sawName = false;
  for (gds_resbuf* r = wide; r; r = r->rbnext)
    if (r->restype == 2) sawName = std::u16string(r->resval.rstring) == u"P1";
  EXPECT_TRUE(sawName);
  freeResbufA(wide, true);
  EXPECT_EQ(alt_layerfind(nullptr), nullptr);
}

TEST_F(LayerSlots, LayerStatesByFlagFields) {
  SetCurrentLayer("DOOR");
  SetCurrentLayer("0");
  struct Case {
    unsigned flags;
    const char* after;
  } cases[] = {
      {3, "o"}, {1, ""}, {3 | 48, "ol"}, {0, "ol"}, {12, "olf"}, {2 | 4 | 16, ""}, {8 | 32, ""},
  };
  std::string shown;
  for (const Case& c : cases) {
    EXPECT_EQ(SetLayerState("DOOR", c.flags), 0);
    shown = states(u"P2");
    std::string expected = c.after;
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected) << "flags " << c.flags;
  }
  EXPECT_EQ(SetLayerState("NOSUCH", 3), 0) << "skipped";
}

TEST_F(LayerSlots, RetryCreatesAMappedLayerBeforeSettingIt) {
  const char* keys[] = {"WALL", nullptr, "NOSUCH"};
  EXPECT_EQ(SetLayerStates(keys, 3, 3), 0);
  EXPECT_EQ(states(u"P1"), "-") << "without the retry bit nothing is created";
  EXPECT_EQ(SetLayerStates(keys, 3, 3 | kLayerRetryMapped | kLayerApplyChanges), 0);
  EXPECT_EQ(states(u"P1"), "o");
  EXPECT_EQ(states(u"NOSUCH"), "-");
}

TEST_F(LayerSlots, NextCommandLayerIsArmedWithTheMappedLayer) {
  GcDbObjectId current = db->clayer();
  EXPECT_EQ(SetNextCommandLayer("WALL", "NO-SUCH-STYLE"), 5100);
  ASSERT_TRUE(editorReactor()->armed());
  Vl2DDatabaseReactor* reactor = editorReactor()->databaseReactor(db, false);
  ASSERT_NE(reactor, nullptr);
  EXPECT_EQ(reactor->targetLayer, layerId(u"P1"));
  EXPECT_EQ(reactor->previousLayer, current);
  EXPECT_TRUE(reactor->dimensionStyle.isNull()) << "a style the drawing lacks is not applied";

  removeEditorReactor();
  installEditorReactor();
  setLayerKeyMappingSwitch(false);
  EXPECT_EQ(SetNextCommandLayer("UNKNOWN", nullptr), -5001);
  EXPECT_FALSE(editorReactor()->armed());
}

TEST_F(LayerSlots, SlotsAreFilled) {
  Export2D table{};
  fillLayerSlots(table);
  EXPECT_EQ(table.alt_layerfind, &alt_layerfind);
  EXPECT_EQ(table.alt_layerfindW, &alt_layerfindW);
  EXPECT_EQ(table.SetCurrentLayerW, &SetCurrentLayerW);
  EXPECT_EQ(table.SetLayerStatesW, &SetLayerStatesW);
  EXPECT_EQ(table.SetNextCommandLayerW, &SetNextCommandLayerW);
}

}  // namespace
