// Sibling modules by bare name come from the host module's folder only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/sibling_help.h"
#include "app/sibling_module.h"
#include "app/tool_dialog_help.h"
#include "shared/controls/show_help.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testsupport/stand_in_host.h"
#include "table/export_cast.h"
#include "vlhelp/vlhelp_calls.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAnyModule = fs::path(VL_RUN_DIR) / "vlhelp.dll";

std::string moduleFile(HMODULE module) {
  char16_t path[4096];
  DWORD length = GetModuleFileNameW(module, path, 4096);
  return vl::text::toUtf8(std::u16string(path, length));
}

std::string folderText(const fs::path& folder) {
  std::string text = vl::text::toUtf8(vltest::widePath(folder));
  return text;
}

// Runs with a current folder of its own that holds a copy of the sibling,
// the copy a planted module would be.
class SiblingModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    current_ = vltest::newTempFolder();
    fs::copy_file(kAnyModule, current_ / "SIBLING.DLL");
    fs::current_path(current_);
  }
  void TearDown() override { fs::current_path(previous_); }

  fs::path previous_;
  fs::path current_;
};

TEST_F(SiblingModuleTest, BareNameComesFromTheHostModulesFolder) {
  vltest::standInHost host;
  fs::copy_file(kAnyModule, host.folder() / "Sibling.dll");
  HMODULE sibling = loadSiblingModule("SIBLING.DLL");
  ASSERT_NE(sibling, nullptr);
  std::string file = moduleFile(sibling);
  EXPECT_NE(file.find(fs::path(host.folder()).filename().string()), std::string::npos) << file;
  EXPECT_EQ(file.find(current_.filename().string()), std::string::npos) << file;

  HMODULE again = loadSiblingModule("sibling.dll");
  EXPECT_EQ(again, sibling) << "a loaded module is the same module";
  FreeLibrary(again);
  FreeLibrary(sibling);
  EXPECT_EQ(GetModuleHandleW(u"SIBLING.DLL"), nullptr) << "each load took one reference";
}

TEST_F(SiblingModuleTest, NeverFromTheCurrentFolder) {
  {
    vltest::standInHost host;  // its folder lacks the sibling
    EXPECT_EQ(loadSiblingModule("SIBLING.DLL"), nullptr);
  }
  SetLastError(0);
  EXPECT_EQ(loadSiblingModule("SIBLING.DLL"), nullptr) << "no host module at all";
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(loadSiblingModule(""), nullptr);
  EXPECT_EQ(loadSiblingModule(nullptr), nullptr);
}

TEST_F(SiblingModuleTest, StandAloneHostProgramFirst) {
  vltest::standInHost arx("VARLEK2D.ARX");
  vltest::standInHost standAlone("VARLEKLT.EXE");
  fs::copy_file(kAnyModule, arx.folder() / "SIBLING.DLL");
  fs::copy_file(kAnyModule, standAlone.folder() / "SIBLING.DLL");
  HMODULE sibling = loadSiblingModule("SIBLING.DLL");
  ASSERT_NE(sibling, nullptr);
  EXPECT_NE(moduleFile(sibling).find(standAlone.folder().filename().string()), std::string::npos);
  FreeLibrary(sibling);
}

TEST_F(SiblingModuleTest, NameWithAFolderIsLoadedAsGiven) {
  fs::path other = vltest::newTempFolder();
  fs::copy_file(kAnyModule, other / "SIBLING.DLL");
  std::string path = vl::text::utf8ToCp1250(folderText(other / "SIBLING.DLL"));
  HMODULE sibling = loadSiblingModule(path.c_str());
  ASSERT_NE(sibling, nullptr) << "without any host module";
  EXPECT_NE(moduleFile(sibling).find(other.filename().string()), std::string::npos);
  FreeLibrary(sibling);
}

// The product's help library is a sibling too: one planted in the current
// folder is never called.
TEST_F(SiblingModuleTest, HelpLibraryComesFromTheHostModulesFolderOnly) {
  fs::copy_file(kAnyModule, current_ / "vlhelp.dll");
  EXPECT_EQ(siblingHtmlHelp(nullptr, "C:\\help.chm", 1, 134), 0) << "no host module";
  {
    vltest::standInHost host;
    EXPECT_EQ(siblingHtmlHelp(nullptr, "C:\\help.chm", 1, 134), 0) << "its folder lacks the library";
    fs::copy_file(kAnyModule, host.folder() / "vlhelp.dll");
    HWND owner = reinterpret_cast<HWND>(std::uintptr_t(0x1234));
    EXPECT_EQ(siblingHtmlHelp(owner, "C:\\n\xE1pov\xEC" "da.chm", 1, 134), vlhelpAnswer);
    HMODULE library = loadSiblingModule("vlhelp.dll");
    ASSERT_NE(library, nullptr);
    auto calls = vl::exportAs<VlHelpCallsProc>(GetProcAddress(library, "vlhelpCalls"));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls()->owner, owner);
    EXPECT_EQ(calls()->command, 1u);
    EXPECT_EQ(calls()->data, 134u);
    EXPECT_EQ(std::u16string(calls()->file), u"C:\\n\u00E1pov\u011Bda.chm");
    FreeLibrary(library);
  }
}

// The tool dialogs' help: the host's main window, the module's help file,
// command 1 and the topic, through the library of the host module's folder.
TEST_F(SiblingModuleTest, ToolDialogHelpOpensTheTopicWithTheMainWindow) {
  vltest::standInHost host;
  static HWND mainWindow = reinterpret_cast<HWND>(std::uintptr_t(0x4321));
  host.table()->GetMainWindow = [] { return mainWindow; };
  setHelpFile("C:\\VARLEK\\vltools.chm");
  fs::copy_file(kAnyModule, host.folder() / "vlhelp.dll");
  EXPECT_EQ(toolDialogHelp(157, host.table()), vlhelpAnswer);
  // The library the call found (an earlier test's may have stayed loaded).
  HMODULE library = GetModuleHandleW(u"vlhelp.dll");
  ASSERT_NE(library, nullptr);
  auto calls = vl::exportAs<VlHelpCallsProc>(GetProcAddress(library, "vlhelpCalls"));
  ASSERT_NE(calls, nullptr);
  int before = calls()->count;
  EXPECT_EQ(toolDialogHelp(16, nullptr), vlhelpAnswer) << "no table: no owner";
  EXPECT_EQ(calls()->count, before + 1);
  EXPECT_EQ(calls()->owner, nullptr);
  EXPECT_EQ(toolDialogHelp(124, host.table()), vlhelpAnswer);
  EXPECT_EQ(calls()->owner, mainWindow);
  EXPECT_EQ(calls()->command, 1u);
  EXPECT_EQ(calls()->data, 124u);
  EXPECT_EQ(std::u16string(calls()->file), u"C:\\VARLEK\\vltools.chm");
  setHelpFile(nullptr);
}

}  // namespace
