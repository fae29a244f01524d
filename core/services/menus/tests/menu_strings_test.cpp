// Menu strings run in the stand-in host: order, skipping, the first failure
// and repetition.
#include <gtest/gtest.h>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "gced/session.h"
#include "services/menus/menu_strings.h"

namespace {

class MenuStrings : public ::testing::Test {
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
  int points() {
    int n = 0;
    gds_name e;
    for (int rc = gcdbEntNext(nullptr, e); rc == RTNORM; rc = gcdbEntNext(e, e)) ++n;
    return n;
  }
  GcDbDatabase* db = nullptr;
};

TEST_F(MenuStrings, RunInOrderUntilOneFails) {
  EXPECT_EQ(acltRunMenuString(0, nullptr), 5100);
  const WCHAR* strings[] = {u"^C^CPOINT;1,1", u"nocancel", u"POINT;2,2", u"NOSUCHCOMMAND", u"POINT;3,3"};
  EXPECT_NE(acltRunMenuString(5, strings), 5100);
  EXPECT_EQ(points(), 2) << "the strings after the failing one do not run";
  const WCHAR* fine[] = {u"NoCancel", u"POINT;4,4"};
  EXPECT_EQ(acltRunMenuString(2, fine), 5100);
  EXPECT_EQ(points(), 3);
}

TEST_F(MenuStrings, RepeatedStringRunsUntilTheResultChanges) {
  auto& s = vl::editor::session();
  s.queueText(u"1,1");
  s.queueText(u"2,2");
  vl::editor::Input escape;
  escape.kind = vl::editor::Input::Escape;
  s.queue(escape);
  // The pause asks the user for each point, as a repeating menu item does;
  // Escape ends the repetition.
  const WCHAR* strings[] = {u"*POINT;\\"};
  EXPECT_EQ(acltRunMenuString(1, strings), RTCAN);
  EXPECT_EQ(points(), 2);
}

}  // namespace
