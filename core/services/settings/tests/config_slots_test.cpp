// The configuration slots over a config.ini of the test's own on a
// temporary drive C:, with events read back by an independent reader.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dispatch/config/app_data_folders.h"
#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "dispatch/paths/path_store.h"
#include "dispatch/runner/error_box.h"
#include "dispatch/log/tests/log_reader.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "services/linetypes/linetype_host.h"
#include "services/linetypes/linetype_services.h"
#include "services/settings/config_slots.h"
#include "table/export2d.h"

namespace fs = std::filesystem;
using namespace vl::literals;

namespace {

bool appData(bool allUsers, std::u16string* folder) {
  *folder = allUsers ? u"C:\\ProgramData" : u"C:\\Users\\jan\\AppData\\Roaming\\";
  return true;
}

class ConfigSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlcfgslots-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    setenv("VL_REGISTRY_FILE", (root / "registry.txt").c_str(), 1);
    vl::platform::setDriveRoot(u'C', root / "c");
    fs::create_directories(root / "c" / "VARLEK");
    setAppDataFolderSource(appData);
    setConfigPluginFile(u"C:\\VARLEK\\vlcore.irx");
  }
  void TearDown() override {
    releaseEventLog();
    deletePathStore();
    releaseConfig();
    setConfigPluginFile(u"");
    setAppDataFolderSource(nullptr);
    unsetenv("VL_REGISTRY_FILE");
    fs::remove_all(root);
  }

  void writeConfig(const char* useUserProfiles, const std::string& extra = {}) {
    releaseConfig();
    std::ofstream out(root / "c" / "VARLEK" / "config.ini", std::ios::binary);
    out << "[SETTINGS]\r\nAcadRegPath=Software\\ITC\\TORVANE\\ICAD\r\nAcadRegPathUser=U\r\n"
           "VarlekRegPath=SOFTWARE\\QM House\\VARLEK LT\r\nUseUserProfiles="
        << useUserProfiles << "\r\nVarlekDatPath=" << "QM House\\Výkresy"_cp1250 << "\r\n"
        << extra;
    if (extra.find("Install=") == std::string::npos)
      out << "Install=ZV\r\n";
  }

  std::string profile(int allUsers, int size = 260) {
    std::string buffer(std::size_t(size), '#');
    EXPECT_EQ(GetProfilePath(allUsers, buffer.data(), size), buffer.data());
    return buffer.c_str();
  }
  std::u16string profileW(int allUsers, int size = 260) {
    std::u16string buffer(std::size_t(size), u'#');
    EXPECT_EQ(GetProfilePathW(allUsers, buffer.data(), size), buffer.data());
    return buffer.c_str();
  }

  fs::path root;
};

const std::string userRoot = "C:\\Users\\jan\\AppData\\Roaming\\QM House\\Výkresy"_cp1250;
const std::string commonRoot = "C:\\ProgramData\\QM House\\Výkresy"_cp1250;

TEST_F(ConfigSlots, ProfileFoldersFollowUserProfiles) {
  writeConfig("1");
  EXPECT_EQ(profile(0), userRoot);
  EXPECT_EQ(profile(1), commonRoot);
  EXPECT_EQ(profile(0x100), userRoot);  // only the low byte counts
  EXPECT_EQ(profileW(0), u"C:\\Users\\jan\\AppData\\Roaming\\QM House\\Výkresy");
  EXPECT_EQ(profileW(7), u"C:\\ProgramData\\QM House\\Výkresy");

  writeConfig("0");
  EXPECT_EQ(profile(0), commonRoot);
  EXPECT_EQ(profile(1), commonRoot);
  EXPECT_EQ(profileW(0), u"C:\\ProgramData\\QM House\\Výkresy");
}

TEST_F(ConfigSlots, ProfileFoldersAreCutToTheBuffer) {
  writeConfig("1");
  EXPECT_EQ(profile(1, 1), "");
  EXPECT_EQ(profileW(1, 1), u"");
  EXPECT_EQ(profile(1, 6), "C:\\Pr");
  EXPECT_EQ(profileW(1, 6), u"C:\\Pr");
  // A buffer without room is left alone.
  char untouched[2] = {'x', 'y'};
  EXPECT_EQ(GetProfilePath(1, untouched, 0), untouched);
  EXPECT_EQ(untouched[0], 'x');
  EXPECT_EQ(GetProfilePath(1, nullptr, 10), nullptr);
}

