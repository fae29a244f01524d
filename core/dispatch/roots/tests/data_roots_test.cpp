// Publishing the data roots: the registry value keeps "\", the environment
// values get "/", in a temporary drive C: and a temporary registry.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "dispatch/config/config_access.h"
#include "dispatch/roots/data_roots.h"
#include "dispatch/roots/env_values.h"
#include "gcdb/gcads.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char16_t* shellFolders =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string processValue(const char* name) {
  char buffer[4096];
  getEnvValue(name, buffer, sizeof buffer);
  return buffer;
}

std::string hostValue(const char* name) {
  std::u16string wide = vl::text::widen(name);
  GcChar value[4096] = {0};
  if (gcedGetEnv(wide.c_str(), value, 4096) != RTNORM) return "<none>";
  return vl::text::narrow(value);
}

std::string registryValue(HKEY root, const char* key, const char* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return "<no key>";
  char value[1024] = {0};
  DWORD size = sizeof value, type = 0;
  LSTATUS rc = RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(handle);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return "<no value>";
  return value;
}

// The library folders the function table would answer.
bool testLibraryFolders(int kind, char* buffer, int size) {
  const char* folder = kind == 9 ? "C:\\Knihovny\\Architektura" : kind == 10 ? "D:\\Sdílené\\Stavby" : "";
  std::strncpy(buffer, vl::text::utf8ToCp1250(folder).c_str(), size - 1);
  return true;
}

