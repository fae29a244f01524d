// Library files made by the sqlite3 command-line tool, opened through the
// loaded kvzDBase.dll.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kvzdbase/kvz_database.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;

namespace {

class KvzLibraryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "kvzdb-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    module = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/kvzDBase.dll").c_str());
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override {
    FreeLibrary(module);
    fs::remove_all(folder);
  }

  // Runs the sqlite3 tool on a new file with the given input.
  fs::path makeWithTool(const std::string& name, const std::string& sql) {
    fs::path file = folder / name;
    fs::path script = folder / "input.sql";
    std::ofstream(script) << sql;
    std::string command = std::string(SQLITE3_TOOL) + " '" + file.string() + "' < '" +
                          script.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return file;
  }
  static std::string schema() {
    std::ifstream in(KVZ_SCHEMA);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The home system's narrow form of a Linux path.
  static std::string narrowPath(const fs::path& file) {
    return vl::text::narrow(vl::platform::homePath(file));
  }

  fs::path folder;
  HMODULE module = nullptr;
};

TEST_F(KvzLibraryFile, FileMadeByTheToolOpens) {
  // A folder name with Czech letters: the path arrives in code page 1250.
  fs::create_directory(folder / u8"Příprava");
  fs::path file = makeWithTool(reinterpret_cast<const char*>(u8"Příprava/Z.sqlite"),
                               schema() + "INSERT INTO entries (id, text_id) VALUES (1, 'Z-1');");
  std::string path = narrowPath(file);
  Database* db = Database::openDatabase(path.c_str(), true);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->Open(), Database::eOk);
  EXPECT_TRUE(db->EnableExceptionMessaging(false));
  EXPECT_FALSE(db->EnableExceptionMessaging(false));
  EXPECT_EQ(std::string(db->GetPathName()), path);
  EXPECT_EQ(vl::platform::nativePath(db->pathName()), file);
  db->Close();
  EXPECT_EQ(db->Open(), Database::eOk);  // again after Close
  Database::deleteDatabase(db);
}

TEST_F(KvzLibraryFile, FilesThatAreNoLibraryFailOpen) {
  struct Case {
    const char* name;
    std::string sql;
    Database::eCode code;
  } cases[] = {
      {"no tables", "CREATE TABLE other (x);", Database::eBadFormat},
      {"other format", schema() + "UPDATE kvz_meta SET value = 'x' WHERE key = 'format';",
       Database::eBadFormat},
      {"no version", schema() + "DELETE FROM kvz_meta WHERE key = 'version';",
       Database::eBadFormat},
      {"newer version", schema() + "UPDATE kvz_meta SET value = '2' WHERE key = 'version';",
       Database::eNewerFormat},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = makeWithTool("case" + std::to_string(index++) + ".sqlite", c.sql);
    Database* db = Database::openDatabase(narrowPath(file).c_str(), false);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->Open(), c.code);
    Database::deleteDatabase(db);
  }

  fs::path text = folder / "text.sqlite";
  std::ofstream(text) << "not a database, only some text that is long enough to be read\n";
  Database* db = Database::openDatabase(narrowPath(text).c_str(), false);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->Open(), Database::eNotDatabase);
  Database::deleteDatabase(db);
}

TEST_F(KvzLibraryFile, MessagingReportsFailuresOnlyWhileOn) {
  std::vector<std::u16string> trace;
  vl::platform::setTraceSink([&](std::u16string_view line) { trace.emplace_back(line); });
  fs::path file = makeWithTool("other.sqlite", "CREATE TABLE other (x);");
  Database* db = Database::openDatabase(narrowPath(file).c_str(), true);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->Open(), Database::eBadFormat);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NE(trace[0].find(db->pathName()), std::u16string::npos);
  db->EnableExceptionMessaging(false);
  EXPECT_EQ(db->Open(), Database::eBadFormat);
  EXPECT_EQ(trace.size(), 1u);
  Database::deleteDatabase(db);
  vl::platform::setTraceSink({});
}

TEST_F(KvzLibraryFile, MissingFileGivesNoObjectAndMakesNoFile) {
  fs::path file = folder / "E.sqlite";
  EXPECT_EQ(Database::openDatabase(narrowPath(file).c_str(), true), nullptr);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Database::openDatabase(narrowPath(folder / "none" / "E.sqlite").c_str(), true),
            nullptr);
  EXPECT_EQ(Database::openDatabase("", true), nullptr);
  EXPECT_EQ(Database::openDatabase(nullptr, true), nullptr);
}

TEST(KvzLibraryModule, StaticMembersDoNothingWhileTheModuleIsNotLoaded) {
  ASSERT_EQ(GetModuleHandleW(kvzDatabase::exports::moduleName), nullptr);
  EXPECT_EQ(Database::openDatabase("/tmp/x.sqlite", true), nullptr);
  EXPECT_EQ(kvzDatabase::Helper::vlArraySharedAllocator_byte::constructArray(4), nullptr);
}

}  // namespace
