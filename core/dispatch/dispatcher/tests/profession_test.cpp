// The part database a built-in command gets, by its number.
#include <stdlib.h>

#include <memory>

#include "dispatch/partdb/db_pointer_store.h"
#include "dispatch/partdb/partdb_hooks.h"
#include "dispatcher_fixture.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

class Profession : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    util_setUserR1(kSetupMarker);
    VLCommand(1);  // GATE loaded, so that only the selection differs below
    events.clear();
  }
  // The database calls of one command, in order.
  std::string databaseCalls(unsigned number) {
    events.clear();
    VLCommand(number);
    std::string calls;
    for (const std::string& e : events)
      if (e.starts_with("db ")) calls += e.back();
    return calls;
  }
  kvzDatabase::Database* token(char profession) { return databaseFor(profession); }
};

TEST_F(Profession, SelectionByNumber) {
  struct Case {
    unsigned number;
    const char* calls;
    char current;  // 0: unchanged
  };
  const Case cases[] = {
      {999, "", 0},     {1000, "Z", 'Z'}, {1999, "Z", 'Z'}, {2000, "E", 'E'}, {2500, "E", 'E'},
      {2999, "E", 'E'}, {3000, "T", 'T'}, {3999, "T", 'T'}, {4000, "V", 'V'}, {4999, "V", 'V'},
      {5000, "", 0},    {5500, "", 0},    {5999, "", 0},    {6000, "ZETV", 'V'},
      {6500, "ZETV", 'V'}, {7000, "ZETV", 'V'}, {7001, "", 0}, {10000, "", 0},
      {0x10000 + 2500, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Start from a marker database the selection can only replace.
    setCurrentPartDatabase(token('T'));
    EXPECT_EQ(databaseCalls(c.number), c.calls);
    EXPECT_EQ(currentPartDatabase(), c.current ? token(c.current) : token('T'));
  }
}

TEST_F(Profession, DatabaseThatCannotOpenLeavesNone) {
  missingDatabases = "E";
  setCurrentPartDatabase(token('Z'));
  EXPECT_EQ(databaseCalls(2500), "E");
  EXPECT_EQ(currentPartDatabase(), nullptr);
  // From 6000 on the last one wins even when an earlier one is missing.
  EXPECT_EQ(databaseCalls(6500), "ZETV");
  EXPECT_EQ(currentPartDatabase(), token('V'));
  missingDatabases = "V";
  EXPECT_EQ(databaseCalls(6500), "ZETV");
  EXPECT_EQ(currentPartDatabase(), nullptr);
  // The selection comes before the command's case.
  events.clear();
  VLCommand(2500);
  EXPECT_EQ(events.back(), "case 2500");
  EXPECT_EQ(events[events.size() - 2], "db E");
}

// Without a hook of its own the dispatcher asks the part-database store,
// which reports each database it cannot open with its path.
TEST_F(Profession, StoreIsAskedInOrder) {
  std::filesystem::create_directories(folder / "db");
  std::string databases = vl::text::narrow(vl::platform::homePath(folder / "db"));
  std::ofstream(folder / "DAT" / "VARLEKLT.DAT") << "[KVZDBPATH]\nDBPATH=" << databases << "\n";
  setenv("VL_MODULE_PATH", VL_RUN_DIR, 1);
  std::vector<std::string> reported;
  partDbHooks store;
  store.profileFolder = [this] { return vl::platform::homePath(folder); };
  store.pathErrorBox = [&](int id, const std::string& path) {
    EXPECT_EQ(id, partDbCannotCreateString);
    reported.push_back(path);
  };
  setPartDbHooks(store);
  auto instance = std::make_unique<DBPointerStore>();
  dispatcherHooks hooks = recordingHooks();
  hooks.partDatabase = nullptr;
  setDispatcherHooks(hooks);

  setCurrentPartDatabase(token('T'));
  VLCommand(6500);
  EXPECT_EQ(reported, (std::vector<std::string>{databases + "\\Z.sqlite", databases + "\\E.sqlite",
                                                databases + "\\T.sqlite", databases + "\\V.sqlite"}));
  EXPECT_EQ(currentPartDatabase(), nullptr);
  VLCommand(5500);
  VLCommand(2500);
  EXPECT_EQ(reported.size(), 5u);
  EXPECT_EQ(reported.back(), databases + "\\E.sqlite");

  instance.reset();
  setPartDbHooks({});
  unsetenv("VL_MODULE_PATH");
}

}  // namespace
