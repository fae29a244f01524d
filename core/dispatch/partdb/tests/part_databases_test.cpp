// The profession databases: paths from the profile's settings, loading of
// kvzDBase.dll, opening and keeping the databases, and the error reports.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/partdb/database_paths.h"
#include "dispatch/partdb/db_pointer_store.h"
#include "dispatch/partdb/partdb_hooks.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;

namespace {

struct report {
  int stringId;
  std::string path;
  bool operator==(const report&) const = default;
};

class PartDatabases : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "partdb-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    profile = root / "profile";
    databases = root / "databases";
    emptyFolder = root / "empty";
    fs::create_directories(profile / "DAT");
    fs::create_directories(databases);
    fs::create_directories(emptyFolder);
    libraryFindable(true);
    partDbHooks hooks;
    hooks.profileFolder = [this] { return vl::platform::homePath(profile); };
    hooks.errMessage = [this](int id) { reports.push_back({id, {}}); };
    hooks.pathErrorBox = [this](int id, const std::string& path) { reports.push_back({id, path}); };
    setPartDbHooks(hooks);  // the default loader: by name along VL_MODULE_PATH
    store = std::make_unique<DBPointerStore>();
  }
  void TearDown() override {
    store.reset();
    setPartDbHooks({});
    unsetenv("VL_MODULE_PATH");
    fs::remove_all(root);
  }

  void libraryFindable(bool findable) {
    setenv("VL_MODULE_PATH", (findable ? fs::path(VL_RUN_DIR) : emptyFolder).c_str(), 1);
  }
  void writeSettings(const std::string& text) {
    std::ofstream(profile / "DAT" / "VARLEKLT.DAT") << text;
  }
  // Settings pointing at the databases folder.
  void useDatabaseFolder() {
    writeSettings("[KVZDBPATH]\nDBPATH=" + homeText(databases) + "\n");
  }
  // A part database made by the sqlite3 tool.
  void makeDatabase(const std::string& name) {
    std::string command = std::string(SQLITE3_TOOL) + " '" + (databases / name).string() +
                          "' < '" KVZ_SCHEMA "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string homeText(const fs::path& path) {
    return vl::text::narrow(vl::platform::homePath(path));
  }
  std::string databasePath(const std::string& name) { return homeText(databases) + "\\" + name; }
  static bool libraryLoaded() { return GetModuleHandleW(u"kvzDBase.dll") != nullptr; }

  fs::path root, profile, databases, emptyFolder;
  std::vector<report> reports;
  std::unique_ptr<DBPointerStore> store;
};

