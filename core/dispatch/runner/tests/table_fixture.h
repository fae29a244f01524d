// Command tables built in the test and a clean registration state.
#pragma once

#include <string>

#include "dispatch/commands/cmd_stack.h"
#include "dispatch/runner/entry_points.h"
#include "dispatch/wrappers/tests/wrapper_fixture.h"

// One group of `count` commands named C0, C1, ... under VARLEK2D.
inline cmdStack tableOf(std::size_t count) {
  cmdStack table;
  cmdStack::cmdGroup group;
  group.module = u"runtool.vmx";
  for (std::size_t k = 0; k < count; ++k) {
    cmdStack::cmdEntry command;
    std::string name = "C";
    name += std::to_string(k);
    command.localName = std::u16string(name.begin(), name.end());
    command.globalName = u"_" + command.localName;
    command.commandGroup = u"VARLEK2D";
    command.exportName = u"vl_test_record";
    command.key = static_cast<int>(k);
    group.commands.push_back(command);
  }
  table.groups().push_back(group);
  return table;
}

// Registration state is process-wide: each test starts unregistered.
class TableTest : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    resetRegistration();
  }
  void TearDown() override {
    resetRegistration();
    WrapperTest::TearDown();
  }
  static void resetRegistration() {
    trampolineTarget = nullptr;
    setRegisteredCommandTable(nullptr);
    setCommandDispatcher(nullptr);
    getCommandStack()->removeGroup(u"VARLEK2D");
  }
  static std::size_t boxCount() { return vl::platform::headlessUi().boxes().size(); }
};
