// The insulation settings record and Insulation.DAT: defaults, corrected
// flags, the current layer asked once, what a save writes (read back by
// Python's configparser), the sections per mode, and the reversal of path
// and bound with its internal-failure reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "insulation/insulation_dlg.h"
#include "platform/cp1250_literal.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace vl::literals;
using settings = insulationDlg::settings;

int g_clayerReads = 0;
const char* g_clayer = "Stěny"_cp1250;

class InsulationSettingsTest : public vl::testing::FrameworkTest {
 protected:
  InsulationSettingsTest() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    static std::string* root = nullptr;
    root_ = vl::text::utf8ToCp1250(folder_.string()) + "/";
    root = &root_;
    Export2D* t = host_.table();
    t->GetVarString = [](const char* name) -> const char* {
      if (std::string(name) != "CLAYER") return nullptr;
      ++g_clayerReads;
      return g_clayer;
    };
    t->GetProfilePath = [](int allUsers, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", allUsers ? "" : root->c_str());
      return buffer;
    };
    g_clayerReads = 0;
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path datFile() const { return folder_ / "DAT" / "Insulation.DAT"; }
  void writeDat(const std::string& text) const { std::ofstream(datFile(), std::ios::binary) << text; }

  settings loadMode(int mode) {
    prf_store values, lists;
    EXPECT_TRUE(insulation::openSettingsStores(mode, values, lists, host_.table()));
    settings s;
    s.load(values, lists, host_.table());
    return s;
  }
  void saveMode(int mode, const settings& s) {
    prf_store values, lists;
    ASSERT_TRUE(insulation::openSettingsStores(mode, values, lists, host_.table()));
    s.save(values, lists);
  }

  vltest::standInHost host_;
  fs::path folder_;
  std::string root_;
};

std::vector<std::string> names(const CStringArray& list) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.emplace_back(list[i].GetString());
  return out;
}

TEST_F(InsulationSettingsTest, AnUnboundStoreGivesTheDefaultsWithTheCurrentLayerReadOnce) {
  prf_store unbound;
  settings s;
  s.variant = 2;
  s.sizeLocks = s.pathLocks = s.boundLocks = 7;
  s.ltypeNamesUsed.Add("DASHED");
  s.load(unbound, unbound, host_.table());
  EXPECT_EQ(g_clayerReads, 1);
  EXPECT_EQ(s.patternIndex, 0);
  EXPECT_EQ(s.ySize, 50.0);
  EXPECT_EQ(s.xFactor, 1.0);
  EXPECT_EQ(s.pathFlags, 2);
  EXPECT_EQ(s.boundFlags, 2);
  EXPECT_EQ(s.blockSegments, 1);
  EXPECT_EQ(s.endClose, 0);
  EXPECT_EQ(s.repeat, 0);
  EXPECT_EQ(s.ltypeIndex, 0);
  EXPECT_EQ(s.ltypeFlags, 1);
  EXPECT_EQ(s.ltypeNamesUsed.GetSize(), 0);
  EXPECT_EQ(s.variant + s.sizeLocks + s.pathLocks + s.boundLocks, 0);
  for (const CString* setting : {&s.pathLayer, &s.boundLayer, &s.endCloseLayer}) EXPECT_EQ(*setting, CString("*"));
  EXPECT_EQ(s.insulLayer, CString("IZOLACE"));  // resource string 108
  for (const CString* name : {&s.pathLayerName, &s.boundLayerName, &s.endCloseLayerName})
    EXPECT_EQ(*name, CString(g_clayer));
  EXPECT_EQ(s.insulLayerName, CString("IZOLACE"));

  // Without a table the current layer is an empty name.
  settings bare;
  bare.load(unbound, unbound, nullptr);
  EXPECT_TRUE(bare.pathLayerName.IsEmpty());
  EXPECT_TRUE(bare.endCloseLayerName.IsEmpty());
  EXPECT_EQ(bare.insulLayerName, CString("IZOLACE"));

  // No setting asks for the current layer: it is not read at all.
  writeDat("[InsulBySelection]\nPATH_LAYER=A\nBOUND_LAYER=B\nEND_CLOSE_LAYER=***\nINSUL_LAYER=I\n");
  g_clayerReads = 0;
  settings named = loadMode(0);
  EXPECT_EQ(g_clayerReads, 0);
  EXPECT_EQ(named.endCloseLayerName, CString("A"));
}

