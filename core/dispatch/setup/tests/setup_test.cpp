// The drawing set-up through the LAUNCH.VMX stand-in of the run folder,
// checked in the saved drawing as python3-ezdxf reads it, and the GATE
// pre-selection with entities on locked layers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "dispatch/dispatcher/tests/dispatcher_fixture.h"
#include "dispatch/setup/drawing_setup.h"
#include "dispatch/setup/drawing_variables.h"
#include "dispatch/setup/gate_selection.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/GcDbSymbolTables.h"
#include "services/builders/builders.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "testsupport/python_script.h"

namespace {

using values = std::map<std::string, std::string>;

class SetupTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    logFile = folder / "siblings.log";
    SetEnvironmentVariableW(u"VL_SIBLING_LOG", wide(logFile.string()).c_str());
    dispatcherHooks h = recordingHooks();
    h.setupDrawing = setupDrawing;
    setDispatcherHooks(h);
    forgetLaunchModule();
    std::ofstream(folder / "VARLEK2D.RES", std::ios::app)
        << "STRING 10012 \"Vybrané objekty leží v zamčených hladinách.\"\n"
        << "STRING 10014 \"Výkres je připraven.\"\n";
    setResourceModule(nullptr);
    FreeLibrary(resources);
    resources = LoadLibraryW(wide((folder / "VARLEK2D.RES").string()).c_str());
    setResourceModule(resources);
    previousResources = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
  }
  void TearDown() override {
    AfxSetResourceHandle(previousResources);
    forgetLaunchModule();
    for (const char16_t* name :
         {u"VL_SIBLING_LOG", u"VL_SIBLING_ANSWER", u"VL_LAUNCH_UNITS", u"VL_LAUNCH_SCALE"})
      SetEnvironmentVariableW(name, nullptr);
    DispatcherTest::TearDown();
  }
  void launchAnswers(const char16_t* units, const char16_t* scale) {
    SetEnvironmentVariableW(u"VL_LAUNCH_UNITS", units);
    SetEnvironmentVariableW(u"VL_LAUNCH_SCALE", scale);
  }
  std::string siblingLog() const {
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void addDimensionStyle(const char16_t* name) {
    GcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, GcDb::kForWrite), Gcad::eOk);
    auto* record = new GcDbDimStyleTableRecord;
    record->setName(name);
    ASSERT_EQ(table->add(record), Gcad::eOk);
    record->close();
    table->close();
  }
  // The header variables and two dimension styles of the saved drawing.
  values savedDrawing() {
    std::filesystem::path dxf = folder / "saved.dxf";
    EXPECT_EQ(db->saveAs(wide(dxf.string()).c_str()), Gcad::eOk);
    std::ofstream(folder / "read.py") << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
h = doc.header
for name in ['$USERR1', '$USERR2', '$USERR5', '$USERI1', '$TEXTSIZE', '$LTSCALE', '$CELTSCALE',
             '$MIRRTEXT', '$PDMODE', '$LUPREC', '$INSUNITS', '$PSLTSCALE', '$CECOLOR', '$CELTYPE',
             '$DIMSTYLE', '$DIMSCALE', '$DIMLFAC']:
    print(name + '=' + str(h.get(name)))
print('$LIMMIN=%g,%g' % tuple(h.get('$LIMMIN'))[:2])
print('$LIMMAX=%g,%g' % tuple(h.get('$LIMMAX'))[:2])
for name in ['VARLEK', 'VARLEK$3']:
    style = doc.dimstyles.get(name)
    print(name + '=%g,%g' % (style.dxf.get('dimscale', 1), style.dxf.get('dimlfac', 1)))
)";
    vl::testing::CommandRun read = vl::testing::runCommand(std::string(vl::testing::kSystemPython) + " '" +
                                                           (folder / "read.py").string() + "' '" +
                                                           dxf.string() + "'");
    values out;
    std::istringstream lines(read.output);
    std::string text;
    while (std::getline(lines, text)) {
      std::size_t eq = text.find('=');
      if (eq != std::string::npos)
        out[text.substr(0, eq)] = text.substr(eq + 1);
      else
        ADD_FAILURE() << text;
    }
    return out;
  }
  static double point(const char* name, int i) {
    resbuf_16 rb{};
    EXPECT_EQ(util_acedGetVar(name, &rb), RTNORM);
    return rb.resval.rpoint[i];
  }

  std::filesystem::path logFile;
  HINSTANCE previousResources = nullptr;
};

