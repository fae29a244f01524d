// The life cycle in this process, with the test program as the plug-in: the
// host context captured once, start-up made once, shut-down releasing what
// start-up made; and where sibling modules are loaded from.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dispatch/app/companion_module.h"
#include "dispatch/app/lifecycle.h"
#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "dispatch/paths/path_store.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "dispatch/wrappers/host_context.h"

namespace fs = std::filesystem;

namespace {

constexpr const char16_t* shellFolders =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr LCID kEnglish = 0x0409;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vllife-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    setenv("VL_REGISTRY_FILE", (root / "registry.txt").c_str(), 1);
    vl::platform::setDriveRoot(u'C', root / "c");
    fs::create_directories(root / "c" / "VARLEK");
    setConfigPluginFile(u"C:\\VARLEK\\vlcore.irx");
    setText(HKEY_LOCAL_MACHINE, u"Common AppData", u"C:\\ProgramData");
    setText(HKEY_CURRENT_USER, u"AppData", u"C:\\Users\\jan");
    std::ofstream(root / "c" / "VARLEK" / "config.ini", std::ios::binary)
        << "[SETTINGS]\r\nAcadRegPath=Software\\ITC\\TORVANE 2013\\ICAD\r\n"
           "AcadRegPathUser=Software\\ITC\\TORVANE 2013\\User\r\nVarlekRegPath=SOFTWARE\\QM House\\VARLEK LT\r\n"
           "Install=ZVET\r\nUseUserProfiles=1\r\nVarlekDatPath=VARLEK2D\r\n";
    ASSERT_NE(loadConfig(), nullptr);
  }
  void TearDown() override {
    releaseEventLog();
    releaseConfig();
    setConfigPluginFile(u"");
    unsetenv("VL_REGISTRY_FILE");
    fs::remove_all(root);
  }
  void setText(HKEY base, const char16_t* name, const std::u16string& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(base, shellFolders, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   DWORD((value.size() + 1) * 2));
    RegCloseKey(key);
  }

  fs::path root;
};

TEST_F(Lifecycle, ASecondInitialiseKeepsTheFirstContextAndMakesNothingAgain) {
  AFX_MODULE_STATE* own = AfxGetStaticModuleState();
  ASSERT_TRUE(SetThreadLocale(LOCALE_CZECH));
  onModuleInit();
  ASSERT_EQ(capturedModuleState(), own);
  ASSERT_EQ(capturedLocale(), LCID(LOCALE_CZECH));
  cmdStack* table = commandTable();
  pathStore* store = thePathStore();
  HANDLE event = runningInstanceEvent();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(store, nullptr);
  ASSERT_NE(event, nullptr);

  // The host's thread runs with another locale and in another module state
  // when the message comes again.
  AFX_MODULE_STATE other;
  {
    AFX_MANAGE_STATE(&other);
    ASSERT_TRUE(SetThreadLocale(kEnglish));
    onModuleInit();
  }
  EXPECT_EQ(capturedModuleState(), own);
  EXPECT_EQ(capturedLocale(), LCID(LOCALE_CZECH));
  EXPECT_EQ(commandTable(), table);
  EXPECT_EQ(thePathStore(), store);
  EXPECT_EQ(runningInstanceEvent(), event);
  EXPECT_EQ(GetThreadLocale(), kEnglish);  // the caller's locale is left alone

  onModuleUnload();
  EXPECT_EQ(commandTable(), nullptr);
  EXPECT_EQ(thePathStore(), nullptr);
  EXPECT_EQ(runningInstanceEvent(), nullptr);
  EXPECT_EQ(CloseHandle(event), FALSE);  // closed by the exit routine

  // After an unload the host may initialise the plug-in again.
  onModuleInit();
  EXPECT_NE(commandTable(), nullptr);
  onModuleUnload();
  for (const auto& box : vl::platform::headlessUi().boxes())
    ADD_FAILURE() << "box: " << vl::text::toUtf8(box.caption) << ": " << vl::text::toUtf8(box.text);
}

TEST_F(Lifecycle, ExitWithoutStartUpSkipsWhatDoesNotExist) {
  exitApp();
  EXPECT_EQ(commandTable(), nullptr);
  EXPECT_EQ(runningInstanceEvent(), nullptr);
}

TEST(RunningInstanceEvent, NamedByThePackedVersions) {
  EXPECT_EQ(runningInstanceEventName((12u << 16) + 50, (1u << 16) + 5),
            u"DORORUZA_QMHOUSE_VARLEK_2D_786482_KVZ_65541");
}

// Sibling modules: resource modules with one string that tells them apart.
class CompanionModules : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlsib-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    for (const char* folder : {"plugin", "program", "other"}) {
      fs::create_directories(root / folder);
      std::ofstream(root / folder / "SIBLING.RES") << "STRING 1 \"" << folder << "\"\n";
    }
  }
  void TearDown() override {
    for (HMODULE m : loaded) FreeLibrary(m);
    fs::remove_all(root);
  }
  HMODULE load(const fs::path& file) {
    std::u16string path = vl::text::fromUtf8(file.string());
    HMODULE m = LoadLibraryW(path.c_str());
    if (m) loaded.push_back(m);
    return m;
  }
  // Which folder's SIBLING.RES `name` loads ("" when none).
  std::string origin(const std::u16string& name) {
    HMODULE m = loadCompanionModule(name.c_str());
    if (!m) return "";
    WCHAR text[32] = {0};
    LoadStringW(m, 1, text, 32);
    FreeLibrary(m);
    return vl::text::toUtf8(text);
  }

  fs::path root;
  std::vector<HMODULE> loaded;
};

TEST_F(CompanionModules, BareNamesComeFromTheHostProgramElseTheCompanionFolder) {
  EXPECT_EQ(loadCompanionModule(nullptr), nullptr);
  EXPECT_EQ(origin(u"SIBLING.RES"), "");  // no companion loaded: the system's search

  std::ofstream(root / "plugin" / "VARLEK2D.ARX") << "STRING 2 \"companion\"\n";
  ASSERT_NE(load(root / "plugin" / "VARLEK2D.ARX"), nullptr);
  EXPECT_EQ(origin(u"SIBLING.RES"), "plugin");

  std::ofstream(root / "program" / "VARLEKLT.EXE") << "STRING 2 \"host program\"\n";
  ASSERT_NE(load(root / "program" / "VARLEKLT.EXE"), nullptr);
  EXPECT_EQ(origin(u"SIBLING.RES"), "program");

  // A name with a folder is loaded as it stands.
  EXPECT_EQ(origin(vl::text::fromUtf8((root / "other" / "SIBLING.RES").string())), "other");
  EXPECT_EQ(origin(vl::text::fromUtf8(root.string()) + u"\\other\\SIBLING.RES"), "other");
}

}  // namespace
