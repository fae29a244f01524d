// vlcore.irx in the headless host, over a copy of the product layout in a
// temporary folder: the start-up and shut-down events in the event log (read
// by an independent reader), what start-up publishes, and the refused loads.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch/log/tests/log_reader.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "testsupport/host_run.h"

namespace fs = std::filesystem;

namespace {

const fs::path runDir = VL_RUN_DIR;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct HostRun {
  int exitCode = -1;  // -1: not a normal exit (a crash)
  std::string output;  // stdout and stderr, with every message box echoed
  std::string log;     // the session log
};

class PluginInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlapp-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    program = dir / "program";
    fs::create_directories(program);
    for (const char* module : {"vlcore.irx", "VARLEK2D.ARX", "VLPROBE.IRX"})
      fs::create_symlink(runDir / module, program / module);
    for (const char* file : {"config.ini", "VARLEK2D.RES"}) fs::copy_file(runDir / file, program / file);
    fs::copy(runDir / "drives", dir / "drives", fs::copy_options::recursive);
    fs::copy_file(runDir / "registry.txt", dir / "registry.txt");
    fs::remove(eventLogFile());
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path userRoot() const { return dir / "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D"; }
  fs::path eventLogFile() const { return userRoot() / "EVENTLOG.BIN"; }

  HostRun run(const std::string& script, const std::string& plugins = "--plugin program/vlcore.irx") {
    std::ofstream(dir / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        plugins + " --data-root drives --registry registry.txt --script session.scr --log session.log", dir,
        "VL_UI_ECHO=1 VL_REGISTRY_FILE='" + (dir / "registry.txt").string() + "'");
    HostRun r;
    r.exitCode = ran.exitCode;
    r.output = ran.output;
    r.log = readAll(dir / "session.log");
    return r;
  }

  // The events as "category/code/fields".
  std::vector<std::string> events() {
    readLog log = readWithPython(eventLogFile());
    EXPECT_TRUE(log.ok) << log.error;
    std::vector<std::string> out;
    for (const readRecord& r : log.records)
      out.push_back(std::to_string(r.category) + "/" + std::to_string(r.code) + "/" + r.fields);
    return out;
  }

  // The program folder as the host names it ("\" separators).
  std::string homeProgramFolder() const {
    std::string folder = program.string();
    for (char& c : folder)
      if (c == '/') c = '\\';
    return folder;
  }

  fs::path dir, program;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(PluginInHost, StartsAndStopsWithItsEventsInOrder) {
  HostRun r = run("(vlprobe-env \"VLROOT\")\n(vlprobe-penv \"VLROOT\")\n(vlprobe-penv \"LtExecDir\")\n",
                  "--plugin program/vlcore.irx --plugin program/VLPROBE.IRX");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r.log, "program/vlcore.irx is made for the interface 3.8.1.0")) << r.log;

  std::vector<std::string> expected = {
      "3/2/InitInstance OK",  // the DLL loaded
      "3/2/",                 // the host initialised it
      "2/3/%0 / %1|SLB|C:\\ProgramData\\QM House\\VARLEK2D\\SLB",
      "2/3/%0 / %1|ACAD_SUPPORT|",
      "2/3/%0 / %1|ACAD_SUPPORT2|\\Support",
      "2/5/C:\\ProgramData\\QM House\\VARLEK2D\\SLB\\ICADISO.LIN",  // the linetype library
      "3/6/",                 // the host unloaded it
  };
  EXPECT_EQ(events(), expected);

  // The plug-in's folder: "/" in the environment, "\" in the registry and
  // in LtExecDir, which the command runner uses as a folder of its own.
  std::string forward = program.string();
  EXPECT_TRUE(contains(r.log, "print: => \"" + forward + "\"\nprint: => \"" + forward + "\"")) << r.log;
  std::string backward = homeProgramFolder();
  std::string escaped;
  for (char c : backward) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  EXPECT_TRUE(contains(readAll(dir / "registry.txt"),
                       "[HKEY_CURRENT_USER\\Software\\QM House\\VARLEK LT]\n\"VL2DDir\"=1:\"" + escaped + "\""));
  EXPECT_TRUE(contains(r.log, "print: => \"" + backward + "\"")) << r.log;
  EXPECT_FALSE(contains(r.log, "message box")) << r.log;
}

