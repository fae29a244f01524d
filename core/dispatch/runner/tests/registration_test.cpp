// Registering the command table under its entry points, and entry points
// reaching the dispatcher with their command numbers.
#include <vector>

#include "gced/GcEdCommandStack.h"
#include "table_fixture.h"

namespace {

std::vector<int> g_numbers;
void recordNumber(unsigned number) { g_numbers.push_back(static_cast<int>(number)); }

using Registration = TableTest;

TEST_F(Registration, LimitOfEntryPoints) {
  struct Case {
    std::size_t count;
    bool result;
    std::size_t reports;
    bool registered;
  };
  for (Case c : {Case{1601, false, 0, false}, Case{1600, true, 1, true}, Case{1501, true, 1, true},
                 Case{1500, true, 0, true}}) {
    SCOPED_TRACE(c.count);
    resetRegistration();
    vl::platform::headlessUi().clear();
    cmdStack table = tableOf(c.count);
    EXPECT_EQ(table.registerCmds(), c.result);
    EXPECT_EQ(boxCount(), c.reports);
    EXPECT_EQ(trampolineTarget != nullptr, c.registered);
    GcEdCommand* first = getCommandStack()->lookupCmd(u"_C0", true);
    GcEdCommand* last = getCommandStack()->lookupCmd(u"_C1499", true);
    EXPECT_EQ(first != nullptr, c.registered);
    EXPECT_EQ(last != nullptr, c.registered);
    if (c.registered) {
      EXPECT_EQ(first->functionAddr(), trampolineTable[0]);
      EXPECT_EQ(last->functionAddr(), trampolineTable[1499]);
      EXPECT_EQ(std::u16string(last->localName()), u"C1499");
    }
    if (c.count == 1600) {
      GcEdCommand* top = getCommandStack()->lookupCmd(u"_C1599", true);
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->functionAddr(), trampolineTable[1599]);
    }
    if (c.reports) {
      EXPECT_NE(vl::platform::headlessUi().boxes()[0].text.find(u"cmdStack::registerCmds"),
                std::u16string::npos);
    }
  }
}

TEST_F(Registration, EmptyTableRegistersOnceAndReportsTheSecondCall) {
  cmdStack table;
  EXPECT_TRUE(table.registerCmds());
  EXPECT_EQ(trampolineTarget, &dispatchRegisteredCommand);
  EXPECT_EQ(boxCount(), 0u);

  cmdStack other = tableOf(2);
  EXPECT_FALSE(other.registerCmds());
  EXPECT_EQ(boxCount(), 1u);
  EXPECT_EQ(getCommandStack()->lookupCmd(u"_C0", true), nullptr);
  EXPECT_TRUE(table.unregisterCmds());
}

TEST_F(Registration, GlobalNameGetsOneUnderscore) {
  cmdStack table = tableOf(2);
  table.groups()[0].commands[0].globalName = u"_STENA";
  table.groups()[0].commands[1].globalName = u"OKNO";
  ASSERT_TRUE(table.registerCmds());
  GcEdCommand* wall = getCommandStack()->lookupCmd(u"_STENA", true);
  GcEdCommand* window = getCommandStack()->lookupCmd(u"_OKNO", true);
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(std::u16string(wall->globalName()), u"_STENA");
  EXPECT_EQ(std::u16string(window->globalName()), u"_OKNO");
  EXPECT_EQ(std::u16string(wall->groupName()), u"VARLEK2D");
  EXPECT_EQ(getCommandStack()->lookupCmd(u"__STENA", true), nullptr);
}

TEST_F(Registration, EntryPointsPassTheirNumbersToTheDispatcher) {
  cmdStack table;
  ASSERT_TRUE(table.registerCmds());
  g_numbers.clear();
  setCommandDispatcher(recordNumber);
  trampolineTable[0]();
  trampolineTable[1]();
  trampolineTable[1599]();
  EXPECT_EQ(g_numbers, (std::vector<int>{0x10000, 0x10001, 0x10000 + 1599}));
  for (std::size_t k = 0; k < kEntryPointCount; ++k) {
    for (std::size_t j = k + 1; j < kEntryPointCount && j < k + 3; ++j)
      EXPECT_NE(trampolineTable[k], trampolineTable[j]);
  }
}

}  // namespace
