// Commands of the table run end to end: the host runs the command by name,
// its entry point reaches the dispatcher and the runner, which loads the
// test tool module and calls its export with the command's arguments.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "dispatch/runner/error_box.h"
#include "dispatch/runner/runner.h"
#include "gced/GcEdCommandStack.h"
#include "gced/session.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "table_fixture.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {

std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

cmdStack::argumentSlot slot(const char* text) {
  cmdStack::argumentSlot s{};
  std::strncpy(s.data(), text, s.size() - 1);
  return s;
}

// The drawing's regenerations the host logged.
int regens() {
  int count = 0;
  for (const auto& entry : vl::editor::session().logEntries())
    count += entry.kind == vl::editor::LogEntry::Redraw && entry.text == u"drawing regenerated";
  return count;
}

class Runner : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // One folder per test process: ctest runs the tests side by side.
    folder = std::filesystem::path(::testing::TempDir()) / ("runner_test" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The resource module with our own texts of strings 10000 and 10001.
    std::ofstream(folder / "VARLEK2D.RES")
        << "STRING 10000 \"Modul %s nelze zavést: %s\"\n"
        << "STRING 10001 \"Příkaz %s nemá funkci: %s\"\n";
    resources = LoadLibraryW(wide((folder / "VARLEK2D.RES").string()).c_str());
    ASSERT_NE(resources, nullptr);
    setResourceModule(resources);
    SetEnvironmentVariableW(u"LtExecDir", wide(VL_RUN_DIR).c_str());
  }
  void TearDown() override {
    if (HMODULE tool = GetModuleHandleW(u"runtool.vmx")) {
      reinterpret_cast<void (*)()>(GetProcAddress(tool, "vl_test_clear"))();
    }
    setResourceModule(nullptr);
    FreeLibrary(resources);
    SetEnvironmentVariableW(u"LtExecDir", nullptr);
    TableTest::TearDown();
  }

  // Group of runtool.vmx with the commands given, keys from `firstKey`.
  static cmdStack::cmdGroup toolGroup(std::u16string groupFolder, int firstKey,
                                      std::initializer_list<std::pair<const char16_t*, const char16_t*>>
                                          commands) {
    cmdStack::cmdGroup group;
    group.module = u"runtool.vmx";
    group.folder = std::move(groupFolder);
    int key = firstKey;
    for (auto [local, exported] : commands) {
      cmdStack::cmdEntry command;
      command.localName = local;
      command.globalName = std::u16string(u"_") + local;
      command.commandGroup = u"VARLEK2D";
      command.exportName = exported;
      command.key = key++;
      group.commands.push_back(command);
    }
    return group;
  }

  static std::string toolLog() {
    HMODULE tool = GetModuleHandleW(u"runtool.vmx");
    if (!tool) return "(not loaded)";
    auto log = reinterpret_cast<void (*)()>(GetProcAddress(tool, "vl_test_log"));
    return reinterpret_cast<const char* (*)()>(log)();
  }
  static int runByName(const char* name) { return util_command(RTSTR, name, 0); }
  static const vl::platform::MessageBoxRecord& lastBox() {
    return vl::platform::headlessUi().boxes().back();
  }

  std::filesystem::path folder;
  HMODULE resources = nullptr;
};

TEST_F(Runner, CommandRunsWithItsArgumentsInFileOrder) {
  cmdStack table;
  table.groups().push_back(toolGroup(u"", 0,
                                     {{u"ZAPIS", u"vl_test_record"},
                                      {u"PRAZDNY", u"vl_test_record"},
                                      {u"vl_concrete_area", u"vl_test_record"}}));
  // "Žluť", "a:b" and an empty argument, in code page 1250.
  auto& args = table.groups()[0].commands[0].arguments;
  args = {slot("\x8Elu\x9D"), slot("a:b"), slot("")};
  ASSERT_TRUE(table.registerCmds());
  const int regensBefore = regens();

  EXPECT_EQ(runByName("_ZAPIS"), RTNORM);
  EXPECT_EQ(runByName("_PRAZDNY"), RTNORM);
  EXPECT_EQ(toolLog(), "3:\x8Elu\x9D|a:b||\n0:null\n");
  EXPECT_EQ(regens(), regensBefore);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 0u);
  // The module came from LtExecDir.
  WCHAR path[1024];
  ASSERT_GT(GetModuleFileNameW(table.groups()[0].hModule, path, 1024), 0u);
  EXPECT_NE(std::u16string(path).find(u"runtool.vmx"), std::u16string::npos);

  // The concrete commands regenerate the drawing, whatever the case.
  EXPECT_EQ(runByName("_VL_CONCRETE_AREA"), RTNORM);
  EXPECT_EQ(regens(), regensBefore + 1);
  // Direct runs give the command function's result.
  EXPECT_EQ(table.run(0), 103);
  EXPECT_EQ(table.run(1), 100);
  EXPECT_EQ(table.run(99), 0);
}

TEST_F(Runner, ExportIsLookedUpOnceAndAgainWhileMissing) {
  cmdStack table;
  table.groups().push_back(
      toolGroup(wide(VL_RUN_DIR), 0, {{u"JEDNOU", u"vl_test_record"}, {u"CHYBI", u"vl_no_such%s"}}));
  cmdStack::cmdEntry& once = table.groups()[0].commands[0];
  EXPECT_EQ(table.run(0), 100);
  ASSERT_NE(once.function, nullptr);
  // A second run uses the kept address: a changed export name is not read.
  once.exportName = u"vl_no_such";
  EXPECT_EQ(table.run(0), 100);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 0u);

  EXPECT_EQ(table.run(1), 0);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(lastBox().text, u"Příkaz CHYBI nemá funkci: Uvedená procedura nebyla nalezena.\r\n");
  EXPECT_TRUE(lastBox().style & MB_ICONERROR);
  EXPECT_EQ(lastBox().owner, gdsw_cadMainWnd());
  EXPECT_NE(table.groups()[0].hModule, nullptr);  // the group stays loaded
  EXPECT_EQ(table.run(1), 0);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 2u);
  EXPECT_EQ(table.groups()[0].commands[1].function, nullptr);
}

