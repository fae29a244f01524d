#include "platform/mfc.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "module_fixture.h"
#include "platform/resources.h"

using namespace vl::test;

namespace {

using StateProc = AFX_MODULE_STATE* (*)();

class MfcTest : public ModuleTest {};

TEST_F(MfcTest, ManagedStateComesBackOnEveryWayOut) {
  AFX_MODULE_STATE* main = AfxGetModuleState();
  EXPECT_EQ(main, AfxGetStaticModuleState());
  EXPECT_EQ(main->m_hCurrentInstanceHandle, GetModuleHandleW(nullptr));
  EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));

  AFX_MODULE_STATE outer, inner;
  {
    AFX_MANAGE_STATE(&outer);
    EXPECT_EQ(AfxGetModuleState(), &outer);
    try {
      AFX_MANAGE_STATE(&inner);
      EXPECT_EQ(AfxGetModuleState(), &inner);
      throw std::runtime_error("leave by exception");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(AfxGetModuleState(), &outer);
    // The state is per thread: another thread starts in the main program's.
    AFX_MODULE_STATE* seen = nullptr;
    std::thread([&] { seen = AfxGetModuleState(); }).join();
    EXPECT_EQ(seen, main);
    {
      AFX_MANAGE_STATE(nullptr);
      EXPECT_EQ(AfxGetModuleState(), main);
    }
    EXPECT_EQ(AfxGetModuleState(), &outer);
  }
  EXPECT_EQ(AfxGetModuleState(), main);
}

TEST_F(MfcTest, HandlesAndApplicationOfTheCurrentState) {
  AFX_MODULE_STATE state;
  AFX_MANAGE_STATE(&state);
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetAppName(), nullptr);
  HINSTANCE resources = reinterpret_cast<HINSTANCE>(&state);
  AfxSetResourceHandle(resources);
  EXPECT_EQ(state.m_hCurrentResourceHandle, resources);
  EXPECT_EQ(AfxGetResourceHandle(), resources);

  state.m_hCurrentInstanceHandle = GetModuleHandleW(nullptr);
  {
    // Built outside a load: bound to the current state at once, named after
    // the program's file.
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(std::u16string(AfxGetAppName()), u"platform_tests");
    EXPECT_EQ(app.m_hInstance, GetModuleHandleW(nullptr));
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 0);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetAppName(), nullptr);
  {
    CWinApp named(u"Zkouška");
    EXPECT_EQ(std::u16string(AfxGetAppName()), u"Zkouška");
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(MfcTest, ModuleApplicationRunsUnderItsOwnState) {
  AFX_MODULE_STATE* main = AfxGetModuleState();
  HINSTANCE module = AfxLoadLibrary(runFile(u"FixtureApp.VMX").c_str());
  ASSERT_NE(module, nullptr);
  // InitInstance ran under the module's state, also after its own nested
  // load of the resource module; the caller's state is back.
  EXPECT_EQ(log(), "init-own-state;init-app;loaded-own-state;");
  EXPECT_EQ(AfxGetModuleState(), main);

  AFX_MODULE_STATE* state = exportOf<StateProc>(module, "fixtureState")();
  ASSERT_NE(state, nullptr);
  EXPECT_NE(state, main);
  EXPECT_EQ(state->m_hCurrentInstanceHandle, module);
  HMODULE strings = GetModuleHandleW(u"FixtureApp.VLR");
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(state->m_hCurrentResourceHandle, strings);
  CWinApp* app = exportOf<CWinApp* (*)()>(module, "fixtureApp")();
  EXPECT_EQ(state->m_pCurrentWinApp, app);
  EXPECT_EQ(app->m_hInstance, module);
  ASSERT_NE(state->m_lpszCurrentAppName, nullptr);
  EXPECT_EQ(std::u16string(state->m_lpszCurrentAppName), u"FixtureApp");
  EXPECT_EQ(exportOf<HMODULE (*)()>(module, "fixtureOwnHandle")(), module);

  // Exports enter the module's state and leave it, also by an exception.
  EXPECT_EQ(exportOf<StateProc>(module, "fixtureStateInside")(), state);
  EXPECT_EQ(AfxGetModuleState(), main);
  EXPECT_THROW(exportOf<void (*)()>(module, "fixtureThrowInside")(), std::runtime_error);
  EXPECT_EQ(AfxGetModuleState(), main);
  // Strings come from the resource module the application chose.
  char16_t buffer[64];
  auto loadString = exportOf<int (*)(UINT, char16_t*, int)>(module, "fixtureLoadString");
  EXPECT_EQ(loadString(65535, buffer, 64), 8);
  EXPECT_EQ(std::u16string(buffer), u"poslední");

  EXPECT_TRUE(AfxFreeLibrary(module));
  EXPECT_EQ(log(), "init-own-state;init-app;loaded-own-state;exit-own-state;destroyed;");
  EXPECT_EQ(GetModuleHandleW(u"FixtureApp.VLR"), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"FixtureApp.VMX"), nullptr);
  EXPECT_EQ(AfxGetModuleState(), main);
}