TEST_F(InsulationSettingsTest, StoredFlagsOutsideTheirRangeAreCorrected) {
  struct {
    const char* key;
    const char* stored;
    int settings::*field;
    int loaded;
  } cases[] = {
      {"PATH_FLAGS", "3", &settings::pathFlags, 3},  {"PATH_FLAGS", "0", &settings::pathFlags, 2},
      {"PATH_FLAGS", "5", &settings::pathFlags, 2},  {"BOUND_FLAGS", "4", &settings::boundFlags, 4},
      {"BOUND_FLAGS", "-1", &settings::boundFlags, 2}, {"LTYPE_FLAGS", "4", &settings::ltypeFlags, 1},
      {"LTYPE_FLAGS", "3", &settings::ltypeFlags, 3}, {"LTYPE_FLAGS", "0", &settings::ltypeFlags, 1},
      {"END_CLOSE", "7", &settings::endClose, 1},    {"REPEAT", "-2", &settings::repeat, 1},
      {"REPEAT", "0", &settings::repeat, 0},         {"TYPE", "-1", &settings::patternIndex, -1},
      {"BLOCK_SEGMENTS", "0", &settings::blockSegments, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    writeDat(std::string("[ModeEdit]\n") + c.key + "=" + c.stored + "\n");
    EXPECT_EQ(loadMode(4).*c.field, c.loaded);
  }
}

TEST_F(InsulationSettingsTest, ASaveKeepsTheLayerSettingsAsTextsForEveryMode) {
  settings byPoints = loadMode(1);
  byPoints.pathLayer = "*";
  byPoints.boundLayer = "KRAJ";
  byPoints.endCloseLayer = "**";
  byPoints.patternIndex = 3;
  byPoints.ySize = 80;
  byPoints.xFactor = 1.5;
  byPoints.pathFlags = 4;
  byPoints.repeat = 1;
  byPoints.ltypeNamesUsed.Add("DASHED");
  saveMode(1, byPoints);

  settings editing = loadMode(3);
  editing.endCloseLayer = "***";
  editing.insulLayer = "Izolace_tepelná"_cp1250;
  editing.ltypeFlags = 3;
  editing.ltypeNamesUsed.RemoveAll();
  editing.ltypeNamesUsed.Add("HIDDEN");
  editing.ltypeNamesUsed.Add("Čárkovaná"_cp1250);
  saveMode(5, editing);

  // What the file holds, read by Python.
  std::string out = vl::testing::runPythonScript(folder_.string(), R"(
import configparser, sys
c = configparser.RawConfigParser()
c.optionxform = str
c.read(sys.argv[1], encoding='cp1250')
for section in ('InsulByDirectInput', 'ModeEdit'):
    s = c[section]
    print(section, repr(s['PATH_LAYER']), repr(s['BOUND_LAYER']), repr(s['END_CLOSE_LAYER']),
          repr(s['INSUL_LAYER']), s['TYPE'], s['Y_SIZE'], s['PATH_FLAGS'], s['REPEAT'], 'LTYPE_NAME_USED' in s)
print(sorted(c.sections()), 'LTYPE_NAME_USED' in c['InsulBySelection'])
)",
                                                     {vl::text::utf8ToCp1250(datFile().string())});
  EXPECT_EQ(out,
            "InsulByDirectInput '*' 'KRAJ' '**' 'IZOLACE' 3 80 4 1 False\n"
            "ModeEdit '*' '*' '***' 'Izolace_tepelná' 0 50 2 0 False\n"
            "['InsulByDirectInput', 'InsulBySelection', 'ModeEdit'] True\n");

  // Each mode loads its own section; the used line types are one list.
  settings again = loadMode(1);
  EXPECT_EQ(again.patternIndex, 3);
  EXPECT_EQ(again.ySize, 80);
  EXPECT_EQ(again.xFactor, 1.5);
  EXPECT_EQ(again.pathFlags, 4);
  EXPECT_EQ(again.repeat, 1);
  EXPECT_EQ(again.endCloseLayer, CString("**"));
  EXPECT_EQ(again.endCloseLayerName, CString("KRAJ"));
  EXPECT_EQ(names(again.ltypeNamesUsed), (std::vector<std::string>{"HIDDEN", "Čárkovaná"_cp1250}));
  settings edited = loadMode(4);
  EXPECT_EQ(edited.ltypeFlags, 3);
  EXPECT_EQ(edited.endCloseLayerName, CString(g_clayer));
  EXPECT_EQ(names(loadMode(0).ltypeNamesUsed), names(again.ltypeNamesUsed));

  // A copy takes every field, the list included.
  settings copy;
  copy.assign(again);
  EXPECT_EQ(copy.boundLayer, CString("KRAJ"));
  EXPECT_EQ(copy.xFactor, 1.5);
  EXPECT_EQ(names(copy.ltypeNamesUsed), names(again.ltypeNamesUsed));
}

