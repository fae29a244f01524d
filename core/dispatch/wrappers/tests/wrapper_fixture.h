// A drawing of the test's own as the working database, a clean editing
// session and the host context captured, for running the wrappers against
// the stand-in host.
#pragma once

#include <gtest/gtest.h>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "gced/session.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "resbuf/chain.h"
#include "dispatch/wrappers/host_context.h"

// The locale the host context holds; commands run under another one.
inline constexpr LCID kHostLocale = 0x0405;
inline constexpr LCID kUserLocale = 0x0409;

class WrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThreadLocale(kHostLocale);
    captureHostContext();
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    SetThreadLocale(kHostLocale);
  }
  int countLog(vl::editor::LogEntry::Kind kind) const {
    int n = 0;
    for (const auto& e : vl::editor::session().logEntries()) n += e.kind == kind;
    return n;
  }
  GcDbDatabase* db = nullptr;
};

// Releases a narrow chain at the end of a scope.
struct ChainHolder {
  resbuf_16* chain;
  bool keepIds;
  ~ChainHolder() { freeResbufA(chain, keepIds); }
};