struct scaleCase {
  const char16_t* units;
  values expected;
  double grid;
};

// A drawing at 1:50 with the start-up defaults, for millimetres and metres.
TEST_F(SetupTest, MillimetreAndMetreDrawingsAtFiftyGetTheirVariables) {
  const scaleCase cases[] = {
      {u"1000",
       {{"$USERR1", "1511.2002"}, {"$USERR2", "10.0"},     {"$USERR5", "1000.0"},
        {"$USERI1", "50"},        {"$TEXTSIZE", "100.0"},  {"$LTSCALE", "10.0"},
        {"$MIRRTEXT", "0"},       {"$PDMODE", "0"},        {"$LUPREC", "2"},
        {"$INSUNITS", "4"},       {"$PSLTSCALE", "0"},     {"$CECOLOR", "256"},
        {"$CELTYPE", "ByLayer"},  {"$DIMSTYLE", "VARLEK"}, {"$DIMSCALE", "50.0"},
        {"$DIMLFAC", "1.0"},      {"$LIMMIN", "0,0"},      {"$LIMMAX", "42000,29700"},
        {"VARLEK", "50,1"},       {"VARLEK$3", "50,1"}},
       1000},
      {u"1",
       {{"$USERR1", "1511.2002"}, {"$USERR2", "10.0"},      {"$USERR5", "1.0"},
        {"$USERI1", "50"},        {"$TEXTSIZE", "0.1"},     {"$LTSCALE", "0.01"},
        {"$MIRRTEXT", "0"},       {"$PDMODE", "0"},         {"$LUPREC", "2"},
        {"$INSUNITS", "6"},       {"$PSLTSCALE", "0"},      {"$CECOLOR", "256"},
        {"$CELTYPE", "ByLayer"},  {"$DIMSTYLE", "VARLEK"},  {"$DIMSCALE", "0.05"},
        {"$DIMLFAC", "1000.0"},   {"$LIMMIN", "0,0"},       {"$LIMMAX", "42,29.7"},
        {"VARLEK", "0.05,1000"},  {"VARLEK$3", "0.05,1000"}},
       1},
  };
  for (const scaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.units, c.units + std::char_traits<char16_t>::length(c.units)));
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    addDimensionStyle(u"VARLEK");
    addDimensionStyle(u"VARLEK$3");
    launchAnswers(c.units, u"50");
    cacheCommandValues();
    ASSERT_EQ(setupDrawing(), 1);
    values saved = savedDrawing();
    for (const auto& [name, value] : c.expected) EXPECT_EQ(saved[name], value) << name;
    EXPECT_EQ(point("GRIDUNIT", 0), c.grid);
    EXPECT_EQ(point("SNAPUNIT", 1), c.grid);
    EXPECT_EQ(hostEnv("VYSKA_ZAKLADNY"), "0");
    EXPECT_EQ(hostEnv("ZAKL_POINT"), "0,0,0");
    EXPECT_EQ(hostEnv("VLDIMDLE"), "1.8");
    EXPECT_EQ(hostEnv("UVOZOVKY"), "\"");
  }
  EXPECT_EQ(siblingLog().substr(0, 6), "Start ");
}

TEST_F(SetupTest, OlderMarkerKeepsUnitsAndScaleWithoutTheDialog) {
  util_setUserR1(1204.2);
  util_setUserR5(1000);
  util_setUserI1(100);
  cacheCommandValues();
  ASSERT_EQ(setupDrawing(), 1);
  EXPECT_EQ(siblingLog(), "");
  EXPECT_EQ(util_getUserR1(), 1511.2002);
  EXPECT_EQ(util_getUserI1(), 100);
  EXPECT_DOUBLE_EQ(getRealVariable("TEXTSIZE"), 200.0);
}

TEST_F(SetupTest, CancelledDialogLeavesTheDrawingUnmarked) {
  SetEnvironmentVariableW(u"VL_SIBLING_ANSWER", u"0");
  cacheCommandValues();
  EXPECT_EQ(setupDrawing(), 0);
  EXPECT_EQ(util_getUserR1(), 0.0);
  EXPECT_EQ(siblingLog().substr(0, 6), "Start ");
}

