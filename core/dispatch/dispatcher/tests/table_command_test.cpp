// Commands of the command table run end to end: the host runs the command
// by name, its entry point calls VLCommand with 0x10000 + key, and after the
// common steps the runner loads the tool module and calls the export with
// the command's code page 1250 arguments.
#include <cstring>

#include "dispatch/commands/cmd_stack.h"
#include "dispatcher_fixture.h"

namespace {

cmdStack::argumentSlot slot(const char* text) {
  cmdStack::argumentSlot s{};
  std::strncpy(s.data(), text, s.size() - 1);
  return s;
}

class TableCommand : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    util_setUserR1(kSetupMarker);
  }
  void TearDown() override {
    if (HMODULE tool = GetModuleHandleW(u"runtool.vmx"))
      reinterpret_cast<void (*)()>(GetProcAddress(tool, "vl_test_clear"))();
    DispatcherTest::TearDown();
  }

  // Commands of runtool.vmx with their keys.
  static cmdStack::cmdGroup toolGroup(
      std::initializer_list<std::tuple<const char16_t*, const char16_t*, int>> commands) {
    cmdStack::cmdGroup group;
    group.module = u"runtool.vmx";
    for (auto [local, exported, key] : commands) {
      cmdStack::cmdEntry command;
      command.localName = local;
      command.globalName = std::u16string(u"_") + local;
      command.commandGroup = u"VARLEK2D";
      command.exportName = exported;
      command.key = key;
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
};

TEST_F(TableCommand, RunsThroughTheDispatcher) {
  cmdStack table;
  table.groups().push_back(toolGroup({{u"ZAPIS", u"vl_test_record", 0},
                                      {u"PRAZDNY", u"vl_test_record", 7},
                                      {u"POSLEDNI", u"vl_test_record", 1599}}));
  // "Žluť", "a:b" and an empty argument, in code page 1250.
  table.groups()[0].commands[0].arguments = {slot("\x8Elu\x9D"), slot("a:b"), slot("")};
  ASSERT_TRUE(table.registerCmds());

  EXPECT_EQ(runByName("_ZAPIS"), RTNORM);
  EXPECT_EQ(toolLog(), "3:\x8Elu\x9D|a:b||\n");
  EXPECT_EQ(events, (std::vector<std::string>{"load GATE.VMX", "layermap", "autosave"}));
  EXPECT_EQ(boxCount(), 0u);

  // Entry point k runs the command with key k; no case, no part database.
  events.clear();
  trampolineTable[7]();
  trampolineTable[1599]();
  EXPECT_EQ(toolLog(), "3:\x8Elu\x9D|a:b||\n0:null\n0:null\n");
  EXPECT_EQ(events, (std::vector<std::string>{"layermap", "autosave", "layermap", "autosave"}));
  // A key without a command runs nothing after the common steps.
  VLCommand(0x10000 + 5);
  EXPECT_EQ(toolLog(), "3:\x8Elu\x9D|a:b||\n0:null\n0:null\n");
}

TEST_F(TableCommand, ExportIsLookedUpOnce) {
  cmdStack table;
  table.groups().push_back(toolGroup({{u"JEDNOU", u"vl_test_record", 3}}));
  ASSERT_TRUE(table.registerCmds());
  cmdStack::cmdEntry& once = table.groups()[0].commands[0];
  EXPECT_EQ(runByName("_JEDNOU"), RTNORM);
  ASSERT_NE(once.function, nullptr);
  // The kept address is used: a changed export name is never read again.
  once.exportName = u"vl_no_such";
  EXPECT_EQ(runByName("_JEDNOU"), RTNORM);
  EXPECT_EQ(toolLog(), "0:null\n0:null\n");
  EXPECT_EQ(boxCount(), 0u);
}

TEST_F(TableCommand, MissingModuleAndExportShowTheirBoxes) {
  cmdStack table;
  cmdStack::cmdGroup missing = toolGroup({{u"NIC", u"vl_test_record", 0}});
  missing.module = u"chybi%d.vmx";
  table.groups().push_back(missing);
  table.groups().push_back(toolGroup({{u"BEZFUNKCE", u"vl_no_such", 1}}));
  ASSERT_TRUE(table.registerCmds());

  EXPECT_EQ(runByName("_NIC"), RTNORM);
  ASSERT_EQ(boxCount(), 1u);
  EXPECT_EQ(lastBox().text, u"Modul " + wide(VL_RUN_DIR) +
                                u"\\chybi%d.vmx nelze zavést: Uvedený modul nebyl nalezen.\r\n");
  EXPECT_EQ(runByName("_BEZFUNKCE"), RTNORM);
  ASSERT_EQ(boxCount(), 2u);
  EXPECT_EQ(lastBox().text,
            u"Příkaz BEZFUNKCE nemá funkci: Uvedená procedura nebyla nalezena.\r\n");
  // Both are tried again on the next run.
  EXPECT_EQ(runByName("_NIC"), RTNORM);
  EXPECT_EQ(runByName("_BEZFUNKCE"), RTNORM);
  EXPECT_EQ(boxCount(), 4u);
}

}  // namespace
