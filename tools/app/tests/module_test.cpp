// vltools.vmx loads as vlcore loads it, with its resource module, and its
// command exports run under its own module state with a stand-in table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/mfc.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using CommandProc = int (*)(int argc, char** argv);

const fs::path kModule = fs::path(VL_RUN_DIR) / "vltools.vmx";

std::string g_prompt;
int g_pointCalls = 0;

TEST(VltoolsModuleTest, LoadsWithItsResourceModuleAndFreesIt) {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  HINSTANCE resources = AfxGetResourceHandle();
  HMODULE module = LoadLibraryW(vltest::widePath(kModule).c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_NE(GetModuleHandleW(u"vltools.vlr"), nullptr) << "start-up loaded the resources";
  EXPECT_NE(GetProcAddress(module, "ceilingSuppLines"), nullptr);
  EXPECT_EQ(AfxGetModuleState(), state) << "the caller's state is left as it was";
  EXPECT_EQ(AfxGetResourceHandle(), resources);
  FreeLibrary(module);
  EXPECT_EQ(GetModuleHandleW(u"vltools.vmx"), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"vltools.vlr"), nullptr) << "freed with the module";
}

TEST(VltoolsModuleTest, RefusesToLoadWithoutItsResourceModule) {
  fs::path folder = vltest::newTempFolder();
  fs::copy_file(kModule, folder / "vltools.vmx");
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(vltest::widePath(folder / "vltools.vmx").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  EXPECT_EQ(GetModuleHandleW(u"vltools.vmx"), nullptr);
}

TEST(VltoolsModuleTest, CommandRunsUnderTheModulesStateWithTheTable) {
  HMODULE module = LoadLibraryW(vltest::widePath(kModule).c_str());
  ASSERT_NE(module, nullptr);
  auto command = vl::exportAs<CommandProc>(GetProcAddress(module, "ceilingSuppLines"));
  ASSERT_NE(command, nullptr);

  EXPECT_EQ(command(0, nullptr), -1) << "no table: no first point";
  {
    vltest::standInHost host;
    EXPECT_EQ(command(0, nullptr), -1) << "a table without the input slots";

    host.table()->GetPoint = [](const double*, const char* prompt, double*) {
      ++g_pointCalls;
      g_prompt = prompt ? prompt : "(null)";
      return -5002;  // cancelled
    };
    host.table()->UcsToWcs = [](double*, int) { return 5100; };
    char argument[] = "x";
    char* arguments[] = {argument};
    EXPECT_EQ(command(1, arguments), -1);
    EXPECT_EQ(g_pointCalls, 1);
    EXPECT_EQ(g_prompt, vl::text::utf8ToCp1250("Počáteční bod: "))
        << "the prompt comes from the module's own resources";
  }
  FreeLibrary(module);
}

}  // namespace
