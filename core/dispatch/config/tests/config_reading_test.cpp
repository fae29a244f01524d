// Reading config.ini with the host's registry keys and the application-data
// folders, in a temporary drive C: and a temporary registry.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "dispatch/config/config_access.h"
#include "dispatch/config/host_version.h"
#include "platform/afx/cfile.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char16_t* pluginFile = u"C:\\Program Files\\VARLEK\\vlcore.irx";
constexpr const char16_t* configFile = u"C:\\Program Files\\VARLEK\\config.ini";
constexpr const char16_t* shellFolders =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char16_t* acadKey = u"Software\\Autodesk\\AutoCAD\\R18.0\\ACAD-8004:405";

std::string utf8(const std::u16string& text) { return vl::text::toUtf8(text); }

class ConfigReading : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlconfig-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    setenv("VL_REGISTRY_FILE", (root / "registry.txt").c_str(), 1);
    vl::platform::setDriveRoot(u'C', root / "c");
    fs::create_directories(root / "c" / "Program Files" / "VARLEK");
    setConfigPluginFile(pluginFile);
    setText(HKEY_LOCAL_MACHINE, shellFolders, u"Common AppData", u"C:\\ProgramData\\");
    setText(HKEY_CURRENT_USER, shellFolders, u"AppData", u"C:\\Users\\jan\\AppData\\Roaming");
    settings = {
        {"AcadRegPath", "Software\\ITC\\torvane 2013\\ICAD"},
        {"AcadRegPathUser", "Software\\ITC\\Torvane\\User"},
        {"VarlekRegPath", "SOFTWARE\\QM House\\VARLEK LT"},
        {"Install", "ZVeT"},
        {"UseUserProfiles", "1"},
        {"VarlekDatPath", "QM House\\VARLEK2D\\"},
        {"Version2D", "3.25"},
        {"VersionKVZ", "1.5"},
        {"RegHiveVarlek", "1"},
        {"RegHiveAutoCAD", "2"},
        {"ProfileNameToolbar", "VARLEK"},
    };
  }
  void TearDown() override {
    releaseConfig();
    setConfigPluginFile(u"");
    unsetenv("VL_REGISTRY_FILE");
    fs::remove_all(root);
  }

  void setText(HKEY base, const char16_t* path, const char16_t* name, const std::u16string& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(base, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             DWORD((value.size() + 1) * 2)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  void writeConfig(const std::string& extra = {}) {
    std::ofstream out(root / "c" / "Program Files" / "VARLEK" / "config.ini", std::ios::binary);
    out << "[SETTINGS]\r\n";
    for (const auto& [key, value] : settings)
      out << key << "=" << value << "\r\n";
    out << extra;
  }

  // Settings of an AutoCAD host under acadKey, with its registry keys.
  void useAcadHost(const char16_t* product) {
    settings.erase("AcadRegPathUser");
    settings["AcadRegPath"] = utf8(acadKey);
    setText(HKEY_LOCAL_MACHINE, acadKey, u"AcadLocation", u"C:\\Program Files\\AutoCAD 2010");
    setText(HKEY_LOCAL_MACHINE, acadKey, u"ProductName", product);
  }

  configFailure failedReading() {
    configFailure failure;
    EXPECT_EQ(loadConfig(&failure), nullptr);
    return failure;
  }

  fs::path root;
  std::map<std::string, std::string> settings;
};

TEST_F(ConfigReading, TorvaneHostNeedsNoHostKey) {
  writeConfig();
  ini_config* config = loadConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->acadKind, HOST_TORVANE);
  EXPECT_EQ(config->acadVersion, 2013);
  EXPECT_EQ(config->acadRegPathUser, u"Software\\ITC\\Torvane\\User");
  EXPECT_EQ(config->acadSupportPath, u"");
  EXPECT_EQ(cfgAcadRoamableSupport(), u"\\Support");
  EXPECT_EQ(config->version2D, (3u << 16) + 25);
  EXPECT_EQ(config->versionKvz, (1u << 16) + 50);
  EXPECT_EQ(config->regHiveVarlek, KEY_WOW64_64KEY);
  EXPECT_EQ(config->regHiveAcad, 0u);
  EXPECT_EQ(std::u16string(cfgInstall()), u"ZVeT");
  EXPECT_EQ(std::u16string(getProfileNameToolbar()), u"VARLEK");
  EXPECT_EQ(config->commonDataPath, u"C:\\ProgramData\\QM House\\VARLEK2D");
  EXPECT_EQ(config->userDataPath, u"C:\\Users\\jan\\AppData\\Roaming\\QM House\\VARLEK2D");
  EXPECT_EQ(cfgProfileFolder(0), config->userDataPath);
  EXPECT_EQ(cfgProfileFolder(0x101), config->commonDataPath);
  EXPECT_EQ(cfgProfileFolder(0x100), config->userDataPath);  // low byte 0
}

