// Layer states through the exports and the LISP functions: what is saved and
// restored, argument checking, the default viewport and flags, and the
// control function that isolates layers.
#include <gtest/gtest.h>

#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/OdTeigha.h"
#include "gcdb/gcads.h"
#include "gced/GcRxModule.h"
#include "gced/gced.h"
#include "gced/host.h"
#include "gced/session.h"
#include "services/layerslots/layer_slots.h"
#include "services/layerstates/layer_states.h"
#include "table/export2d.h"

namespace {

int invoke() {
  switch (gcedGetFunCode()) {
    case 107: return lispLayerStateSave();
    case 108: return lispLayerStateRestore();
    case 109: return lispLayerStateDelete();
    case 110: return lispLayerStateControl();
    case 120: return lispTestFunction();
  }
  return RTNORM;
}

void defineFunctions() {
  for (auto [name, code] : {std::pair{u"layerstate-save", 107}, {u"layerstate-restore", 108},
                            {u"layerstate-delete", 109}, {u"VL_LAYERSTATECONTROL", 110},
                            {u"VL_TF", 120}})
    gcedDefun(name, short(code));
}

class LayerStates : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    module.invokeLisp = invoke;
    module.initialise = defineFunctions;
    vl::editor::sendModuleMessage(&module, vl::editor::ModuleMessage::Initialise);
    for (const char16_t* name : {u"WALLS", u"DOORS"}) addLayer(name);
  }
  void TearDown() override {
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  void addLayer(const char16_t* name) {
    GcDbLayerTable* table = nullptr;
    db->getLayerTable(table, GcDb::kForWrite);
    auto* layer = new GcDbLayerTableRecord;
    layer->setName(name);
    if (table->add(layer) == Gcad::eOk) layer->close();
    else delete layer;
    table->close();
  }
  GcDbLayerTableRecord* open(const char16_t* name, GcDb::OpenMode mode) {
    GcDbLayerTable* table = nullptr;
    db->getLayerTable(table, GcDb::kForRead);
    GcDbSymbolTableRecord* record = nullptr;
    table->getAt(name, record, mode);
    table->close();
    return GcDbLayerTableRecord::cast(record);
  }
  bool off(const char16_t* name) {
    GcDbLayerTableRecord* layer = open(name, GcDb::kForRead);
    if (!layer) return false;
    bool result = layer->isOff();
    layer->close();
    return result;
  }
  void setOff(const char16_t* name, bool value) {
    GcDbLayerTableRecord* layer = open(name, GcDb::kForWrite);
    layer->setIsOff(value);
    layer->close();
  }
  // The LISP result's type (RTT, RTNIL, RTSTR...) and, for a string, its text.
  int call(const std::u16string& name, gds_resbuf* args, std::u16string* text = nullptr) {
    gds_resbuf* result = nullptr;
    int rc = vl::editor::invokeLispFunction(name, args, &result);
    gcutRelRb(args);
    int type = rc == RTNORM && result ? result->restype : rc;
    if (text && result && result->restype == RTSTR) *text = result->resval.rstring;
    gcutRelRb(result);
    return type;
  }
  GcRxModule module{};
  GcDbDatabase* db = nullptr;
};

TEST_F(LayerStates, ExportsSaveRestoreAndDelete) {
  EXPECT_EQ(VL_STATE_DELETE(), kStateFailed) << "no such state";
  EXPECT_EQ(VL_STATE_SAVE(), kStateDone);
  setOff(u"WALLS", true);
  addLayer(u"LATER");
  EXPECT_EQ(VL_STATE_RESTORE(), kStateDone);
  EXPECT_FALSE(off(u"WALLS"));
  EXPECT_TRUE(off(u"LATER")) << "flags -1: layers the state lacks go off";
  EXPECT_EQ(VL_STATE_DELETE(), kStateDone);
  EXPECT_EQ(VL_STATE_RESTORE(), kStateFailed);
  EXPECT_EQ(VLE_ISOLATESTATE_SAVE(), kStateDone);
  EXPECT_TRUE(OdDbLayerState::has(db, u"VLE_ISOLATE_STATE"));
  EXPECT_FALSE(OdDbLayerState::has(db, u"VL_STATE"));
  EXPECT_EQ(VLE_ISOLATESTATE_DELETE(), kStateDone);
}