TEST_F(InsulationSettingsTest, ModesWithoutASectionBindNoStore) {
  prf_store values, lists;
  EXPECT_EQ(insulation::settingsSection(2), nullptr);
  EXPECT_FALSE(insulation::openSettingsStores(2, values, lists, host_.table()));
  EXPECT_FALSE(values.isOpen() || lists.isOpen());
  EXPECT_FALSE(insulation::openSettingsStores(0, values, lists, nullptr));
  ASSERT_TRUE(insulation::openSettingsStores(5, values, lists, host_.table()));
  EXPECT_EQ(values.section(), "ModeEdit");
  EXPECT_EQ(lists.section(), "InsulBySelection");
}

TEST_F(InsulationSettingsTest, ReversingExchangesPathAndBoundAndReportsUnexpectedFlags) {
  struct {
    int pathFlags, boundFlags;
    int newPath, newBound;
    std::vector<int> reportedLines;
  } cases[] = {
      {1, 1, 1, 1, {}}, {4, 2, 4, 2, {}}, {1, 2, 4, 1, {}}, {4, 1, 1, 2, {}},
      {2, 2, 4, 1, {61}}, {3, 1, 1, 1, {68}}, {1, 3, 1, 1, {50}}, {2, 0, 1, 1, {50, 61}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pathFlags) + "/" + std::to_string(c.boundFlags));
    vl::platform::headlessUi().clear();
    settings s;
    s.pathFlags = c.pathFlags;
    s.boundFlags = c.boundFlags;
    s.pathLayer = "CESTA";
    s.pathLayerName = "cesta";
    s.boundLayer = "*";
    s.boundLayerName = "hladina";
    s.endCloseLayer = "X";
    s.endCloseLayerName = "x";
    s.reverseBounds();
    EXPECT_EQ(s.pathFlags, c.newPath);
    EXPECT_EQ(s.boundFlags, c.newBound);
    EXPECT_EQ(s.pathLayer, CString("*"));
    EXPECT_EQ(s.pathLayerName, CString("hladina"));
    EXPECT_EQ(s.boundLayer, CString("CESTA"));
    EXPECT_EQ(s.boundLayerName, CString("cesta"));
    EXPECT_EQ(s.endCloseLayer, CString("X"));
    EXPECT_EQ(s.endCloseLayerName, CString("x"));
    const auto& boxes = vl::platform::headlessUi().boxes();
    ASSERT_EQ(boxes.size(), c.reportedLines.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].caption, u"Assertion Failed !");
      std::u16string where = u"insulationDlg (" + vl::text::fromUtf8(std::to_string(c.reportedLines[i])) +
                             u") insulationDlg::settings::reverseBounds\n";
      EXPECT_NE(boxes[i].text.find(where), std::u16string::npos) << vl::text::toUtf8(boxes[i].text);
    }
  }
}

TEST_F(InsulationSettingsTest, TheEndClosingFollowsThePathLayerAcrossAReversal) {
  writeDat("[InsulBySelection]\nEND_CLOSE_LAYER=***\nBOUND_LAYER=OKRAJ\n");
  settings s = loadMode(0);
  EXPECT_EQ(s.endCloseLayerName, CString(g_clayer));
  s.pathFlags = s.boundFlags = 1;
  s.reverseBounds();
  EXPECT_EQ(s.endCloseLayer, CString("**"));
  EXPECT_EQ(s.boundLayerName, CString(g_clayer));
  EXPECT_EQ(s.endCloseLayerName, CString(g_clayer));
  EXPECT_EQ(s.pathLayerName, CString("OKRAJ"));
  s.reverseBounds();
  EXPECT_EQ(s.endCloseLayer, CString("***"));
  EXPECT_EQ(s.endCloseLayerName, CString(g_clayer));

  struct {
    const char* setting;
    bool resolved;
    const char* name;
  } cases[] = {{"***", true, "path"}, {"**", true, "bound"}, {"*", false, "before"}, {"KRAJ", false, "before"}};
  for (const auto& c : cases) {
    settings r;
    r.pathLayerName = "path";
    r.boundLayerName = "bound";
    r.endCloseLayerName = "before";
    r.endCloseLayer = c.setting;
    EXPECT_EQ(r.resolveEndCloseLayer(), c.resolved) << c.setting;
    EXPECT_EQ(r.endCloseLayerName, CString(c.name)) << c.setting;
  }
}

}  // namespace
