#include "dispatch/modules/module_table.h"

#include <gtest/gtest.h>

#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

// A real module of the run folder; every load counts a reference.
HMODULE loadHelp() {
  static const std::u16string path = vl::text::fromUtf8(VL_RUN_DIR "/vlhelp.dll");
  return LoadLibraryW(path.c_str());
}

bool helpLoaded() { return GetModuleHandleW(u"vlhelp.dll") != nullptr; }

class ModuleTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    moduleTable::freeAll();
    vl::platform::headlessUi().clear();
    ASSERT_FALSE(helpLoaded());
  }
  void TearDown() override { moduleTable::freeAll(); }
};

TEST_F(ModuleTableTest, PositionsFollowAppendsAndRemovals) {
  EXPECT_EQ(moduleTable::append(loadHelp()), 0);
  EXPECT_EQ(moduleTable::append(loadHelp()), 1);
  EXPECT_EQ(moduleTable::append(loadHelp()), 2);
  EXPECT_EQ(moduleTable::remove(2), 1);
  EXPECT_EQ(moduleTable::append(loadHelp()), 2);

  EXPECT_NE(moduleTable::get(2), nullptr);
  EXPECT_EQ(moduleTable::get(3), nullptr);
  EXPECT_EQ(moduleTable::get(-1), nullptr);
  EXPECT_EQ(moduleTable::remove(-1), 0);
  EXPECT_EQ(moduleTable::remove(7), 0);
  EXPECT_NE(moduleTable::get(2), nullptr);  // nothing changed
}

TEST_F(ModuleTableTest, RemovingTheFirstAnswersZeroAndFreesIt) {
  EXPECT_EQ(moduleTable::append(loadHelp()), 0);
  EXPECT_EQ(moduleTable::remove(0), 0);
  EXPECT_FALSE(helpLoaded());
  EXPECT_EQ(moduleTable::append(loadHelp()), 0);
  EXPECT_EQ(moduleTable::get(1), nullptr);
}

TEST_F(ModuleTableTest, NullHandleIsNotAdded) {
  EXPECT_EQ(moduleTable::append(nullptr), -1);
  EXPECT_EQ(moduleTable::get(0), nullptr);
}

TEST_F(ModuleTableTest, FreeAllMatchesEveryLoad) {
  EXPECT_EQ(moduleTable::freeAll(), 0);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());

  // One file used by two cases: two nodes, freed twice, then unloaded.
  HMODULE first = loadHelp();
  EXPECT_EQ(moduleTable::append(first), 0);
  EXPECT_EQ(moduleTable::append(loadHelp()), 1);
  EXPECT_EQ(moduleTable::get(0), moduleTable::get(1));
  EXPECT_EQ(moduleTable::freeAll(), 0);
  EXPECT_FALSE(helpLoaded());
  EXPECT_EQ(moduleTable::get(0), nullptr);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
}

TEST_F(ModuleTableTest, AFailedFreeIsReportedAndTheNodeStillGoes) {
  HWND owner = vl::platform::createWindowHandle();
  moduleTable::setOwnerWindow(owner);
  HMODULE bogus = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x1234));
  EXPECT_EQ(moduleTable::append(loadHelp()), 0);
  EXPECT_EQ(moduleTable::append(bogus), 1);
  EXPECT_EQ(moduleTable::remove(1), 1);
  EXPECT_EQ(moduleTable::get(1), nullptr);

  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Cannot unload VMX aplication");
  EXPECT_EQ(boxes[0].caption, u"VARLEK 2D");
  EXPECT_EQ(boxes[0].style & 0xF0u, MB_ICONINFORMATION);
  EXPECT_EQ(boxes[0].owner, owner);
  moduleTable::setOwnerWindow(nullptr);
  vl::platform::destroyWindowHandle(owner);
}

}  // namespace