TEST_F(PluginInHost, ASecondInitialiseMakesNothingTwice) {
  HostRun r = run("", "--plugin program/vlcore.irx --plugin program/vlcore.irx");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> got = events();
  ASSERT_EQ(got.size(), 9u) << ::testing::PrintToString(got);
  EXPECT_EQ(got[0], "3/2/InitInstance OK");  // one module, loaded once
  EXPECT_EQ(got[1], "3/2/");
  EXPECT_EQ(got[6], "3/2/");  // the second initialise: the event, and nothing made again
  EXPECT_EQ(got[7], "3/6/");
  EXPECT_EQ(got[8], "3/6/");
  // A second registration of the command table would have been reported.
  EXPECT_FALSE(contains(r.log + r.output, "Assertion Failed")) << r.output;
}

TEST_F(PluginInHost, BuildingServicesOffsetReachesTheHostAsTheFileHasIt) {
  const struct {
    const char* file;  // DAT\KVZ.INI of the profile, or null for none
    const char* value;
  } cases[] = {
      {"[ENVVAR]\r\nKVZ_OFFSET=150,50\r\n", "150,50"},
      {"[ENVVAR]\r\nKVZ_OFFSET=1.5e2\r\n", "1.5e2"},
      {"[ENVVAR]\r\nOTHER=1\r\n", "100.0"},
      {nullptr, "100.0"},
  };
  for (const auto& c : cases) {
    fs::path ini = userRoot() / "DAT" / "KVZ.INI";
    fs::remove(ini);
    if (c.file) std::ofstream(ini, std::ios::binary) << c.file;
    HostRun r = run("(vlprobe-env \"KVZ_OFFSET\")\n", "--plugin program/vlcore.irx --plugin program/VLPROBE.IRX");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(contains(r.log, std::string("print: => \"") + c.value + "\"\n")) << (c.file ? c.file : "none") << r.log;
  }
}

TEST_F(PluginInHost, ABrokenInstallationIsRefusedWithAReport) {
  const struct {
    const char* name;
    void (*breakIt)(const fs::path& program);
    const char* report;
  } cases[] = {
      {"no VARLEK2D.ARX", [](const fs::path& p) { fs::remove(p / "VARLEK2D.ARX"); },
       "Assertion Failed !: vlcore"},
      {"no VARLEK2D.RES", [](const fs::path& p) { fs::remove(p / "VARLEK2D.RES"); },
       "Assertion Failed !: vlcore"},
      {"no config.ini", [](const fs::path& p) { fs::remove(p / "config.ini"); },
       "VARLEK 2D: Konfiguraci nelze načíst ze souboru "},
      {"config.ini without UseUserProfiles",
       [](const fs::path& p) {
         std::string text = readAll(p / "config.ini");
         text.erase(text.find("UseUserProfiles="), std::string("UseUserProfiles=1\r\n").size());
         std::ofstream(p / "config.ini", std::ios::binary) << text;
       },
       "VARLEK 2D: Konfiguraci nelze načíst ze souboru "},
  };
  for (const auto& c : cases) {
    SetUp();
    c.breakIt(program);
    HostRun r = run("");
    EXPECT_EQ(r.exitCode, 1) << c.name << r.output;  // refused, not crashed
    EXPECT_TRUE(contains(r.output, "cannot load the plug-in program/vlcore.irx")) << c.name << r.output;
    EXPECT_TRUE(contains(r.output, c.report)) << c.name << r.output;
    if (contains(c.report, "Assertion"))
      EXPECT_TRUE(contains(r.output, "CVarlekApp::InitInstance")) << c.name << r.output;
    else
      EXPECT_TRUE(contains(r.output, homeProgramFolder() + "\\config.ini")) << c.name << r.output;
    EXPECT_FALSE(fs::exists(eventLogFile())) << c.name;
    TearDown();
  }
  SetUp();  // for the fixture's own TearDown
}

TEST_F(PluginInHost, CarriesTheCommandTableKeyTheBuildMade) {
  // Loaded into this process as the host loads it, from the layout's copy.
  setenv("VL_REGISTRY_FILE", (dir / "registry.txt").c_str(), 1);
  vl::platform::setDriveRoot(u'C', dir / "drives" / "c");
  std::u16string file = vl::text::fromUtf8((program / "vlcore.irx").string());
  HMODULE plugin = LoadLibraryW(file.c_str());
  ASSERT_NE(plugin, nullptr);
  HRSRC key = FindResourceW(plugin, u"RSA_KEY", u"BINARY");
  ASSERT_NE(key, nullptr);
  auto* bytes = static_cast<const char*>(LockResource(LoadResource(plugin, key)));
  std::string embedded(bytes, SizeofResource(plugin, key));
  EXPECT_EQ(embedded, readAll(VL_COMMAND_KEY_FILE));
  EXPECT_EQ(FreeLibrary(plugin), TRUE);
  unsetenv("VL_REGISTRY_FILE");
}

}  // namespace
