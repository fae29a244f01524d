// The named exports: host environment values with the registry fallback,
// command sending, layer records, small queries, and finishing the builders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "dispatch/dispatcher/command_values.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/HostSession.h"
#include "gcdb/gcads.h"
#include "gced/GcEdCommandStack.h"
#include "gced/gced.h"
#include "gced/session.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builders.h"
#include "services/exports/command_sending.h"
#include "services/exports/finish_builders.h"
#include "services/exports/host_environment.h"
#include "services/exports/layer_records.h"
#include "services/exports/small_exports.h"
#include "services/layers/layer_map_services.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

int g_heard = 0;
void countingCommand() { ++g_heard; }

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    captureHostContext();
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    vl::host::clearEnvironment();
    vl::platform::headlessUi().clear();
    std::string pattern = ::testing::TempDir() + "exports-XXXXXX";
    folder.assign(pattern.begin(), pattern.end());
    folder.push_back(0);
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("VL_REGISTRY_FILE", (std::string(folder.data()) + "/registry.txt").c_str(), 1);
    resetEnvRegistryPath();
    g_heard = 0;
    getCommandStack()->addCommand(u"ETEST", u"_ETEST", u"ETEST", 0, countingCommand);
  }
  void TearDown() override {
    getCommandStack()->removeGroup(u"ETEST");
    releaseBuilders();
    vl::host::clearEnvironment();
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    unsetenv("VL_REGISTRY_FILE");
    std::system(("rm -rf '" + std::string(folder.data()) + "'").c_str());
  }
  static void setRegistryValue(const char16_t* name, const std::u16string& value) {
    RegSetValueExW(HKEY_CURRENT_USER, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * 2));
  }
  static std::string hostValue(const char* name) {
    char value[2048] = "unset";
    util_acedGetEnv(name, value, sizeof value);
    return value;
  }
  GcDbDatabase* db = nullptr;
  std::vector<char> folder;
};

TEST_F(Exports, EnvironmentValueTheHostKnows) {
  ASSERT_EQ(WriteAcadEnvStr("Palette", "Barvy"), RTNORM);
  setRegistryValue(u"Palette", u"from registry");
  char buffer[kAcadEnvExportSize];
  EXPECT_EQ(GetAcadEnvStr("Palette", buffer), 5);
  EXPECT_STREQ(buffer, "Barvy");
  EXPECT_EQ(WriteAcadEnvInt("Count", -12), RTNORM);
  EXPECT_EQ(hostValue("Count"), "-12");
}

TEST_F(Exports, EnvironmentValueUnknownEverywhere) {
  char buffer[kAcadEnvExportSize] = "old";
  EXPECT_EQ(GetAcadEnvStr("Nowhere", buffer), RTNORM);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(hostValue("Nowhere"), "");
}

TEST_F(Exports, EnvironmentValueFromTheRegistry) {
  // Without a host registry path the value is looked for under the root.
  setRegistryValue(u"Hatch", u"Šrafy");
  char buffer[kAcadEnvExportSize];
  EXPECT_EQ(GetAcadEnvStr("Hatch", buffer), RTNORM);
  EXPECT_STREQ(buffer, "\x8A" "rafy");  // code page 1250
  EXPECT_EQ(hostValue("Hatch"), "\x8A" "rafy");

  // Longer than 1000 bytes: not taken.
  setRegistryValue(u"Long", std::u16string(600, u'x'));
  EXPECT_EQ(GetAcadEnvStr("Long", buffer), RTNORM);
  EXPECT_STREQ(buffer, "");

  // The sized form never writes past its buffer.
  setRegistryValue(u"Medium", std::u16string(400, u'y'));
  char small[10];
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(getAcadEnvStr("Medium", small, 8), RTNORM);
  EXPECT_STREQ(small, "yyyyyyy");
  EXPECT_EQ(small[8], '#');
}

TEST_F(Exports, SetEnvCommandAsksNameThenValue) {
  vl::editor::session().queueText(u"Barva");
  vl::editor::session().queueText(u"modrá a bílá");
  setEnvCommand();
  EXPECT_EQ(hostValue("Barva"), "modr\xE1 a b\xEDl\xE1");
}

TEST_F(Exports, ExtSendRunsEveryLineThatEnds) {
  struct Case {
    const char* text;
    int runs;
  };
  const Case cases[] = {{"_ETEST\n_ETEST\n", 2}, {"_ETEST\n_ETEST", 1}, {"_ETEST", 1}};
  for (const Case& c : cases) {
    g_heard = 0;
    ext_send(c.text);
    EXPECT_EQ(g_heard, c.runs) << c.text;
  }
}