TEST_F(SetupTest, SettingsFileAndUntitledDrawingKeepTheGlobalLinetypeScale) {
  std::ofstream(folder / "DAT" / "VARLEKLT.DAT")
      << "[STARTUP]\nUSE_CELTSCALE=1\nTEXTSIZE=250\nLTSCALE=20\n";
  launchAnswers(u"0", u"100");
  cacheCommandValues();
  ASSERT_EQ(setupDrawing(), 1);
  // Units 0 are not divided by 1000; the untitled drawing gets LTSCALE.
  EXPECT_DOUBLE_EQ(getRealVariable("TEXTSIZE"), 500.0);
  EXPECT_DOUBLE_EQ(getRealVariable("LTSCALE"), 40.0);
  EXPECT_DOUBLE_EQ(getRealVariable("CELTSCALE"), 1.0);
  EXPECT_DOUBLE_EQ(getRealVariable("HPSCALE"), 1000.0);
}

TEST_F(SetupTest, MissingLaunchModuleIsReportedAndTriedAgain) {
  gateAvailable = false;
  dispatcherHooks h = theDispatcherHooks();
  h.loadCompanionModule = [](const char16_t*) -> HMODULE { return nullptr; };
  setDispatcherHooks(h);
  cacheCommandValues();
  EXPECT_EQ(setupDrawing(), 0);
  ASSERT_EQ(boxCount(), 1u);
  EXPECT_EQ(lastBox().text, u"Cannot load VMX aplication");
  EXPECT_EQ(setupDrawing(), 0);
  EXPECT_EQ(boxCount(), 2u);
}

class GateTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    util_setUserR1(1511.2002);
    VLCommand(45);  // GATE.VMX joins the module list
    ASSERT_NE(gateModulePosition(), -1);
  }
  void setAnswer(int answer) {
    reinterpret_cast<void (*)(const char*, int)>(reinterpret_cast<void*>(
        GetProcAddress(gateModule(), "vl_gate_set_answer")))(nullptr, answer);
  }
  // A line on a new layer, locked or not.
  void addLine(bool locked) {
    GcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, GcDb::kForWrite), Gcad::eOk);
    auto* layer = new GcDbLayerTableRecord;
    layer->setName(locked ? u"ZAMCENA" : u"VOLNA");
    layer->setIsLocked(locked);
    GcDbObjectId layerId;
    ASSERT_EQ(layers->add(layerId, layer), Gcad::eOk);
    layer->close();
    layers->close();
    GcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(gcdbOpenObject(space, db->modelSpaceId(), GcDb::kForWrite), Gcad::eOk);
    auto* line = new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(10, 0, 0));
    line->setLayer(layerId);
    ASSERT_EQ(space->appendGcDbEntity(line), Gcad::eOk);
    line->close();
    space->close();
  }
  static int entityCount() {
    int n = 0;
    gds_name e;
    for (int rc = util_acdbEntNext(nullptr, e); rc == RTNORM; rc = util_acdbEntNext(e, e)) ++n;
    return n;
  }
};

TEST_F(GateTest, SelectionOnLockedLayersEndsTheCommandOnlyWhenWarned) {
  addLine(true);
  setAnswer(1);
  EXPECT_FALSE(callGate("KVZ_LIN", false, false, true));
  ASSERT_EQ(boxCount(), 1u);
  EXPECT_EQ(lastBox().text, u"Vybrané objekty leží v zamčených hladinách.");
  EXPECT_TRUE(callGate("KVZ_LIN", false, false, false));
  EXPECT_EQ(boxCount(), 1u);
  EXPECT_EQ(GetBufferEntityCount(), 0);
  EXPECT_EQ(entityCount(), 1);
}

TEST_F(GateTest, DrawingNotSetUpIsSetUpOnceBeforeTheSelection) {
  util_setUserR1(0);
  cacheCommandValues();
  EXPECT_TRUE(callGate("KVZ_CUT", false, false, true));
  EXPECT_TRUE(callGate("KVZ_CUT", false, false, true));
  std::string log = siblingLog();
  EXPECT_EQ(log.rfind("Start ", 0), 0u);
  EXPECT_EQ(log.find("Start ", 1), std::string::npos) << log;
  EXPECT_EQ(util_getUserR1(), 1511.2002);
}

TEST_F(GateTest, SelectedEntitiesGoIntoTheBufferAndAreErased) {
  addLine(false);
  setAnswer(1);
  EXPECT_TRUE(callGate("KVZ_CUT", false, false, true));
  EXPECT_EQ(GetBufferEntityCount(), 1);
  EXPECT_EQ(entityCount(), 0);
  setAnswer(-1);
  EXPECT_FALSE(callGate("KVZ_CUT", false, false, true));
  EXPECT_FALSE(callGate("NoSuchGateFunction", false, false, true));
}

}  // namespace
