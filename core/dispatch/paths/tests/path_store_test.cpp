// The path store over a temporary drive C:, with its events read back from
// the event log by an independent reader.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "dispatch/paths/path_store.h"
#include "dispatch/log/tests/log_reader.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace fs = std::filesystem;

namespace {

class PathStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlpaths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    vl::platform::setDriveRoot(u'C', root / "c");
    fs::create_directories(root / "c");
    fs::create_directories(root / "profile" / "DAT");
    std::ofstream(root / "profile" / "DAT" / "VARLEKLT.DAT") << "[LOG]\r\nSEVERITY=3\r\n";
    setupEventLogIn((root / "profile").u16string());
  }
  void TearDown() override {
    releaseEventLog();
    fs::remove_all(root);
  }

  void makeFile(const fs::path& relative) {
    fs::create_directories((root / "c" / relative).parent_path());
    std::ofstream(root / "c" / relative) << "x";
  }

  // The events written since the last call: "code|fields" each.
  std::vector<std::string> events() {
    releaseEventLog();  // closes the file
    readLog read = readWithPython(root / "profile" / "EVENTLOG.BIN");
    fs::remove(root / "profile" / "EVENTLOG.BIN");
    setupEventLogIn((root / "profile").u16string());
    std::vector<std::string> found;
    if (!read.ok)
      return found;
    for (const auto& record : read.records) {
      EXPECT_EQ(record.category, 2u);
      found.push_back(std::to_string(record.code) + "|" + record.fields);
    }
    return found;
  }

  fs::path root;
};

TEST_F(PathStore, FoldersEndInOneSeparator) {
  struct Case {
    const char16_t* added;
    const char16_t* stored;
  } cases[] = {
      {u"C:\\Data\\SLB\\/ ", u"C:\\Data\\SLB\\"},
      {u"C:\\Data\\SLB", u"C:\\Data\\SLB\\"},
      {u"C:/Data/SLB//", u"C:/Data/SLB\\"},
      {u"", u"\\"},
      {u"\\", u"\\"},
  };
  pathStore store;
  for (const auto& c : cases)
    store.addPath(u"SLB", c.added);
  const pathStore::folderList* folders = store.folders(u"SLB");
  ASSERT_NE(folders, nullptr);
  ASSERT_EQ(folders->size(), std::size(cases));
  for (std::size_t i = 0; i < folders->size(); ++i)
    EXPECT_EQ((*folders)[i], cases[i].stored) << i;
  EXPECT_EQ(store.folders(u"slb"), nullptr);  // names compare exactly
  auto logged = events();
  ASSERT_EQ(logged.size(), std::size(cases));
  EXPECT_EQ(logged[0], "3|%0 / %1|SLB|C:\\Data\\SLB\\/ ");
}

TEST_F(PathStore, LookupInOneListAndInAll) {
  makeFile("Data/SLB/ltypeshp.shx");
  makeFile("Acad/Support/acad.lin");
  makeFile("Acad/Support/acad.lin.dir/x");  // a folder counts as found too
  makeFile("Roaming/Support/acad.lin");
  pathStore store;
  store.addPath(u"SLB", u"C:\\Data\\Empty");
  store.addPath(u"SLB", u"C:\\Data\\SLB");
  store.addPath(u"SLB", u"C:\\Data\\SLB");
  store.addPath(u"SUPPORT", u"C:\\Roaming\\Support");
  store.addPath(u"ACAD", u"C:\\Acad\\Support");
  events();  // only the searches below count

  struct Case {
    const char16_t* file;
    const char16_t* list;
    const char16_t* found;
    std::string event;  // "" for none
  } cases[] = {
      {u"ltypeshp.shx", u"SLB", u"C:\\Data\\SLB\\ltypeshp.shx", "5|C:\\Data\\SLB\\ltypeshp.shx"},
      {u"acad.lin", u"SLB", u"", "4|%0 / %1|SLB|acad.lin"},
      {u"acad.lin", u"NONE", u"", ""},
      // All lists in name order: ACAD before SUPPORT, whatever the order made.
      {u"acad.lin", nullptr, u"C:\\Acad\\Support\\acad.lin", "5|C:\\Acad\\Support\\acad.lin"},
      {u"acad.lin.dir", nullptr, u"C:\\Acad\\Support\\acad.lin.dir",
       "5|C:\\Acad\\Support\\acad.lin.dir"},
      {u"missing.shx", nullptr, u"", "4|%0 / %1||missing.shx"},
  };
  for (const auto& c : cases) {
    std::u16string found = pathStore::lookupFile(c.file, c.list, &store);
    EXPECT_EQ(found, c.found);
    auto logged = events();
    if (c.event.empty()) {
      EXPECT_TRUE(logged.empty());
    } else {
      ASSERT_EQ(logged.size(), 1u);
      EXPECT_EQ(logged[0], c.event);
    }
  }
  EXPECT_EQ(pathStore::lookupFile(u"acad.lin", nullptr, nullptr), u"");
}

TEST_F(PathStore, StartupListsOfATorvaneHost) {
  setenv("VL_REGISTRY_FILE", (root / "registry.txt").c_str(), 1);
  const char16_t* shellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  for (auto [base, name, value] :
       {std::tuple{HKEY_LOCAL_MACHINE, u"Common AppData", u"C:\\ProgramData"},
        std::tuple{HKEY_CURRENT_USER, u"AppData", u"C:\\Users\\jan"}}) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(base, shellFolders, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    std::u16string text = value;
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD((text.size() + 1) * 2));
    RegCloseKey(key);
  }
  fs::create_directories(root / "c" / "VARLEK");
  std::ofstream(root / "c" / "VARLEK" / "config.ini")
      << "[SETTINGS]\r\nAcadRegPath=Software\\ITC\\TORVANE\r\nAcadRegPathUser=U\r\n"
         "VarlekRegPath=V\r\nInstall=Z\r\nUseUserProfiles=1\r\nVarlekDatPath=QM\\VL\r\n";
  setConfigPluginFile(u"C:\\VARLEK\\vlcore.irx");

  createPathStore();
  ASSERT_TRUE(addStartupPaths(*thePathStore()));
  EXPECT_EQ(*thePathStore()->folders(u"SLB"), pathStore::folderList{u"C:\\ProgramData\\QM\\VL\\SLB\\"});
  EXPECT_EQ(*thePathStore()->folders(u"ACAD_SUPPORT"), pathStore::folderList{u"\\"});
  EXPECT_EQ(*thePathStore()->folders(u"ACAD_SUPPORT2"), pathStore::folderList{u"\\Support\\"});
  deletePathStore();
  EXPECT_EQ(thePathStore(), nullptr);

  releaseConfig();
  setConfigPluginFile(u"C:\\elsewhere\\vlcore.irx");
  pathStore store;
  EXPECT_FALSE(addStartupPaths(store));
  EXPECT_EQ(store.folders(u"SLB"), nullptr);
  setConfigPluginFile(u"");
  unsetenv("VL_REGISTRY_FILE");
}

}  // namespace
