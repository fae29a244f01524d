// A drawing of the test's own as the working database and a clean session.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "gced/host.h"
#include "gced/session.h"

class EditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
  }
  void TearDown() override {
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  // Answers for the next prompts, one a line ("" is Enter).
  void answer(std::initializer_list<const char16_t*> texts) {
    for (const char16_t* t : texts) vl::editor::session().queueText(t);
  }
  int countOf(vl::editor::LogEntry::Kind kind) const {
    int n = 0;
    for (const auto& e : vl::editor::session().logEntries()) n += e.kind == kind;
    return n;
  }
  // The command typed at the command line: it takes the queued answers.
  static int run(const char16_t* command) { return vl::editor::executeCommand(command); }
  // The same command sent by a command call (gcedCmdS): when it asks for
  // more than the chain holds it waits, and the call gives RTNORM.
  static int call(const char16_t* command) {
    gds_resbuf* chain = gcutBuildList(RTSTR, command, 0);
    int rc = gcedCmdS(chain);
    gcutRelRb(chain);
    return rc;
  }
  GcDbDatabase* db = nullptr;
};
