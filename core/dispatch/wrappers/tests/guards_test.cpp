// The command-scope guards and the host-call guard: what a command changes
// comes back on every way out, a throw included.
#include <stdexcept>

#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "wrapper_fixture.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/scope_guards.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

short readShort(const char* name) {
  resbuf_16 rb{};
  EXPECT_EQ(util_acedGetVar(name, &rb), RTNORM);
  return rb.resval.rint;
}

void writeShort(const char* name, short value) {
  resbuf_16 rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  ASSERT_EQ(util_acedSetVar(name, &rb), RTNORM);
}

bool g_busy = false;

// A command's scope as the dispatcher sets it up, around a body.
void runCommand(void (*body)()) {
  LCID savedLocale = GetThreadLocale();
  struct Restore {
    LCID locale;
    bool busy;
    ~Restore() {
      g_busy = busy;
      SetThreadLocale(locale);
    }
  } restore{savedLocale, g_busy};
  SetThreadLocale(kUserLocale);
  g_busy = true;
  cmdEchoGuard echo;
  dynModeGuard dynMode(0);
  CurrentDynModeGuardScope current(&dynMode);
  auto* highlights = new vlOnStackHighlight;
  struct Release {
    vlOnStackHighlight* set;
    ~Release() { delete set; }
  } release{highlights};
  echo.saveAndClear();
  body();
}

short g_echoInside = -1;
dynModeGuard* g_guardInside = nullptr;

using Guards = WrapperTest;

TEST_F(Guards, ThrowingCommandLeavesEverythingAsItWas) {
  writeShort("CMDECHO", 1);
  writeShort("DYNMODE", 2);
  dynModeGuard outer(0);
  CurrentDynModeGuardScope outerCurrent(&outer);
  SetThreadLocale(0x0407);
  AFX_MODULE_STATE* stateBefore = AfxGetModuleState();

  EXPECT_THROW(runCommand([] {
                 g_echoInside = readShort("CMDECHO");
                 g_guardInside = currentDynModeGuard();
                 // A host call that throws inside the guard.
                 HostCallGuard guard;
                 throw std::runtime_error("command failed");
               }),
               std::runtime_error);

  EXPECT_EQ(g_echoInside, 0);
  EXPECT_NE(g_guardInside, &outer);
  EXPECT_NE(g_guardInside, nullptr);
  EXPECT_EQ(readShort("CMDECHO"), 1);
  EXPECT_EQ(readShort("DYNMODE"), 2);
  EXPECT_FALSE(g_busy);
  EXPECT_EQ(currentDynModeGuard(), &outer);
  EXPECT_EQ(GetThreadLocale(), 0x0407u);
  EXPECT_EQ(AfxGetModuleState(), stateBefore);
  EXPECT_EQ(currentHighlightSet(), nullptr);
}

TEST_F(Guards, EchoGuardIdleUntilSavedAndRestoresOnce) {
  writeShort("CMDECHO", 1);
  {
    cmdEchoGuard echo;
    EXPECT_FALSE(echo.saved());
    EXPECT_EQ(echo.value(), -1);
    EXPECT_EQ(readShort("CMDECHO"), 1);
    EXPECT_EQ(echo.saveAndClear(), 1);
    EXPECT_EQ(readShort("CMDECHO"), 0);
    echo.restore();
    EXPECT_EQ(readShort("CMDECHO"), 1);
    writeShort("CMDECHO", 0);  // a later change is not undone by the destructor
  }
  EXPECT_EQ(readShort("CMDECHO"), 0);
}

TEST_F(Guards, DynModeGuardNeverWritesAndValueFollowsTheCurrentGuard) {
  writeShort("DYNMODE", 3);
  EXPECT_EQ(currentDynModeValue(), -1);
  {
    dynModeGuard guard(0);
    EXPECT_EQ(guard.value(), -1);
    CurrentDynModeGuardScope current(&guard);
    EXPECT_EQ(currentDynModeValue(), -1);
    EXPECT_EQ(readShort("DYNMODE"), 3);
  }
  EXPECT_EQ(readShort("DYNMODE"), 3);
  EXPECT_EQ(currentDynModeGuard(), nullptr);
}

GcDbObjectId addLine(GcDbDatabase* db) {
  auto* line = new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 1, 0));
  GcDbBlockTable* table = nullptr;
  db->getBlockTable(table, GcDb::kForRead);
  GcDbSymbolTableRecord* record = nullptr;
  table->getAt(u"*Model_Space", record, GcDb::kForWrite);
  auto* space = static_cast<GcDbBlockTableRecord*>(record);
  GcDbObjectId id;
  space->appendGcDbEntity(id, line);
  line->close();
  space->close();
  table->close();
  return id;
}

bool isHighlighted(GcDbObjectId id) {
  GcDbEntity* e = nullptr;
  if (gcdbOpenObject(e, id, GcDb::kForRead) != Gcad::eOk) return false;
  bool on = e->isHighlighted();
  e->close();
  return on;
}

TEST_F(Guards, HighlightSetHighlightsOnceAndRedrawsOnlyWhenNeeded) {
  GcDbObjectId id = addLine(db);
  gds_name name;
  ASSERT_EQ(gcdbGetAdsName(name, id), Gcad::eOk);

  highlightOnStack(name);  // no set: nothing
  EXPECT_FALSE(isHighlighted(id));

  auto* set = new vlOnStackHighlight;
  EXPECT_EQ(currentHighlightSet(), set);
  highlightOnStack(name);
  highlightOnStack(name);
  EXPECT_EQ(set->size(), 1u);
  EXPECT_TRUE(isHighlighted(id));
  delete set;
  EXPECT_FALSE(isHighlighted(id));
  EXPECT_EQ(countLog(vl::editor::LogEntry::Redraw), 1);
  EXPECT_EQ(currentHighlightSet(), nullptr);

  vl::editor::session().reset();
  delete new vlOnStackHighlight;
  EXPECT_EQ(countLog(vl::editor::LogEntry::Redraw), 0);
}

}  // namespace