TEST_F(Runner, MissingModuleShowsItsPathAndIsTriedAgain) {
  cmdStack table;
  cmdStack::cmdGroup group = toolGroup(u"%VL_NO_SUCH_VALUE%\\100%d", 0, {{u"NIC", u"vl_test_record"}});
  group.module = u"chybi.vmx";
  table.groups().push_back(group);
  EXPECT_EQ(table.run(0), 0);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  // The unknown reference stays in the path; "%d" in the path stays as written.
  EXPECT_EQ(lastBox().text, u"Modul %VL_NO_SUCH_VALUE%\\100%d\\chybi.vmx nelze zavést: Uvedený modul nebyl nalezen.\r\n");
  EXPECT_EQ(table.groups()[0].hModule, nullptr);
  EXPECT_EQ(table.run(0), 0);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 2u);

  // Without the resource module the runner's own text is shown.
  setResourceModule(nullptr);
  EXPECT_EQ(table.run(0), 0);
  EXPECT_EQ(lastBox().text.rfind(u"Modul %VL_NO_SUCH_VALUE%", 0), 0u);
}

TEST_F(Runner, ModulesAlreadyLoadedAreTakenByName) {
  HMODULE tool = LoadLibraryW((wide(VL_RUN_DIR) + u"/runtool.vmx").c_str());
  ASSERT_NE(tool, nullptr);
  SetEnvironmentVariableW(u"VL_RUNNER_DIR", wide(folder.string()).c_str());
  cmdStack table;
  // The folder (expanded from the environment) does not hold the module.
  cmdStack::cmdGroup group = toolGroup(u"%VL_RUNNER_DIR%", 0, {{u"SDILENY", u"vl_test_record"}});
  group.secondModule = u"RUNTOOL.VMX";
  table.groups().push_back(group);
  EXPECT_EQ(table.run(0), 100);
  EXPECT_EQ(table.groups()[0].hModule, tool);
  EXPECT_EQ(table.groups()[0].hSecond, tool);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 0u);

  // A missing second module shows its path and leaves the group unloaded.
  cmdStack other;
  cmdStack::cmdGroup pair = toolGroup(u"%VL_RUNNER_DIR%", 0, {{u"DRUHY", u"vl_test_record"}});
  pair.secondModule = u"druhy.vmx";
  other.groups().push_back(pair);
  EXPECT_EQ(other.run(0), 0);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_NE(lastBox().text.find(u"druhy.vmx nelze zavést"), std::u16string::npos);
  EXPECT_EQ(other.groups()[0].hModule, nullptr);
  EXPECT_EQ(GetModuleHandleW(u"runtool.vmx"), tool);  // taken by name, not released
  SetEnvironmentVariableW(u"VL_RUNNER_DIR", nullptr);
  FreeLibrary(tool);
}

TEST_F(Runner, RefusedCommandGoesThroughTheOtherGroups) {
  cmdStack table;
  table.groups().push_back(toolGroup(u"", 0, {{u"ODMITNE", u"vl_test_refuse"}}));
  table.groups().push_back(toolGroup(u"", 1, {{u"DALSI", u"vl_test_record"}}));
  EXPECT_EQ(table.run(0), 0);
  EXPECT_EQ(table.run(1), 100);
  EXPECT_EQ(toolLog(), "refused\n0:null\n");
}

}  // namespace

namespace {

TEST_F(Runner, ParsedTableRunsFromTheHost) {
  // "Žluť" in code page 1250; the group's folder is LtExecDir.
  std::string text =
      "; tool of the test\r\n"
      "runtool.vmx ::\r\n"
      " : PARSOVANY : _PARSOVANY : VARLEK2D : vl_test_record : : \x8Elu\x9D : a\\:b :\r\n";
  cmdStack table;
  ASSERT_TRUE(table.parseText(reinterpret_cast<const BYTE*>(text.data()), text.size()));
  ASSERT_TRUE(table.registerCmds());
  EXPECT_EQ(runByName("PARSOVANY"), RTNORM);
  EXPECT_EQ(toolLog(), "2:\x8Elu\x9D|a:b|\n");
}

TEST_F(Runner, ErrorBoxTakesResourceTextsAndInserts) {
  HWND owner = gdsw_cadMainWnd();
  showErrorBox(MAKEINTRESOURCEW(kExportMissingText), u"Titulek", owner, ERROR_FILE_NOT_FOUND,
               MB_ICONERROR, {u"X%s"});
  EXPECT_EQ(lastBox().text, u"Příkaz X%s nemá funkci: Systém nemůže nalézt uvedený soubor.\r\n");
  EXPECT_EQ(lastBox().caption, u"Titulek");
  if (owner) {
    EXPECT_TRUE(IsWindowEnabled(owner));
  }

  SetLastError(ERROR_ACCESS_DENIED);
  showErrorBox(nullptr, MAKEINTRESOURCEW(kModuleLoadFailedText), nullptr, 0, MB_OK);
  EXPECT_EQ(lastBox().text, u"Přístup byl odepřen.\r\n");
  EXPECT_EQ(lastBox().caption, u"Modul %s nelze zavést: %s");
}

}  // namespace