TEST_F(ConfigSlots, WithoutConfigurationEverythingIsEmpty) {
  setConfigPluginFile(u"C:\\elsewhere\\vlcore.irx");
  EXPECT_EQ(profile(0), "");
  EXPECT_EQ(profileW(1), u"");
  EXPECT_EQ(GetConfigFlags(), 0);
  EXPECT_EQ(GetVersion2D(), 0);
  EXPECT_EQ(getHostKind(), 3);
}

TEST_F(ConfigSlots, InstalledPartsAndVersions) {
  struct Case {
    const char16_t* install;
    int flags;
  } cases[] = {
      {u"ZVETKASMD", 0x1FF}, {u"zvetkasmd", 0x1FF}, {u"Z,V;e t", 0xF},
      {u"D", 0x100},         {u"xyz!", 0x1},        {u"", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(installedPartFlags(c.install), c.flags) << vl::text::toUtf8(c.install);

  writeConfig("1", "Install=a,S-m\r\nVersion2D=3.25\r\nVersionKVZ=1.5\r\n");
  EXPECT_EQ(GetConfigFlags(), 0x20 | 0x40 | 0x80);
  EXPECT_EQ(GetVersion2D(), (3 << 16) + 25);
  EXPECT_EQ(GetVersionKvz(), (1 << 16) + 50);
  EXPECT_EQ(getHostKind(), 3);
}

TEST_F(ConfigSlots, StandardFilesInTheSupportFolders) {
  struct Case {
    int type;
    const char* name;
  } cases[] = {{0, "ICADISO.PAT"}, {1, "ICAD.PAT"}, {2, "ICADISO.LIN"}, {3, "ICAD.LIN"},
               {4, nullptr},       {-1, nullptr}};
  for (const Case& c : cases) {
    if (c.name)
      EXPECT_STREQ(GetStandardFileName(c.type), c.name);
    else
      EXPECT_EQ(GetStandardFileName(c.type), nullptr);
  }

  fs::create_directories(root / "c" / "slb");
  fs::create_directories(root / "c" / "support");
  std::ofstream(root / "c" / "slb" / "ICADISO.LIN") << "*DASHED,__ __\nA,0.5,-0.25\n";
  std::ofstream(root / "c" / "support" / "ICAD.PAT") << "*SOLID\n";
  createPathStore();
  thePathStore()->addPath(u"SLB", u"C:\\slb");
  thePathStore()->addPath(u"ACAD_SUPPORT", u"C:\\support\\");

  const char* found = FindSupportFile("SLB", 2);
  EXPECT_STREQ(found, "C:\\slb\\ICADISO.LIN");
  EXPECT_EQ(findStdLinetypeFile(), u"C:\\slb\\ICADISO.LIN");
  EXPECT_STREQ(FindSupportFile("SLB", 1), "");
  // All lists; the next call overwrites the same buffer.
  EXPECT_EQ(FindSupportFile(nullptr, 1), found);
  EXPECT_STREQ(found, "C:\\support\\ICAD.PAT");
  EXPECT_EQ(FindSupportFile(nullptr, 4), found);
  EXPECT_STREQ(found, "");
  EXPECT_STREQ(FindSupportFile(nullptr, -1), "");

  // Slot 86: the ISO linetype file by default, or a file named by path
  // (start-up gives the linetype services the path store).
  linetypeHost host;
  host.lookupFile = [](const char16_t* name, const char16_t* list) {
    return pathStore::lookupFile(name, list, thePathStore());
  };
  setLinetypeHost(host);
  linetypeLibrary* standard = LoadLinetypeFile(nullptr);
  ASSERT_NE(standard, nullptr);
  EXPECT_STREQ(GetLinetypeAt(standard, 0, nullptr, nullptr), "DASHED");
  FreeLinetypeFile(standard);
  std::ofstream(root / "c" / "own.lin") << "*Čára,x\nA,1,-1\n"_cp1250;
  linetypeLibrary* own = LoadLinetypeFile("C:\\own.lin");
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(GetLinetypeAt(own, 0, nullptr, nullptr), "Čára"_cp1250);
  FreeLinetypeFile(own);
  EXPECT_EQ(LoadLinetypeFile("C:\\missing.lin"), nullptr);
  setLinetypeHost({});
}

TEST_F(ConfigSlots, CaptionFromTheResourceModule) {
  setResourceModule(nullptr);
  const char* caption = GetCaption();
  EXPECT_STREQ(caption, "");

  std::ofstream(root / "VARLEK2D.RES") << "STRING 32007 \"VARLEK – Výkresy\"\n";
  HMODULE resources = LoadLibraryW((root / "VARLEK2D.RES").u16string().c_str());
  ASSERT_NE(resources, nullptr);
  setResourceModule(resources);
  EXPECT_EQ(GetCaption(), caption);  // one pointer for the process
  EXPECT_STREQ(caption, "VARLEK – Výkresy"_cp1250);
  setResourceModule(nullptr);
  EXPECT_STREQ(GetCaption(), "VARLEK – Výkresy"_cp1250);  // kept once loaded
  FreeLibrary(resources);
}

TEST_F(ConfigSlots, EventsOfTheToolModules) {
  fs::create_directories(root / "profile" / "DAT");
  std::ofstream(root / "profile" / "DAT" / "VARLEKLT.DAT") << "[LOG]\r\nSEVERITY=2\r\n";
  WriteLogEvent(1, 9, 9, 1, "no log yet");  // dropped, nothing to write to
  setupEventLogIn((root / "profile").u16string());
  WriteLogEvent(2, 7, 1, 1, "Výkres %0"_cp1250);
  WriteLogEvent(3, 7, 2, 1, "too detailed");
  WriteLogEvent(0xFFFFFFFFu, 7, 3, 1, "huge level");
  WriteLogEvent(1, 7, 4, 2, reinterpret_cast<const void*>(std::uintptr_t(42)));
  WriteLogEvent(1, 7, 5, 3, "named");
  WriteLogEvent(1, 7, 6, 4, "bytes without a length");
  releaseEventLog();

  readLog read = readWithPython(root / "profile" / "EVENTLOG.BIN");
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.records.size(), 4u);
  EXPECT_EQ(read.records[0].category, 7u);
  EXPECT_EQ(read.records[0].code, 1u);
  EXPECT_EQ(read.records[0].level, 2u);
  EXPECT_EQ(read.records[0].fields, "Výkres %0");
  EXPECT_EQ(read.records[1].code, 4u);  // a first value field keeps no fields
  EXPECT_EQ(read.records[1].fields, "");
  EXPECT_EQ(read.records[2].code, 5u);
  EXPECT_EQ(read.records[3].code, 6u);
  EXPECT_EQ(read.records[3].fields, "");
}

TEST_F(ConfigSlots, FillPutsOnlyItsOwnSlots) {
  Export2D t;
  std::memset(&t, 0, sizeof t);
  fillConfigSlots(t);
  EXPECT_EQ(t.GetProfilePath, &GetProfilePath);
  EXPECT_EQ(t.GetProfilePathW, &GetProfilePathW);
  EXPECT_EQ(t.GetConfigFlags, &GetConfigFlags);
  EXPECT_EQ(t.getHostKind, &getHostKind);
  EXPECT_EQ(t.GetVersionKvz, &GetVersionKvz);
  EXPECT_EQ(t.GetVersion2D, &GetVersion2D);
  EXPECT_EQ(t.GetCaption, &GetCaption);
  EXPECT_EQ(t.GetStandardFileName, &GetStandardFileName);
  EXPECT_EQ(t.FindSupportFile, &FindSupportFile);
  EXPECT_EQ(t.LoadLinetypeFile, &LoadLinetypeFile);
  EXPECT_EQ(t.WriteLogEvent, &WriteLogEvent);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&t);
  int filled = 0;
  for (int slot = 1; slot <= export2d::kSlotCount; ++slot) {
    void* value;
    std::memcpy(&value, bytes + export2d::slotOffset(slot), sizeof value);
    filled += value != nullptr;
  }
  EXPECT_EQ(filled, 11);
}

}  // namespace
