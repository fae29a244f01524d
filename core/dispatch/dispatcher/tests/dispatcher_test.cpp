// The steps around every command: what runs in which order, what a command
// runs under, and that everything is put back, also when a command throws.
#include <stdexcept>

#include "dispatch/dispatcher/dispatcher_messages.h"
#include "dispatch/dispatcher/text_defaults.h"
#include "dispatch/modules/module_table.h"
#include "dispatcher_fixture.h"
#include "gcdb/GcDbSymbolTables.h"
#include "platform/afx/cfile.h"
#include "platform/profile.h"
#include "dispatch/wrappers/scope_guards.h"

namespace {

using Dispatcher = DispatcherTest;
using Strings = std::vector<std::string>;

TEST_F(Dispatcher, BuiltinCommandStepsInOrder) {
  VLCommand(45);
  EXPECT_EQ(events, (Strings{"setup", "load GATE.VMX", "layermap", "autosave", "case 45"}));

  // GATE stays loaded; a drawing marked as prepared is not set up again.
  events.clear();
  util_setUserR1(kSetupMarker);
  VLCommand(45);
  EXPECT_EQ(events, (Strings{"layermap", "autosave", "case 45"}));
  EXPECT_EQ(moduleTable::get(gateModulePosition()), gateModule());
  EXPECT_EQ(boxCount(), 0u);
}

TEST_F(Dispatcher, ZeroRunsOnlyTheCommonSteps) {
  util_setUserR5(1000.75);
  util_setUserI1(50);
  util_acedSetEnv("VLLTTEXTS", "");
  VLCommand(0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(gateModulePosition(), -1);
  EXPECT_EQ(cachedDrawingUnits(), 1000);
  EXPECT_EQ(cachedDrawingScale(), 50.0);
  EXPECT_EQ(hostEnv("VLLTTEXTS"), kDefaultTextSizes);
}

TEST_F(Dispatcher, CancelledSetUpEndsTheCommand) {
  setupAnswer = 0;
  VLCommand(45);
  EXPECT_EQ(events, (Strings{"setup"}));
  // 10000 repeats the check after GATE is loaded.
  setupAnswer = 1;
  events.clear();
  VLCommand(10000);
  EXPECT_EQ(events, (Strings{"setup", "load GATE.VMX", "setup", "layermap", "autosave", "case 10000"}));
}

TEST_F(Dispatcher, MissingGateIsReportedAndTriedAgain) {
  gateAvailable = false;
  util_setUserR1(kSetupMarker);
  VLCommand(45);
  EXPECT_EQ(events, (Strings{"load GATE.VMX"}));
  ASSERT_EQ(boxCount(), 1u);
  EXPECT_EQ(lastBox().text, u"Cannot load VMX aplication");
  EXPECT_EQ(lastBox().caption, u"VARLEK 2D");
  EXPECT_EQ(lastBox().style, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(lastBox().owner, gdsw_cadMainWnd());

  gateAvailable = true;
  events.clear();
  VLCommand(45);
  EXPECT_EQ(events, (Strings{"load GATE.VMX", "layermap", "autosave", "case 45"}));
  EXPECT_EQ(boxCount(), 1u);
}

TEST_F(Dispatcher, NoDrawingNoCommand) {
  util_acedSetEnv("VLLTTXT_LAYERS", "beze zmeny");
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  VLCommand(45);
  VLCommand(0x10000);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hostEnv("VLLTTXT_LAYERS"), "beze zmeny");
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

// What a built-in case runs under, and that all of it is put back, also
// after a command that throws and around a nested command.
TEST_F(Dispatcher, CommandScopeIsRestored) {
  util_setUserR1(kSetupMarker);
  writeShort("CMDECHO", 1);
  const LCID before = GetThreadLocale();
  struct inside {
    bool busy;
    LCID locale;
    bool guard, highlight;
    short echo;
  };
  std::vector<inside> seen;
  inCase = [&](unsigned number) {
    seen.push_back({commandBusy(), GetThreadLocale(), currentDynModeGuard() != nullptr,
                    currentHighlightSet() != nullptr, readShort("CMDECHO")});
    if (number == 46) {
      dynModeGuard* outer = currentDynModeGuard();
      VLCommand(47);
      // The nested command put back what it changed; the outer still runs.
      EXPECT_TRUE(commandBusy());
      EXPECT_EQ(currentDynModeGuard(), outer);
      EXPECT_EQ(GetThreadLocale(), 0x0400u);
    }
    if (number == 48) throw std::runtime_error("tool failure");
    // The framework's exceptions travel by pointer; the catcher frees them.
    if (number == 49) throw new CFileException(CFileException::fileNotFound);
  };
  for (unsigned number : {46u, 48u, 49u}) {
    VLCommand(number);
    EXPECT_FALSE(commandBusy());
    EXPECT_EQ(GetThreadLocale(), before);
    EXPECT_EQ(currentDynModeGuard(), nullptr);
    EXPECT_EQ(currentHighlightSet(), nullptr);
    EXPECT_EQ(readShort("CMDECHO"), 1);
  }
  ASSERT_EQ(seen.size(), 4u);  // 46, the nested 47, 48, 49
  for (const inside& s : seen) {
    EXPECT_TRUE(s.busy);
    EXPECT_EQ(s.locale, 0x0400u);
    EXPECT_TRUE(s.guard);
    EXPECT_TRUE(s.highlight);
    EXPECT_EQ(s.echo, 0);
  }
  // Each throw was reported with the assertion report naming VLCommand.
  ASSERT_EQ(boxCount(), 2u);
  EXPECT_EQ(lastBox().caption.find(u"Assertion"), 0u);
  EXPECT_NE(lastBox().text.find(u"VLCommand"), std::u16string::npos);
}

TEST_F(Dispatcher, TextDefaults) {
  util_acedSetEnv("VLLTTEXTS", "3.5,ISO");
  std::u16string file = wide((folder / "DAT" / "LTTEXT.DAT").string());
  WritePrivateProfileStringW(u"TEXT_LAYERS", u"DEFAULT1", u"Aktuální", file.c_str());
  WritePrivateProfileStringW(u"TEXT_LAYERS", u"DEFAULT2", u"Popisy_ř", file.c_str());

  GcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, GcDb::kForWrite), Gcad::eOk);
  auto* layer = new GcDbLayerTableRecord;
  layer->setName(u"W");
  GcDbObjectId id;
  ASSERT_EQ(table->add(id, layer), Gcad::eOk);
  layer->close();
  table->close();
  ASSERT_EQ(db->setClayer(id), Gcad::eOk);

  // The first command caches W; the second puts it in place of "Aktuální"
  // and of the missing DEFAULT3.
  VLCommand(0);
  VLCommand(0);
  EXPECT_EQ(hostEnv("VLLTTXT_LAYERS"), "W,Popisy_\xF8,W");
  EXPECT_EQ(hostEnv("VLLTTEXTS"), "3.5,ISO");
  EXPECT_STREQ(cachedLayerName(), "W");
}

}  // namespace
