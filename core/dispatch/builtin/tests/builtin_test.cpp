// The built-in commands against recording stand-in modules of the run
// folder: their entries, the case runner with its GATE step, module and
// export failures, and the registration in the group "VARLEK2D".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "dispatch/builtin/builtin_cases.h"
#include "dispatch/builtin/builtin_commands.h"
#include "dispatch/builtin/builtin_hooks.h"
#include "dispatch/builtin/case_calls.h"
#include "dispatch/dispatcher/tests/dispatcher_fixture.h"
#include "dispatch/setup/drawing_setup.h"
#include "dispatch/setup/gate_selection.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/GcDbSymbolTables.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "platform/shell.h"

namespace {

class BuiltinTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    logFile = folder / "siblings.log";
    SetEnvironmentVariableW(u"VL_SIBLING_LOG", wide(logFile.string()).c_str());
    dispatcherHooks h = recordingHooks();
    h.loadCompanionModule = [this](const char16_t* name) -> HMODULE {
      std::string bare(name, name + std::char_traits<char16_t>::length(name));
      events.push_back("load " + bare);
      if (bare == missing) return nullptr;
      if (bare == withoutExports) bare = "EMPTY.VMX";
      if (auto r = redirect.find(bare); r != redirect.end()) bare = r->second;
      return LoadLibraryW((wide(VL_RUN_DIR) + u"/" + wide(bare)).c_str());
    };
    h.runBuiltinCase = runBuiltinCase;
    h.setupDrawing = setupDrawing;
    setDispatcherHooks(h);
    forgetBuiltinModules();
    forgetLaunchModule();
    util_setUserR1(1511.2002);
    util_setUserR5(1000);
    util_setUserI1(50);
  }
  void TearDown() override {
    forgetBuiltinModules();
    forgetLaunchModule();
    SetEnvironmentVariableW(u"VL_SIBLING_LOG", nullptr);
    DispatcherTest::TearDown();
  }
  std::string siblingLog() const {
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string gateLog() {
    HMODULE gate = gateModule();
    return gate ? reinterpret_cast<const char* (*)()>(
                      reinterpret_cast<void*>(GetProcAddress(gate, "vl_gate_log")))()
                : "";
  }
  bool loaded(const std::string& module) const {
    for (const std::string& e : events)
      if (e == "load " + module) return true;
    return false;
  }

  // A reference of a new block "DIL" as the drawing's last entity.
  void addBlockReference() {
    GcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, GcDb::kForWrite), Gcad::eOk);
    auto* block = new GcDbBlockTableRecord;
    block->setName(u"DIL");
    GcDbObjectId blockId;
    ASSERT_EQ(blocks->add(blockId, block), Gcad::eOk);
    block->close();
    blocks->close();
    GcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(gcdbOpenObject(space, db->modelSpaceId(), GcDb::kForWrite), Gcad::eOk);
    auto* reference = new GcDbBlockReference(GcGePoint3d(0, 0, 0), blockId);
    ASSERT_EQ(space->appendGcDbEntity(reference), Gcad::eOk);
    reference->close();
    space->close();
  }
  static bool drawingEmpty() {
    gds_name first;
    return util_acdbEntNext(nullptr, first) != RTNORM;
  }

  std::filesystem::path logFile;
  std::string missing;
  std::string withoutExports;
  std::map<std::string, std::string> redirect;
};

TEST(BuiltinTable, EveryArgumentListHasACallerAndEveryNumberOneCase) {
  std::set<unsigned> numbers;
  for (const builtinCase& c : builtinCaseTable()) {
    EXPECT_TRUE(numbers.insert(c.number).second) << c.number;
    EXPECT_TRUE(hasCallerFor(c.args)) << c.number << " " << kindSequence(c.args);
    if (c.fallbackExport) {
      EXPECT_TRUE(hasCallerFor(c.fallbackArgs)) << c.number;
    }
    if (c.kind == caseKind::Call) {
      EXPECT_TRUE(c.module && c.exportName) << c.number;
    }
  }
  // Every entry runs a number that has a case, or one the table leaves
  // without a case (it does nothing after the common steps).
  const std::set<unsigned> withoutCase = {
      13,    14,    15,    16,    17,    19,    20,    21,    22,    26,    27,    28,    32,
      34,    35,    36,    37,    38,    39,    40,    43,    46,    68,    69,    70,    71,
      72,    118,   119,   120,   121,   123,   126,   140,   151,   152,   156,   160,   168,
      171,   172,   175,   176,   181,   188,   191,   192,   193,   194,   195,   198,   200,
      202,   206,   1002,  1009,  1011,  1012,  3007,  3009,  3010,  3011,  4002,  4008,  4010,
      4011,  5009,  5010,  5012,  5013,  5014,  10000, 10001, 10003, 10005, 10006, 10007, 10008,
      10009, 10010, 10011, 10012, 10013, 10014, 10015};
  unsigned count = 0;
  const builtinEntry* entries = builtinEntries(count);
  EXPECT_EQ(count, 302u);
  for (unsigned i = 0; i < count; ++i) {
    unsigned n = entries[i].number;
    if (n == kEmptyEntry || n == kHelpEntry) continue;
    EXPECT_TRUE(findBuiltinCase(n) || withoutCase.count(n))
        << "id " << entries[i].id << " -> " << n;
  }
}

