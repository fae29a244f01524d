// The function-table look-up and the help call of vlcore's build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/modules.h"
#include "table/export_cast.h"
#include "help/html_help.h"
#include "table/find_export2d.h"
#include "test_support.h"
#include "vlhelp/vlhelp_calls.h"

namespace {

namespace fs = std::filesystem;

// Loads a copy of a module under another file name.
HMODULE loadAs(const fs::path& module, const fs::path& folder, const char* name) {
  fs::copy_file(module, folder / name, fs::copy_options::overwrite_existing);
  return LoadLibraryW(vl::test::widePath(folder / name).c_str());
}

Export2D* tableOf(HMODULE module) {
  return vl::exportAs<GetExport2DProc>(GetProcAddress(module, "GetExport2D"))();
}

TEST(FindExport2DTest, PrefersTheStandAloneProgramAndLoadsNothing) {
  EXPECT_EQ(findExport2D(), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"VARLEK2D.ARX"), nullptr) << "looked up, not loaded";

  fs::path folder = vl::test::newTempFolder();
  HMODULE noExport = loadAs(fs::path(VL_RUN_DIR) / "vlhelp.dll", folder, "VARLEK2D.ARX");
  ASSERT_NE(noExport, nullptr);
  EXPECT_EQ(findExport2D(), nullptr) << "the module lacks GetExport2D";
  FreeLibrary(noExport);

  fs::path other = vl::test::newTempFolder();
  HMODULE arx = loadAs(EXPORT2D_FIXTURE, other, "varlek2d.arx");
  ASSERT_NE(arx, nullptr);
  EXPECT_EQ(findExport2D(), tableOf(arx));
  HMODULE standAlone = loadAs(EXPORT2D_FIXTURE, other, "VARLEKLT.EXE");
  ASSERT_NE(standAlone, nullptr);
  ASSERT_NE(tableOf(standAlone), tableOf(arx));
  EXPECT_EQ(findExport2D(), tableOf(standAlone));
  FreeLibrary(standAlone);
  EXPECT_EQ(findExport2D(), tableOf(arx));
  FreeLibrary(arx);
  EXPECT_EQ(findExport2D(), nullptr);
}

TEST(CallHtmlHelpTest, CallsTheHelpLibraryOnceItIsFound) {
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(callHtmlHelp(owner, u"vl.chm", 1, 2), 0) << "no vlhelp.dll on the search path";

  setenv("VL_MODULE_PATH", VL_RUN_DIR, 1);
  EXPECT_EQ(callHtmlHelp(owner, u"C:\\VARLEK\\vl.chm::/zdroje\\čára.htm", 0x000F, 42),
            vlhelpAnswer);
  HMODULE help = GetModuleHandleW(u"vlhelp.dll");
  ASSERT_NE(help, nullptr);
  auto calls = vl::exportAs<VlHelpCallsProc>(GetProcAddress(help, "vlhelpCalls"))();
  EXPECT_EQ(calls->count, 1);
  EXPECT_EQ(calls->owner, owner);
  EXPECT_EQ(std::u16string(calls->file), u"C:\\VARLEK\\vl.chm::/zdroje\\čára.htm");
  EXPECT_EQ(calls->command, 0x000Fu);
  EXPECT_EQ(calls->data, 42u);

  unsetenv("VL_MODULE_PATH");
  EXPECT_EQ(callHtmlHelp(nullptr, nullptr, 0, 0), vlhelpAnswer) << "kept loaded";
  EXPECT_EQ(calls->count, 2);
}

}  // namespace