TEST_F(LayerStates, LispArgumentsAreChecked) {
  EXPECT_EQ(call(u"layerstate-save", gcutBuildList(RTSTR, u"S", RTREAL, 1.0, 0)), RTNIL);
  EXPECT_FALSE(OdDbLayerState::has(db, u"S")) << "a real mask saves nothing";
  EXPECT_EQ(call(u"layerstate-save", gcutBuildList(RTSHORT, 1, 0)), RTNIL);
  EXPECT_EQ(call(u"layerstate-save", gcutBuildList(RTSTR, u"S", RTNIL, RTNIL, 0)), RTT);
  EXPECT_TRUE(OdDbLayerState::has(db, u"S"));

  setOff(u"WALLS", true);
  addLayer(u"LATER");
  EXPECT_EQ(call(u"layerstate-restore", gcutBuildList(RTSTR, u"S", 0)), RTT);
  EXPECT_FALSE(off(u"WALLS"));
  EXPECT_FALSE(off(u"LATER")) << "flags 0 by default: other layers untouched";
  EXPECT_EQ(call(u"layerstate-restore", gcutBuildList(RTSTR, u"S", RTNIL, RTREAL, 2.0, 0)), RTNIL);
  EXPECT_EQ(call(u"layerstate-restore", gcutBuildList(RTSTR, u"NONE", 0)), RTNIL);

  EXPECT_EQ(call(u"layerstate-delete", gcutBuildList(RTSTR, u"NONE", 0)), RTNIL);
  EXPECT_EQ(call(u"layerstate-delete", gcutBuildList(RTSTR, u"S", 0)), RTT);
  std::u16string text;
  EXPECT_EQ(call(u"VL_TF", nullptr, &text), RTSTR);
  EXPECT_EQ(text, u"TEST");
}

// Whether the saved state's record names a viewport (group 330).
bool stateNamesViewport(GcDbDatabase* db, const char16_t* name) {
  GcDbLayerTable* table = nullptr;
  db->getLayerTable(table, GcDb::kForRead);
  GcDbObjectId xdictId = table->extensionDictionary();
  table->close();
  GcDbDictionary* xdict = nullptr;
  if (gcdbOpenObject(xdict, xdictId, GcDb::kForRead) != Gcad::eOk || !xdict) return false;
  GcDbObject* states = nullptr;
  xdict->getAt(u"ACAD_LAYERSTATES", states, GcDb::kForRead);
  xdict->close();
  auto* dict = GcDbDictionary::cast(states);
  GcDbObject* entry = nullptr;
  if (dict) dict->getAt(name, entry, GcDb::kForRead);
  if (states) states->close();
  auto* record = GcDbXrecord::cast(entry);
  bool names = false;
  if (record) {
    gds_resbuf* chain = nullptr;
    record->rbChain(&chain);
    for (gds_resbuf* r = chain; r; r = r->rbnext) names |= r->restype == 330;
    gcutRelRb(chain);
  }
  if (entry) entry->close();
  return names;
}

TEST_F(LayerStates, ModelSpaceStateHasNoViewport) {
  ASSERT_EQ(saveLayerState(u"M"), kStateDone);
  ASSERT_TRUE(OdDbLayerState::has(db, u"M"));
  EXPECT_FALSE(stateNamesViewport(db, u"M"));
}

TEST_F(LayerStates, LayerRestoreTurnsTheOffOneOn) {
  setOff(u"WALLS", true);
  EXPECT_EQ(VL_LAYER_RESTORE("WALLS", "MISSING"), 1);
  EXPECT_FALSE(off(u"WALLS"));
  setOff(u"WALLS", true);
  setOff(u"DOORS", true);
  EXPECT_EQ(VL_LAYER_RESTORE("WALLS", "DOORS"), 0);
  EXPECT_TRUE(off(u"WALLS"));
  EXPECT_TRUE(off(u"DOORS"));
  setOff(u"WALLS", false);
  setOff(u"DOORS", false);
  EXPECT_EQ(VL_LAYER_RESTORE("WALLS", "DOORS"), 1);
}

TEST_F(LayerStates, ActionListsIsolateLayers) {
  Export2D table{};
  fillLayerSlots(table);
  applyLayerActions(table, {"_OFF", "*"});
  EXPECT_TRUE(off(u"WALLS"));
  EXPECT_TRUE(off(u"DOORS"));
  EXPECT_TRUE(off(u"0"));
  applyLayerActions(table, {"_on", "WALLS"});
  EXPECT_FALSE(off(u"WALLS"));
  EXPECT_TRUE(off(u"DOORS"));
  applyLayerActions(table, {"_whatever", "DOORS"});
  EXPECT_FALSE(off(u"DOORS")) << "an unknown keyword counts as _ON";
  applyLayerActions(table, {"_M", "*"});
  EXPECT_FALSE(off(u"DOORS"));

  // Without the function table the control function fails.
  EXPECT_EQ(call(u"VL_LAYERSTATECONTROL", gcutBuildList(RTSTR, u"S", RTSTR, u"_ON", RTSTR, u"WALLS", 0)),
            RTERROR);
}

}  // namespace