TEST_F(BuiltinTest, TableTypePresetReachesTheExportAsItsLastArgument) {
  runBuiltinEntry(197);
  EXPECT_EQ(hostEnv("TBL_TYPE"), "4");
  std::string log = siblingLog();
  ASSERT_EQ(log.rfind("KVZ_TABS ", 0), 0u) << log;
  EXPECT_NE(log.find(" 1000 50 [0] 4\n"), std::string::npos) << log;
  EXPECT_NE(gateLog().find("KVZ_TABS\n"), std::string::npos);
}

TEST_F(BuiltinTest, EmptyIdsDoNothing) {
  for (unsigned id = 136; id <= 149; ++id) runBuiltinEntry(id);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(siblingLog(), "");
  EXPECT_EQ(boxCount(), 0u);
}

TEST_F(BuiltinTest, SharedNumbersRunTheSameCommand) {
  runBuiltinEntry(160);  // GATE.VMX loaded
  for (auto [first, second] : {std::pair{160u, 244u}, {162u, 245u}, {164u, 246u}}) {
    ASSERT_EQ(findBuiltinEntry(first)->number, findBuiltinEntry(second)->number);
    events.clear();
    runBuiltinEntry(first);
    std::vector<std::string> firstRun = events;
    events.clear();
    runBuiltinEntry(second);
    EXPECT_EQ(events, firstRun);
  }
  EXPECT_EQ(findBuiltinEntry(160)->number, 4002u);
  events.clear();
  runBuiltinEntry(160);
  EXPECT_NE(std::find(events.begin(), events.end(), "db V"), events.end());
}

TEST_F(BuiltinTest, PlacingPartsDragsFirstAndThenCallsInsertItem) {
  // The drag finds no answer and is cancelled: the reference it dragged is
  // gone.
  addBlockReference();
  ASSERT_FALSE(drawingEmpty());
  VLCommand(10017);
  EXPECT_TRUE(drawingEmpty());
  EXPECT_EQ(hostEnv("LAST_INSERT"), "1");
  EXPECT_FALSE(loaded("KVZ_INS.VMX"));
  EXPECT_EQ(siblingLog(), "");
  VLCommand(10017);
  EXPECT_TRUE(loaded("KVZ_INS.VMX"));
  EXPECT_EQ(siblingLog(), "insertItem\n");
}

TEST_F(BuiltinTest, MissingModuleOrExportIsReportedAndTriedAgain) {
  missing = "KVZ_BUDGET.VMX";
  VLCommand(5015);
  // The export is still null after the failed load: both messages, in order.
  ASSERT_EQ(boxCount(), 2u);
  EXPECT_EQ(box(0).text, u"Cannot load VMX aplication");
  EXPECT_EQ(box(0).caption, u"VARLEK 2D");
  EXPECT_EQ(lastBox().text, u"Cannot load VMX function");
  missing.clear();
  withoutExports = "KVZ_BUDGET.VMX";
  VLCommand(5015);
  ASSERT_EQ(boxCount(), 3u);
  EXPECT_EQ(lastBox().text, u"Cannot load VMX function");
  EXPECT_EQ(siblingLog(), "");
  withoutExports.clear();
  VLCommand(5015);
  EXPECT_EQ(boxCount(), 3u);
  EXPECT_EQ(siblingLog().rfind("KVZ_TABS ", 0), 0u);
}

TEST_F(BuiltinTest, DimensionScaleMarksThePartialRunAndGateCancelEndsTheCase) {
  VLCommand(10002);
  VLCommand(91);
  std::string log = siblingLog();
  EXPECT_NE(log.find("dim_scale "), std::string::npos);
  EXPECT_NE(log.find(" [0] 1\n"), std::string::npos) << log;  // 10002: the partial flag set
  EXPECT_NE(log.find(" [0] 0\n"), std::string::npos) << log;  // 91: not
  EXPECT_EQ(gateLog(), "DimScaleSel\nDimScaleAll\n");
  reinterpret_cast<void (*)(const char*, int)>(reinterpret_cast<void*>(
      GetProcAddress(gateModule(), "vl_gate_set_answer")))("DimOpenning", -1);
  VLCommand(23);
  EXPECT_EQ(siblingLog(), log);
}