TEST_F(MfcTest, InitInstanceAnsweringFalseRefusesTheLoad) {
  for (const char* refusal : {"1", "throw"}) {
    SCOPED_TRACE(refusal);
    setenv("VL_FIXTURE_REFUSE", refusal, 1);
    setenv("VL_FIXTURE_LOG", "", 1);
    SetLastError(0);
    EXPECT_EQ(AfxLoadLibrary(runFile(u"FixtureApp.VMX").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
    // ExitInstance released what InitInstance had taken; then the module
    // was closed.
    EXPECT_EQ(log(), "init-own-state;init-app;loaded-own-state;exit-own-state;destroyed;");
    EXPECT_EQ(GetModuleHandleW(u"FixtureApp.VLR"), nullptr);
    EXPECT_EQ(GetModuleHandleW(u"FixtureApp.VMX"), nullptr);
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
  }

  // A later load starts afresh.
  unsetenv("VL_FIXTURE_REFUSE");
  setenv("VL_FIXTURE_LOG", "", 1);
  HINSTANCE module = AfxLoadLibrary(runFile(u"FixtureApp.VMX").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(log(), "init-own-state;init-app;loaded-own-state;");
  AfxFreeLibrary(module);
}

TEST_F(MfcTest, EachModuleHasItsOwnStateAndName) {
  HINSTANCE fixture = AfxLoadLibrary(runFile(u"FixtureApp.VMX").c_str());
  HINSTANCE named = AfxLoadLibrary(runFile(u"Named.ARX").c_str());
  ASSERT_NE(fixture, nullptr);
  ASSERT_NE(named, nullptr);
  AFX_MODULE_STATE* fixtureState = exportOf<StateProc>(fixture, "fixtureState")();
  AFX_MODULE_STATE* namedState = exportOf<StateProc>(named, "namedState")();
  EXPECT_NE(fixtureState, namedState);
  EXPECT_EQ(namedState->m_hCurrentInstanceHandle, named);
  // Without a resource module of its own the module is its resource handle.
  EXPECT_EQ(namedState->m_hCurrentResourceHandle, named);
  EXPECT_EQ(std::u16string(exportOf<LPCWSTR (*)()>(named, "namedAppName")()),
            u"Pojmenovaná aplikace");
  EXPECT_EQ(AfxGetAppName(), nullptr);
  AfxFreeLibrary(named);
  AfxFreeLibrary(fixture);
}

TEST_F(MfcTest, ApplicationWithoutFrameworkEntryIsRefused) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(runFile(u"Unlinked.ARX").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  EXPECT_EQ(GetModuleHandleW(u"Unlinked.ARX"), nullptr);
  EXPECT_EQ(AfxGetApp(), nullptr);
}

HMODULE g_leftLoaded = nullptr;

void freeLeftModule() {
  // By now the module's static objects, its application among them, are
  // gone: the free must not run ExitInstance on it.
  const char* log = std::getenv("VL_FIXTURE_LOG");
  if (!log || std::string(log).find("destroyed") == std::string::npos) std::_Exit(3);
  if (exportOf<StateProc>(g_leftLoaded, "fixtureState")()->m_pCurrentWinApp) std::_Exit(4);
  FreeLibrary(g_leftLoaded);
  log = std::getenv("VL_FIXTURE_LOG");
  if (std::string(log).find("exit") != std::string::npos) std::_Exit(5);
}

TEST_F(MfcTest, ProcessExitWithAModuleStillLoaded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::u16string path = runFile(u"FixtureApp.VMX");
  EXPECT_EXIT(
      {
        if (!AfxLoadLibrary(path.c_str())) std::_Exit(2);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The same, freed by an exit handler that runs after the module's statics
  // were destroyed (as a plug-in's module list is freed at process exit).
  EXPECT_EXIT(
      {
        std::atexit(freeLeftModule);
        g_leftLoaded = AfxLoadLibrary(path.c_str());
        if (!g_leftLoaded) std::_Exit(2);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