TEST_F(ConfigReading, TorvaneHostWithout2013) {
  settings["AcadRegPath"] = "Software\\ITC\\TORVANE\\ICAD";
  settings["UseUserProfiles"] = "0";
  settings.erase("Version2D");
  writeConfig();
  ASSERT_NE(loadConfig(), nullptr);
  EXPECT_EQ(cfgAcadKind(), HOST_TORVANE);
  EXPECT_EQ(getAcadVersion(), 2012);
  EXPECT_EQ(cfgVersion2D(), 0u);
  EXPECT_EQ(cfgProfileFolder(0), std::u16string(cfgCommonDataPath()));
}

TEST_F(ConfigReading, AcadHostFromItsRegistryKeys) {
  useAcadHost(u"AutoCAD Architecture 2010");
  settings["RegHiveAutoCAD"] = "0";
  setText(HKEY_CURRENT_USER, acadKey, u"LocalRootFolder", u"C:\\Users\\jan\\Local\\AutoCAD\\");
  writeConfig();
  ini_config* config = loadConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->acadKind, HOST_ACAD_VERTICAL);
  EXPECT_EQ(config->acadVersion, 2010);
  EXPECT_EQ(config->regHiveAcad, KEY_WOW64_32KEY);
  EXPECT_EQ(config->acadRegPathUser, acadKey);
  EXPECT_EQ(config->acadSupportPath, u"C:\\Program Files\\AutoCAD 2010\\support");
  // No roamable root: the local root stands in.
  EXPECT_EQ(cfgAcadRoamableSupport(), u"C:\\Users\\jan\\Local\\AutoCAD\\Support");
}

TEST_F(ConfigReading, EarlyHostRoamsInItsProgramFolder) {
  const char16_t* ltKey = u"Software\\Autodesk\\AutoCAD LT\\R8\\ACLT-1:405";
  settings.erase("AcadRegPathUser");
  settings["AcadRegPath"] = utf8(ltKey);
  setText(HKEY_LOCAL_MACHINE, ltKey, u"Location", u"C:\\ACLT");
  setText(HKEY_LOCAL_MACHINE, ltKey, u"AcadLocation", u"C:\\ACLT2002");
  setText(HKEY_LOCAL_MACHINE, ltKey, u"ProductName", u"AutoCAD LT 2002");
  writeConfig();
  ASSERT_NE(loadConfig(), nullptr);
  EXPECT_EQ(cfgAcadKind(), HOST_ACAD_LT);
  EXPECT_EQ(cfgAcadVersion(), 2002);
  EXPECT_EQ(std::u16string(cfgAcadRoamableRoot()), u"C:\\ACLT2002");
}

TEST_F(ConfigReading, IncompleteConfigurationNamesTheFile) {
  struct Case {
    const char* dropped;
    const char16_t* missing;
  } cases[] = {
      {"UseUserProfiles", u"UseUserProfiles"},
      {"AcadRegPath", u"AcadRegPath"},
      {"AcadRegPathUser", u"AcadRegPathUser"},  // required for a TORVANE host
      {"VarlekDatPath", u"VarlekDatPath"},
      {"Install", u"Install"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dropped);
    auto kept = settings;
    settings.erase(c.dropped);
    writeConfig();
    configFailure failure = failedReading();
    EXPECT_EQ(failure.cause, CFileException::genericException);
    EXPECT_EQ(failure.file, configFile);
    EXPECT_EQ(failure.missing, c.missing);
    std::u16string report = configFailureReport(failure);
    EXPECT_NE(report.find(configFile), std::u16string::npos) << utf8(report);
    settings = kept;
  }
}