TEST_F(BuiltinTest, RegistrationTakesTheResourceNames) {
  std::ofstream names(folder / "NAMES.RES");
  unsigned count = 0;
  const builtinEntry* entries = builtinEntries(count);
  for (unsigned i = 0; i < count; ++i) {
    if (entries[i].id == 5)
      names << "STRING 5 \"BEZCARKY\"\n";
    else if (entries[i].id != 7)
      names << "STRING " << entries[i].id << " \"_VLB" << entries[i].id << ",VLB" << entries[i].id
            << "\"\n";
  }
  names.close();
  HMODULE module = LoadLibraryW(wide((folder / "NAMES.RES").string()).c_str());
  ASSERT_NE(module, nullptr);
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  registerBuiltinCommands();
  GcEdCommandStack* stack = getCommandStack();
  GcEdCommand* tables = stack->lookupCmd(u"_VLB197", true);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(std::u16string(tables->localName()), u"VLB197");
  EXPECT_EQ(std::u16string(tables->groupName()), u"VARLEK2D");
  GcEdCommand* plain = stack->lookupCmd(u"_BEZCARKY", true);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::u16string(plain->localName()), u"BEZCARKY");
  EXPECT_EQ(stack->lookupCmd(u"_VLB7", true), nullptr);
  EXPECT_NE(stack->lookupCmd(u"_VL_TRANS_ABORT", true), nullptr);
  EXPECT_NE(stack->lookupCmd(u"_ONWEB_VARLEK", true), nullptr);
  // The handler of an id runs its own entry.
  tables->functionAddr()();
  EXPECT_EQ(hostEnv("TBL_TYPE"), "4");
  AfxSetResourceHandle(previous);
  FreeLibrary(module);
}

// Every case that calls a module runs against its stand-in: the export of
// the case gets as many arguments as the case lists, after its GATE step.
TEST_F(BuiltinTest, EveryCaseCallsItsExportWithItsArguments) {
  for (const builtinCase& c : builtinCaseTable()) {
    if (c.kind != caseKind::Call && c.kind != caseKind::DimensionScale &&
        c.kind != caseKind::WithSiblingFlag && c.kind != caseKind::CompanionEachRun)
      continue;
    SCOPED_TRACE(c.number);
    std::filesystem::remove(logFile);
    clearGate();
    VLCommand(c.number);
    std::string log = siblingLog();
    ASSERT_FALSE(log.empty()) << c.exportName;
    std::string line = log.substr(0, log.find('\n'));
    std::istringstream words(line);
    std::string name;
    words >> name;
    EXPECT_EQ(name, c.exportName);
    std::size_t count = 0;
    for (std::string w; words >> w;) ++count;
    // dim_scale also records its partial flag.
    EXPECT_EQ(count, c.args.size() + (c.kind == caseKind::DimensionScale ? 1 : 0)) << line;
    if (c.gate) {
      EXPECT_EQ(gateLog(), std::string(c.gate) + "\n");
    }
  }
  EXPECT_EQ(boxCount(), 0u);
  HMODULE library = GetModuleHandleW(u"TABSET.DLL");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)()>(
                reinterpret_cast<void*>(GetProcAddress(library, "vl_tabset_sl_only")))(),
            1);
}

TEST_F(BuiltinTest, StairsFallBackToTheModulesCommonEntry) {
  redirect["STEPS.VMX"] = "STEPSFN.VMX";
  VLCommand(75);
  EXPECT_NE(siblingLog().find(" 1000 50 3 [stairs]\n"), std::string::npos) << siblingLog();
  EXPECT_EQ(siblingLog().rfind("DoFunction ", 0), 0u);
  EXPECT_EQ(gateLog(), "STAIRS_3\n");
}

TEST_F(BuiltinTest, CaseWithoutDatabaseEndsSilentlyAndGateOnlyCasesCallNothingElse) {
  missingDatabases = "Z";
  VLCommand(1001);
  VLCommand(29);
  EXPECT_EQ(siblingLog(), "");
  EXPECT_EQ(boxCount(), 0u);
  EXPECT_FALSE(loaded("KVZ_INS.VMX"));
  EXPECT_EQ(gateLog(), "SolidPoint\n");
}

TEST_F(BuiltinTest, WebCommandsAndHelpGoThroughTheShell) {
  vl::platform::clearShellRequests();
  unsigned count = 0;
  const fixedCommand* fixed = fixedCommands(count);
  for (unsigned i = 0; i < count; ++i)
    if (std::string(fixed[i].localName).rfind("ONWEB_", 0) == 0) fixed[i].handler();
  runBuiltinEntry(302);
  std::vector<vl::platform::ShellRequest> requests = vl::platform::shellRequests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].verb, u"open");
  EXPECT_EQ(requests[0].file, u"https://helpdesk.qmhouse.cz/Login.aspx");
  EXPECT_EQ(requests[0].show, SW_SHOW);
  const vl::platform::ShellRequest& help = requests[3];
  EXPECT_EQ(help.kind, vl::platform::ShellRequest::Kind::htmlHelp);
  EXPECT_EQ(help.command, HH_DISPLAY_TOPIC);
  EXPECT_NE(help.file.find(u"\\UPDATES.CHM::/zdroje\\uvod.htm"), std::u16string::npos);
}

}  // namespace
