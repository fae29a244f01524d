// The drafting commands that work through host command strings and
// environment values, through the module's exports over a stand-in table
// that records every command string exactly: the layer switching of
// layer_state_control, VlPurge, DCNavigate and clinelength. vlcore.irx is
// not loaded here, so its isolation exports cannot be bound.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "platform/text.h"
#include "shared/rb/rb_chain.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using CommandProc = int (*)(int argc, char** argv);

std::vector<std::string> g_commands;
std::vector<std::string> g_events;  // prompts, selections, env writes
std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
int g_selectAnswer = 5100;
short g_tilemode = 1;
std::string g_clayer = "0";
std::string g_dctmain;
std::map<std::string, std::string> g_env;
int g_hostKind = 0;
std::vector<std::pair<int, std::string>> g_stringAnswers;  // status, typed text
resbuf_16 g_var{};
double g_viewCentre[3] = {10, 20, 0};

char* envString(const char* name) {
  auto found = g_env.find(name);
  std::string value = found == g_env.end() ? "" : found->second;
  char* buffer = new char[4096];
  std::strcpy(buffer, value.c_str());
  return buffer;
}

const resbuf_16* varRb(const char* name, int) {
  std::string n = name;
  if (n == "TILEMODE") {
    g_var.restype = 5003;
    g_var.resval.rint = g_tilemode;
    return &g_var;
  }
  if (n == "VIEWCTR") {
    g_var.restype = 5009;
    for (int i = 0; i < 3; ++i) g_var.resval.rpoint[i] = g_viewCentre[i];
    return &g_var;
  }
  return nullptr;
}

class HostCommandToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the module beside a copy of its resource module, new for
    // every test.
    folder_ = vltest::newTempFolder();
    fs::copy_file(fs::path(VL_RUN_DIR) / "vltools.vlr", folder_ / "vltools.vlr");
    module_ = vltest::loadAs(fs::path(VL_RUN_DIR) / "vltools.vmx", folder_, "vltools.vmx");
    ASSERT_NE(module_, nullptr);
    Export2D* t = host_.table();
    t->ExecCommand = [](const char* command) {
      g_commands.push_back(command);
      return 5100;
    };
    t->SelectEntities = [](const void* prompt, int mode, int action, double*) {
      g_events.push_back("select " + std::string(prompt ? static_cast<const char*>(prompt) : "(null)") +
                         " " + std::to_string(mode) + " " + std::to_string(action));
      return g_selectAnswer;
    };
    t->alt_entnext = [](int first) -> resbuf_16* {
      if (first) g_next = 0;
      return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
    };
    t->GetVarRb = [](const char* name, int type) { return const_cast<resbuf_16*>(varRb(name, type)); };
    t->GetVarString = [](const char* name) -> const char* {
      if (std::string(name) == "CLAYER") return g_clayer.c_str();
      if (std::string(name) == "DCTMAIN") return g_dctmain.empty() ? nullptr : g_dctmain.c_str();
      return nullptr;
    };
    t->SetLayerKeyMapping = [](int on) {
      g_events.push_back("mapping " + std::to_string(on));
      return true;
    };
    t->GetEnvString = envString;
    t->WriteEnvString = [](const char* name, const char* value) {
      g_events.push_back("env " + std::string(name) + "=" + value);
      g_env[name] = value;
      return 5100;
    };
    t->GetLibraryPath = [](int kind, char* buffer, int size) {
      if (kind != 9) return false;
      std::snprintf(buffer, size, "C:\\VARLEK\\Knihovny\\A\\\\");
      return true;
    };
    t->getHostKind = [] { return g_hostKind; };
    t->GetString = [](const char* prompt, const char* defaultText, char* buffer, int size) {
      g_events.push_back("ask " + std::string(prompt) + " [" + defaultText + "] " + std::to_string(size));
      if (g_stringAnswers.empty()) return -5002;
      auto [status, text] = g_stringAnswers.front();
      g_stringAnswers.erase(g_stringAnswers.begin());
      std::snprintf(buffer, size, "%s", text.empty() ? defaultText : text.c_str());
      return status;
    };
    g_commands.clear();
    g_events.clear();
    g_selectAnswer = 5100;
    g_tilemode = 1;
    g_clayer = "0";
    g_dctmain.clear();
    g_env.clear();
    g_hostKind = 0;
    g_stringAnswers.clear();
  }
  void TearDown() override {
    for (resbuf_16* e : g_buffer) rbFree(e);
    g_buffer.clear();
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  int run(const char* name, std::vector<std::string> args = {}) {
    auto command = vl::exportAs<CommandProc>(GetProcAddress(module_, name));
    EXPECT_NE(command, nullptr) << name;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return command ? command(int(argv.size()), argv.empty() ? nullptr : argv.data()) : -99;
  }

  // One entity on each of the layers, in order.
  static void entitiesOn(const std::vector<std::string>& layers) {
    static const double origin[3] = {0, 0, 0};
    for (const std::string& layer : layers)
      g_buffer.push_back(rbList(nullptr, 0, "POINT", 8, layer.c_str(), 10, origin, kRbEnd));
  }

  vltest::standInHost host_;
  fs::path folder_;
  HMODULE module_ = nullptr;
};