TEST_F(ConfigReading, FailedReadingIsTriedAgain) {
  settings["UseUserProfiles"] = "1x";  // trailing text: absent
  writeConfig();
  try {
    getAcadVersion();
    FAIL() << "no exception";
  } catch (CFileException* error) {
    EXPECT_EQ(error->m_cause, CFileException::genericException);
    EXPECT_EQ(error->m_strFileName, configFile);
    error->Delete();
  }
  settings["UseUserProfiles"] = "1";
  writeConfig();
  EXPECT_EQ(getAcadVersion(), 2013);
}

TEST_F(ConfigReading, MissingFileAndMissingFolders) {
  configFailure failure = failedReading();  // no config.ini at all
  EXPECT_EQ(failure.file, configFile);
  EXPECT_NE(configFailureReport(failure).find(configFile), std::u16string::npos);

  writeConfig();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, shellFolders, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegDeleteValueW(key, u"AppData");
  RegCloseKey(key);
  EXPECT_EQ(failedReading().missing, u"AppData");

  setConfigPluginFile(u"vlcore.irx");  // no folder
  failure = failedReading();
  EXPECT_EQ(failure.cause, CFileException::fileNotFound);
  EXPECT_EQ(failure.file, u"");
}

TEST_F(ConfigReading, AcadHostKeyMustNameFolderAndProduct) {
  useAcadHost(u"AutoCAD 2010");
  const char16_t* otherKey = u"Software\\Autodesk\\AutoCAD\\R18.0\\ACAD-8001:405";
  settings["AcadRegPath"] = utf8(otherKey);
  setText(HKEY_LOCAL_MACHINE, otherKey, u"Location", u"C:\\AutoCAD");
  writeConfig();
  configFailure failure = failedReading();
  EXPECT_EQ(failure.cause, CFileException::genericException);
  EXPECT_NE(failure.missing.find(u"ProductName"), std::u16string::npos);

  setText(HKEY_LOCAL_MACHINE, otherKey, u"ProductName", u"AutoCAD 2010");
  ASSERT_NE(loadConfig(), nullptr);
  EXPECT_EQ(cfgAcadKind(), HOST_ACAD);
  EXPECT_EQ(std::u16string(cfgAcadSupportPath()), u"C:\\AutoCAD\\support");
}

TEST_F(ConfigReading, ToolbarRowsOfTorvaneHost) {
  writeConfig(
      "[ICAD_TBPOS]\r\n"
      "TOP_ROW_1=Draw,Modify\r\n"
      "RIGHT_ROW_0=A\r\nRIGHT_ROW_1=B,C\r\nRIGHT_ROW_2=\r\nRIGHT_ROW_4=lost\r\n"
      "LEFT_ROW_1=L1\r\nLEFT_ROW_3=$EMPTY$\r\nLEFT_ROW_7=L7\r\n");
  ASSERT_NE(loadConfig(), nullptr);
  CStringArrayW rows;
  rows.Add(CStringW(u"old"));
  cfgTopRows(rows);
  EXPECT_EQ(rows.GetSize(), 0);
  cfgRightRows(rows);
  ASSERT_EQ(rows.GetSize(), 3);
  EXPECT_EQ(std::u16string(rows[1].GetString()), u"B,C");
  EXPECT_EQ(std::u16string(rows[2].GetString()), u"");
  cfgLeftRows(rows);
  ASSERT_EQ(rows.GetSize(), 2);
  EXPECT_EQ(std::u16string(rows[0].GetString()), u"L1");
  EXPECT_EQ(std::u16string(rows[1].GetString()), u"L7");
}

}  // namespace