TEST_F(PartDatabases, PathsFromTheSettings) {
  struct Case {
    const char* settings;  // null: no settings file
    char profession;
    const char* path;
  } cases[] = {
      {nullptr, 'Z', "C:\\Z.sqlite"},
      {nullptr, 'E', "C:\\E.sqlite"},
      {nullptr, 'T', "C:\\T.sqlite"},
      {nullptr, 'V', "C:\\V.sqlite"},
      {"[KVZDBPATH]\nDBPATH=D:\\db\n", 'E', "D:\\db\\E.sqlite"},
      {"[KVZDBPATH]\nDBPATH=D:\\db\\\n", 't', "D:\\db\\T.sqlite"},
      {"[kvzdbpath]\ndbpath=D:\\db\n[KVZDB]\nV=Vzduch.sqlite\n", 'v', "D:\\db\\Vzduch.sqlite"},
      {"[KVZDB]\nZ=Z.sqlite\nE=Elektro.sqlite\n", 'Z', "C:\\Z.sqlite"},
      // A file name well beyond 39 characters is kept whole.
      {"[KVZDB]\nT=Vytapeni-databaze-dilu-a-materialu-pro-projekt-2026.sqlite\n", 'T',
       "C:\\Vytapeni-databaze-dilu-a-materialu-pro-projekt-2026.sqlite"},
      // Czech names: the settings file and the paths are code page 1250.
      {"[KVZDB]\nT=Vyt\xe1p\xec" "n\xed.sqlite\n", 'T', "C:\\Vyt\xe1p\xec" "n\xed.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings ? c.settings : "(no file)") + " " + c.profession);
    fs::remove(profile / "DAT" / "VARLEKLT.DAT");
    if (c.settings)
      writeSettings(c.settings);
    EXPECT_EQ(partDbPaths(partDbSettingsFile(vl::platform::homePath(profile)))
                  [std::size_t(std::string("ZETV").find(char(std::toupper(c.profession))))],
              c.path);
  }
  EXPECT_EQ(partDbSettingsFile(u"C:\\prof"), u"C:\\prof\\Dat\\VarlekLT.Dat");
  EXPECT_EQ(partDbSettingsFile(u"C:/prof/"), u"C:/prof/Dat\\VarlekLT.Dat");
  EXPECT_EQ(DBPointerStore::databasePath('x'), "");
}

TEST_F(PartDatabases, LettersSelectTheProfessionDatabase) {
  useDatabaseFolder();
  for (const char* name : {"Z.sqlite", "E.sqlite", "T.sqlite", "V.sqlite"})
    makeDatabase(name);

  // Other letters give null without loading the library.
  for (char letter : {'x', 'A', '{', '\0', '1'})
    EXPECT_EQ(GetDatabase(letter), nullptr) << int(letter);
  EXPECT_FALSE(libraryLoaded());

  struct Case {
    char letter;
    const char* file;
  } cases[] = {{'E', "E.sqlite"}, {'e', "E.sqlite"}, {'T', "T.sqlite"}, {'t', "T.sqlite"},
               {'V', "V.sqlite"}, {'v', "V.sqlite"}, {'Z', "Z.sqlite"}, {'z', "Z.sqlite"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    Database* db = GetDatabase(c.letter);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(std::string(db->GetPathName()), databasePath(c.file));
    // Opened once: both cases and the getter give the same object.
    EXPECT_EQ(GetDatabase(char(std::toupper(c.letter))), db);
  }
  EXPECT_EQ(DBPointerStore::getDbZ(), GetDatabase('z'));
  EXPECT_EQ(DBPointerStore::getDbE(), GetDatabase('e'));
  EXPECT_EQ(DBPointerStore::getDbT(), GetDatabase('t'));
  EXPECT_EQ(DBPointerStore::getDbV(), GetDatabase('v'));
  // The library's own messages are off once a database is kept.
  EXPECT_FALSE(GetDatabase('E')->EnableExceptionMessaging(false));
  EXPECT_TRUE(reports.empty());
}

TEST_F(PartDatabases, MissingLibraryIsReportedOnEachRequestUntilItLoads) {
  useDatabaseFolder();
  makeDatabase("E.sqlite");
  libraryFindable(false);
  EXPECT_EQ(DBPointerStore::getDbE(), nullptr);
  EXPECT_EQ(GetDatabase('Z'), nullptr);
  EXPECT_EQ(reports, (std::vector<report>{{32006, {}}, {32006, {}}}));
  EXPECT_FALSE(libraryLoaded());

  reports.clear();
  libraryFindable(true);
  EXPECT_NE(DBPointerStore::getDbE(), nullptr);
  EXPECT_TRUE(reports.empty());
}

TEST_F(PartDatabases, MissingDatabaseShowsItsPathAndIsTriedAgain) {
  useDatabaseFolder();
  EXPECT_EQ(GetDatabase('T'), nullptr);
  EXPECT_EQ(GetDatabase('T'), nullptr);
  std::string path = databasePath("T.sqlite");
  EXPECT_EQ(reports, (std::vector<report>{{32002, path}, {32002, path}}));
  EXPECT_FALSE(fs::exists(databases / "T.sqlite"));  // nothing was created

  reports.clear();
  makeDatabase("T.sqlite");
  EXPECT_NE(GetDatabase('T'), nullptr);
  EXPECT_TRUE(reports.empty());
}

TEST_F(PartDatabases, UnusableDatabaseFailsSilently) {
  useDatabaseFolder();
  std::ofstream(databases / "V.sqlite") << "this is not a part database but plain text, long enough";
  EXPECT_EQ(GetDatabase('V'), nullptr);
  EXPECT_TRUE(reports.empty());

  fs::remove(databases / "V.sqlite");
  makeDatabase("V.sqlite");
  EXPECT_NE(GetDatabase('V'), nullptr);
}

TEST_F(PartDatabases, ReleasedDatabasesAreOpenedAgain) {
  useDatabaseFolder();
  makeDatabase("Z.sqlite");
  ASSERT_NE(GetDatabase('Z'), nullptr);
  DBPointerStore::releaseDatabases();
  EXPECT_TRUE(libraryLoaded());  // the library stays
  // The next request goes to the file again: without it, it fails.
  fs::remove(databases / "Z.sqlite");
  EXPECT_EQ(GetDatabase('Z'), nullptr);
  EXPECT_EQ(reports, (std::vector<report>{{32002, databasePath("Z.sqlite")}}));
}

TEST_F(PartDatabases, OnlyTheLastDestructionReleasesEverything) {
  useDatabaseFolder();
  makeDatabase("E.sqlite");
  auto second = std::make_unique<DBPointerStore>();
  Database* db = GetDatabase('E');
  ASSERT_NE(db, nullptr);
  second.reset();
  EXPECT_EQ(GetDatabase('E'), db);
  EXPECT_TRUE(libraryLoaded());

  store.reset();
  EXPECT_FALSE(libraryLoaded());
  // A new store works the paths out anew: the settings now name another folder.
  writeSettings("[KVZDBPATH]\nDBPATH=" + homeText(emptyFolder) + "\n");
  store = std::make_unique<DBPointerStore>();
  EXPECT_EQ(DBPointerStore::databasePath('E'), homeText(emptyFolder) + "\\E.sqlite");
}

}  // namespace