class DataRoots : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlroots-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    setenv("VL_REGISTRY_FILE", (root / "registry.txt").c_str(), 1);
    vl::platform::setDriveRoot(u'C', root / "c");
    fs::create_directories(root / "c" / "Program Files" / "VARLEK");
    setConfigPluginFile(u"C:\\Program Files\\VARLEK\\vlcore.irx");
    setText(HKEY_LOCAL_MACHINE, u"Common AppData", u"C:\\ProgramData\\");
    setText(HKEY_CURRENT_USER, u"AppData", u"C:\\Users\\jan\\AppData\\Roaming");
    settings = {
        {"AcadRegPath", "Software\\ITC\\torvane 2013\\ICAD"},
        {"AcadRegPathUser", "Software\\ITC\\Torvane\\User"},
        {"VarlekRegPath", "SOFTWARE\\QM House\\VARLEK LT"},
        {"Install", "ZVeT"},
        {"UseUserProfiles", "1"},
        {"VarlekDatPath", "QM House\\VARLEK2D\\"},
    };
    setLibraryFolderSource(testLibraryFolders);
  }
  void TearDown() override {
    setLibraryFolderSource(nullptr);
    releaseConfig();
    setConfigPluginFile(u"");
    unsetenv("VL_REGISTRY_FILE");
    fs::remove_all(root);
  }

  void setText(HKEY base, const char16_t* name, const std::u16string& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(base, shellFolders, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             DWORD((value.size() + 1) * 2)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  void writeConfig() {
    std::ofstream out(root / "c" / "Program Files" / "VARLEK" / "config.ini", std::ios::binary);
    out << "[SETTINGS]\r\n";
    for (const auto& [key, value] : settings) out << key << "=" << value << "\r\n";
  }

  // DAT\VARLEKLT.DAT of the user's profile folder.
  void writeUserSettings(const std::string& text) {
    fs::path dat = root / "c" / "Users" / "jan" / "AppData" / "Roaming" / "QM House" / "VARLEK2D" / "DAT";
    fs::create_directories(dat);
    std::ofstream(dat / "VARLEKLT.DAT", std::ios::binary) << vl::text::utf8ToCp1250(text);
  }

  fs::path root;
  std::map<std::string, std::string> settings;
};

// The folder of this test program, as the home system names it.
std::string ownFolder() {
  char path[1024] = {0};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

TEST_F(DataRoots, RegistryKeepsBackslashesWhileTheEnvironmentGetsSlashes) {
  writeConfig();
  setupDataRoots();

  std::string folder = ownFolder();
  ASSERT_NE(folder.find('\\'), std::string::npos);
  std::string forward = folder;
  for (char& c : forward)
    if (c == '\\') c = '/';
  EXPECT_EQ(registryValue(HKEY_CURRENT_USER, "SOFTWARE\\QM House\\VARLEK LT", "VL2DDir"), folder);
  EXPECT_EQ(processValue("VLROOT"), forward);
  EXPECT_EQ(hostValue("VLROOT"), forward);

  const std::string user = "C:/Users/jan/AppData/Roaming/QM House/VARLEK2D";
  const std::string common = "C:/ProgramData/QM House/VARLEK2D";
  EXPECT_EQ(processValue("VLROOT_USER"), user);
  EXPECT_EQ(hostValue("VLROOT_USER"), user);
  EXPECT_EQ(processValue("VLROOT_ALL"), common);
  EXPECT_EQ(hostValue("VLROOT_ALL"), common);

  // The library folders: kind 9, then kind 10 twice (short and long form).
  EXPECT_EQ(processValue("A_LIBRARY"), "C:/Knihovny/Architektura");
  EXPECT_EQ(hostValue("A_LIBRARY"), "C:/Knihovny/Architektura");
  EXPECT_EQ(processValue("S_LIBRARY"), vl::text::utf8ToCp1250("D:/Sdílené/Stavby"));
  EXPECT_EQ(processValue("DIO_LIBRARY"), vl::text::utf8ToCp1250("D:/Sdílené/Stavby"));
  EXPECT_EQ(hostValue("DIO_LIBRARY"), vl::text::utf8ToCp1250("D:/Sdílené/Stavby"));
  // Not published without the settings file, and never to the host.
  EXPECT_EQ(processValue("OTVORY_LIBRARY"), "");
  EXPECT_EQ(hostValue("OTVORY_LIBRARY"), "<none>");
}

TEST_F(DataRoots, WithoutUserProfilesBothProfileFoldersAreTheCommonRoot) {
  settings["UseUserProfiles"] = "0";
  writeConfig();
  setupDataRoots();
  EXPECT_EQ(processValue("VLROOT_USER"), "C:/ProgramData/QM House/VARLEK2D");
  EXPECT_EQ(processValue("VLROOT_ALL"), "C:/ProgramData/QM House/VARLEK2D");
}

TEST_F(DataRoots, OpeningsLibraryOnlyWhenTheNetworkSwitchIsOne) {
  writeConfig();
  const struct {
    const char* settings;
    const char* published;
  } cases[] = {
      {"[STARTUP]\r\nNETLIB_OTVORY=1\r\nOTVORY_LIBRARY=\\\\server\\Otvory\r\n", "\\\\server\\Otvory"},
      {"[STARTUP]\r\nNETLIB_OTVORY=2\r\nOTVORY_LIBRARY=\\\\server\\Otvory\r\n", ""},
      {"[STARTUP]\r\nOTVORY_LIBRARY=\\\\server\\Otvory\r\n", ""},
      {"[STARTUP]\r\nNETLIB_OTVORY=1\r\n", ""},
  };
  for (const auto& c : cases) {
    writeUserSettings(c.settings);
    setupDataRoots();
    EXPECT_EQ(processValue("OTVORY_LIBRARY"), c.published) << c.settings;
  }
}

TEST(PublishedFolder, OneTrailingSeparatorGoesAndEveryBackslashTurns) {
  const struct {
    const char* folder;
    const char* published;
  } cases[] = {
      {"C:\\ProgramData\\QM House\\VARLEK2D\\", "C:/ProgramData/QM House/VARLEK2D"},
      {"C:\\Data\\\\", "C:/Data/"},
      {"C:/Data/", "C:/Data"},
      {"C:\\", "C:"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(publishedFolder(c.folder), c.published) << c.folder;
}

TEST(EnvValues, ReadsAreCutToTheBufferAndUnsetNamesAreEmpty) {
  putEnvValue("VL_ROOTS_TEST_VALUE", "0123456789abcdefghij");
  char buffer[12];
  std::memset(buffer, '#', sizeof buffer);
  getEnvValue("VL_ROOTS_TEST_VALUE", buffer, 8);
  EXPECT_STREQ(buffer, "0123456");
  EXPECT_EQ(buffer[8], '#');  // nothing written past the buffer

  char whole[64];
  getEnvValue("VL_ROOTS_TEST_VALUE", whole, sizeof whole);
  EXPECT_STREQ(whole, "0123456789abcdefghij");

  // An empty value removes the variable, as the runtime's update does.
  putEnvValue("VL_ROOTS_TEST_VALUE", "");
  EXPECT_EQ(GetEnvironmentVariableA("VL_ROOTS_TEST_VALUE", whole, sizeof whole), 0u);
  std::strcpy(whole, "stale");
  getEnvValue("VL_ROOTS_TEST_VALUE", whole, sizeof whole);
  EXPECT_STREQ(whole, "");
}

}  // namespace