std::string cp1250(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

// The state is saved (here only the screen refresh, without vlcore's
// exports) before the option's own commands.
TEST_F(HostCommandToolsTest, LayerOptionsRunTheirCommandsExactly) {
  struct Case {
    const char* option;
    short tilemode;
    std::vector<std::string> layers;
    std::vector<std::string> commands;
  };
  const std::vector<Case> cases = {
      // The current layer among the selected ones is switched off first,
      // with the confirmation; the other two in one command.
      {"SEL_OFF", 1, {"STENY", "0", "okna", "Steny"},
       {"_GRAPHSCR\n", "_.-LAYER\n_OFF\n0\n_Y\n\n", "_.-LAYER\n_OFF\nokna,STENY\n\n"}},
      {"OTHER_LOCK", 1, {"STENY"}, {"_GRAPHSCR\n", "_.-LAYER\n_LOCK\n*\n\n", "_.-LAYER\n_UNLOCK\nSTENY\n\n"}},
      // In a layout the viewport's layers, and the current layer goes last.
      {"SEL_FREEZE", 0, {"0", "STENY"},
       {"_GRAPHSCR\n", "_.VPLAYER\n_FREEZE\n0,STENY\n_CURRENT\n\n"}},
      {"SEL_FREEZE", 1, {"STENY"}, {"_GRAPHSCR\n", "_.-LAYER\n_FREEZE\nSTENY\n\n"}},
      {"OTHER_FREEZE", 0, {"STENY"},
       {"_GRAPHSCR\n", "_.VPLAYER\n_FREEZE\n*\n_CURRENT\n\n", "_.VPLAYER\n_THAW\nSTENY\n_CURRENT\n\n"}},
      {"OTHER_OFF", 1, {"0"}, {"_GRAPHSCR\n", "_.-LAYER\n_OFF\n*\n_Y\n\n", "_.-LAYER\n_ON\n0\n\n"}},
      {"SEL_UNLOCK", 1, {"A", "B"}, {"_GRAPHSCR\n", "_.-LAYER\n_UNLOCK\nB,A\n\n"}},
      {"OTHER_UNLOCK", 1, {"A"}, {"_GRAPHSCR\n", "_.-LAYER\n_UNLOCK\n*\n\n", "_.-LAYER\n_LOCK\nA\n\n"}},
      {"SEL_LOCK", 1, {"A"}, {"_GRAPHSCR\n", "_.-LAYER\n_LOCK\nA\n\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    SetUp();
    g_tilemode = c.tilemode;
    entitiesOn(c.layers);
    EXPECT_EQ(run("layer_state_control", {c.option}), 0);
    EXPECT_EQ(g_commands, c.commands);
    std::vector<std::string> events = {"mapping 0",
                                       "select " + cp1250("Vyberte objekty, jejichž hladiny se mají přepnout: ") + " 2 0",
                                       "select  0 3", "mapping 1"};
    EXPECT_EQ(g_events, events);
    TearDown();
  }
}

// Forty long names: each in exactly one command, none longer than 100
// characters before its suffix; a name holding a newline or a comma is
// left out, as the host's input would end or split at it.
TEST_F(HostCommandToolsTest, ManyLayersAreSpreadOverShortCommands) {
  std::vector<std::string> layers;
  for (int i = 0; i < 40; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "HLADINA_S_DLOUHYM_NAZVEM_%02d%s", i, std::string(i % 7, 'X').c_str());
    layers.push_back(name);
  }
  std::vector<std::string> selected = layers;
  selected.push_back("ZLA\nHLADINA");
  selected.push_back("ZLA,HLADINA");
  entitiesOn(selected);
  EXPECT_EQ(run("layer_state_control", {"SEL_LOCK"}), 0);
  ASSERT_GT(g_commands.size(), 2u);
  EXPECT_EQ(g_commands[0], "_GRAPHSCR\n");
  std::map<std::string, int> seen;
  const std::string prefix = "_.-LAYER\n_LOCK\n", suffix = "\n\n";
  for (std::size_t i = 1; i < g_commands.size(); ++i) {
    const std::string& c = g_commands[i];
    ASSERT_EQ(c.compare(0, prefix.size(), prefix), 0) << c;
    ASSERT_EQ(c.compare(c.size() - suffix.size(), suffix.size(), suffix), 0) << c;
    std::string body = c.substr(0, c.size() - suffix.size());
    EXPECT_LE(body.size(), 100u) << c;
    std::string names = body.substr(prefix.size());
    for (std::size_t from = 0, comma;; from = comma + 1) {
      comma = names.find(',', from);
      ++seen[names.substr(from, comma - from)];
      if (comma == std::string::npos) break;
    }
  }
  EXPECT_EQ(seen.size(), layers.size());
  for (const std::string& l : layers) EXPECT_EQ(seen[l], 1) << l;
}

TEST_F(HostCommandToolsTest, SaveAndLoadOnlyRefreshWithoutTheIsolationExports) {
  EXPECT_EQ(run("layer_state_control", {"SAVE"}), 1);
  EXPECT_EQ(g_commands, std::vector<std::string>({"_GRAPHSCR\n"}));
  g_commands.clear();
  EXPECT_EQ(run("layer_state_control", {"LOAD"}), 1);
  EXPECT_EQ(g_commands, std::vector<std::string>({"_.REGEN", "_GRAPHSCR\n"}));
}

TEST_F(HostCommandToolsTest, WrongArgumentsFailedSelectionsAndNothingToSwitchGiveMinusOne) {
  EXPECT_EQ(run("layer_state_control", {}), -1);
  EXPECT_EQ(run("layer_state_control", {"sel_off"}), -1);
  EXPECT_EQ(run("layer_state_control", {"SEL_OFF", "X"}), -1);
  EXPECT_TRUE(g_events.empty());
  g_selectAnswer = -5002;
  EXPECT_EQ(run("layer_state_control", {"SEL_OFF"}), -1);
  EXPECT_TRUE(g_commands.empty());
  // Only the current layer with SEL_OFF: it goes off, nothing is left.
  g_selectAnswer = 5100;
  entitiesOn({"0"});
  EXPECT_EQ(run("layer_state_control", {"SEL_OFF"}), -1);
  EXPECT_EQ(g_commands, std::vector<std::string>({"_GRAPHSCR\n", "_.-LAYER\n_OFF\n0\n_Y\n\n"}));
}

// The view centre with three decimals and a point whatever the thread's
// locale; nothing without the data root of all users.
TEST_F(HostCommandToolsTest, VlPurgeInsertsTheBlockLibraryAtTheViewCentre) {
  g_env["vlroot_all"] = "C:\\ProgramData\\VARLEK";
  EXPECT_EQ(run("VlPurge"), 1);
  std::vector<std::string> expected = {
      "_-insert C:\\ProgramData\\VARLEK/DWG/vl_bloky.dwg\n10.000,20.000,0.000\n\n\n\n", "_purge ",
      "_ERASE\n_LAST\n\n_-purge\n_b\nvl_bloky\n_n\n"};
  EXPECT_EQ(g_commands, expected);
  g_commands.clear();
  g_env.clear();
  EXPECT_EQ(run("VlPurge"), 1);
  EXPECT_TRUE(g_commands.empty());
}

TEST_F(HostCommandToolsTest, DCNavigateOpensTheLibrarySubFolder) {
  EXPECT_EQ(run("DCNavigate", {"E", "E_SVITIDLA"}), 0);
  g_dctmain = "CSY";
  EXPECT_EQ(run("DCNavigate", {"Z\\armatury", ""}), 0);
  EXPECT_EQ(run("DCNavigate"), 0);
  std::vector<std::string> expected = {
      "_ADCENTER\n_ADCNAVIGATE\nC:/VARLEK/Knihovny/A/E/blocks\n_CLAYER\nE_SVITIDLA\n",
      "_ADCENTER\n_ADCNAVIGATE\nC:/VARLEK/Knihovny/A/Z/armatury/bloky\n"};
  EXPECT_EQ(g_commands, expected);
}

TEST_F(HostCommandToolsTest, ClinelengthStoresTheAnswerAsTyped) {
  const std::string prompt = cp1250("Délka konstrukčních čar <");
  g_env["XRAYLENGTH"] = "250";
  g_stringAnswers = {{5100, ""}};  // Enter takes the default
  EXPECT_EQ(run("clinelength"), 1);
  g_stringAnswers = {{5100, "dlouhe"}};
  EXPECT_EQ(run("clinelength"), 1);
  g_stringAnswers = {{-5002, ""}};
  EXPECT_EQ(run("clinelength"), 0);
  std::vector<std::string> expected = {
      "ask " + prompt + "250>:  [0] 512", "env XRAYLENGTH=0",
      "ask " + prompt + "0>:  [0] 512",   "env XRAYLENGTH=dlouhe",
      "ask " + prompt + "dlouhe>:  [0] 512"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(g_env["XRAYLENGTH"], "dlouhe");

  // vlcore's table answers host kind 3: nothing is asked.
  g_events.clear();
  g_hostKind = 3;
  EXPECT_EQ(run("clinelength"), 0);
  EXPECT_TRUE(g_events.empty());
}

}  // namespace