// A command that the first line starts takes the next lines as its answers,
// as consecutive commands of the host go on with a waiting command.
TEST_F(Exports, ExtSendLinesAnswerTheCommandTheyStart) {
  ext_send("_-LAYER\n_M\nNova\n\n");
  gds_resbuf clayer{};
  ASSERT_EQ(gcedGetVar(u"CLAYER", &clayer), RTNORM);
  std::u16string name = clayer.resval.rstring;
  std::free(clayer.resval.rstring);
  EXPECT_TRUE(name == u"Nova" || name == u"nova") << std::string(name.begin(), name.end());
}

TEST_F(Exports, LayerNextGivesKeysForMappedNames) {
  SetLayerRecord("K_WALL", "A-WALL", "Continuous", "", 1, 0, -3, 1, 0, 0);
  const double p[3] = {0, 0, 0};
  for (const char* layer : {"A-WALL", "FREE"}) {
    resbuf_16* line = buildResbufA(0, 0, "LINE", 8, layer, 10, p, 11, p, kBuildEndDxf);
    util_acdbEntMake(line);
    freeResbufA(line, true);
  }
  std::vector<std::string> names;
  for (resbuf_16* r = alt_layernext(1); r; r = alt_layernext(0)) {
    for (resbuf_16* rb = r; rb; rb = rb->rbnext)
      if (rb->restype == 2) names.push_back(rb->resval.rstring);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0", "K_WALL", "FREE"}));
  releaseLayerMaps();
}

TEST_F(Exports, SmallQueries) {
  WCHAR property[8] = u"keep";
  EXPECT_FALSE(getproperty(2, property, 8));
  EXPECT_EQ(std::u16string(property), u"keep");

  char style[4];
  GetDimstyle(style, sizeof style);
  EXPECT_EQ(std::strlen(style), 3u);

  char handle[kBlockHandleBytes] = "stale";
  GetBlockHandle("NO_SUCH_BLOCK", handle);
  EXPECT_STREQ(handle, "");
  GetBlockHandle("*Model_Space", handle);
  EXPECT_NE(handle[0], 0);

  EXPECT_TRUE(RegAppBin("VL_TEST_APP"));
  EXPECT_FALSE(RegAppBin("VL_TEST_APP"));

  err_message(nullptr);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
  err_message("Chyba");
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].caption, u"VARLEK 2D");
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"Chyba");
}

TEST_F(Exports, UnitsAndScaleOfTheRunningCommand) {
  *cachedDrawingUnitsPointer() = 1000;
  *cachedDrawingScalePointer() = 50;
  int units = 0;
  double scale = 0;
  EXPECT_EQ(GetAcadUnits(&units, &scale), &units);
  EXPECT_EQ(units, 1000);
  EXPECT_EQ(scale, 50);
}

TEST_F(Exports, FinishBuildersWithACancel) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  resbuf_16* buffered = buildResbufA(0, 0, "CIRCLE", 8, "0", 10, b, 40, 1.0, kBuildEndDxf);
  resbuf_16* queued = buildResbufA(0, 0, "LINE", 8, "0", 10, a, 11, b, kBuildEndDxf);
  NewSelectionBuffer();
  BufferAddEntity(buffered);

  DXF_HEADER_BIN();
  alt_entmake(queued, 0);
  alt_entmake(queued, 0);
  finishBuilders(0);
  // The buffered circle made again through the text path; the two lines wait.
  gds_name last;
  ASSERT_EQ(util_acdbEntLast(last), RTNORM);
  resbuf_16* made = util_acdbEntGetX(last, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->rbnext->resval.rstring, "CIRCLE");
  freeResbufA(made, true);
  ASSERT_NE(binaryBuilder(), nullptr);
  EXPECT_EQ(binaryBuilder()->count(ListKind::Entity), 2);
  // After the finish alt_entmake goes to the text builder.
  alt_entmake(queued, 0);
  EXPECT_EQ(textBuilder()->count(ListKind::Entity), 1);

  finishBuilders(1);
  EXPECT_EQ(binaryBuilder(), nullptr);
  EXPECT_EQ(textBuilder(), nullptr);
  freeResbufA(buffered, false);
  freeResbufA(queued, false);
}

}  // namespace
