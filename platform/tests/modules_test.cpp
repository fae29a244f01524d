#include "platform/modules.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "module_fixture.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using namespace vl::test;
using ValueProc = int (*)();

namespace {

class ModulesTest : public ModuleTest {};

TEST_F(ModulesTest, SameNamedExportsOfTwoModulesStayApart) {
  HMODULE a = LoadLibraryW(runFile(u"Same_A.vmx").c_str());
  HMODULE b = LoadLibraryW(runFile(u"SAME_B.VMX").c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(exportOf<ValueProc>(a, "fixtureValue")(), 1);
  EXPECT_EQ(exportOf<ValueProc>(b, "fixtureValue")(), 2);
  // Inside each module the name binds to the module's own function.
  EXPECT_EQ(exportOf<ValueProc>(a, "fixtureCallValue")(), 1);
  EXPECT_EQ(exportOf<ValueProc>(b, "fixtureCallValue")(), 2);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_TRUE(FreeLibrary(b));
}

TEST_F(ModulesTest, GetProcAddressSeesOnlyTheModulesOwnExports) {
  HMODULE a = LoadLibraryW(runFile(u"Same_A.vmx").c_str());
  ASSERT_NE(a, nullptr);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(a, "noSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  // The module links a library that exports these names; the library's
  // DllMain is not the module's either.
  EXPECT_EQ(exportOf<ValueProc>(a, "fixtureCallDependency")(), 7);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(a, "fixtureDependencyValue"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(a, "DllMain"), nullptr);
  EXPECT_EQ(log(), "");
  EXPECT_EQ(GetProcAddress(a, nullptr), nullptr);
  FreeLibrary(a);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(a, "fixtureValue"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(ModulesTest, LoadsAreCountedAndTheLastFreeUnloads) {
  HMODULE first = LoadLibraryW(runFile(u"same_a.VMX").c_str());
  ASSERT_NE(first, nullptr);
  // Another spelling of the same file, and its bare name once loaded.
  EXPECT_EQ(LoadLibraryA((vl::text::narrow(runFile(u"SAME_A.vmx"))).c_str()), first);
  EXPECT_EQ(LoadLibraryW(u"Same_a.Vmx"), first);
  EXPECT_EQ(GetModuleHandleW(u"SAME_A.VMX"), first);

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleW(u"same_a.vmx"), first);
  EXPECT_TRUE(FreeLibrary(first));
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(u"same_a.vmx"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(ModulesTest, GetModuleHandleNeverLoads) {
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(u"SAME_B.VMX"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  setenv("VL_MODULE_PATH", runDir().c_str(), 1);
  EXPECT_EQ(GetModuleHandleA("SAME_B.VMX"), nullptr);
  EXPECT_EQ(GetModuleHandleW(runFile(u"SAME_B.VMX").c_str()), nullptr);
  EXPECT_EQ(GetModuleHandleW(u""), nullptr);

  HMODULE b = LoadLibraryW(runFile(u"SAME_B.VMX").c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetModuleHandleW(runFile(u"same_b.vmx").c_str()), b);
  EXPECT_EQ(GetModuleHandleA("same_b.vmx"), b);
  // A lookup takes no reference.
  FreeLibrary(b);
  EXPECT_EQ(GetModuleHandleW(u"SAME_B.VMX"), nullptr);
}

TEST_F(ModulesTest, MainProgramIsTheNullModule) {
  HMODULE main = GetModuleHandleW(nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), main);
  char16_t path[4096];
  DWORD length = GetModuleFileNameW(nullptr, path, 4096);
  ASSERT_GT(length, 0u);
  std::u16string name(path, length);
  std::u16string fileName = name.substr(name.find_last_of(u'\\') + 1);
  EXPECT_EQ(fileName, u"platform_tests");
  EXPECT_EQ(GetModuleHandleW(u"PLATFORM_TESTS"), main);
  // Freeing it changes nothing.
  EXPECT_TRUE(FreeLibrary(main));
  EXPECT_EQ(GetModuleHandleW(nullptr), main);
  EXPECT_EQ(vl::platform::moduleFromAddress(reinterpret_cast<const void*>(&runFile)), main);
}

TEST_F(ModulesTest, BareNamesFollowTheSearchOrder) {
  // A copy of SAME_B under the name Same_A.vmx, in a folder searched first.
  copyRunFile("SAME_B.VMX", dir_ / "first" / "Same_A.vmx");
  std::string path = (dir_ / "first").string() + ":" + runDir().string();
  setenv("VL_MODULE_PATH", path.c_str(), 1);
  HMODULE found = LoadLibraryW(u"SAME_A.VMX");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(exportOf<ValueProc>(found, "fixtureValue")(), 2);
  FreeLibrary(found);

  setenv("VL_MODULE_PATH", runDir().c_str(), 1);
  found = LoadLibraryW(u"SAME_A.VMX");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(exportOf<ValueProc>(found, "fixtureValue")(), 1);
  FreeLibrary(found);

  // Last, the current folder.
  unsetenv("VL_MODULE_PATH");
  fs::path previous = fs::current_path();
  fs::current_path(dir_ / "first");
  found = LoadLibraryW(u"same_a.vmx");
  fs::current_path(previous);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(exportOf<ValueProc>(found, "fixtureValue")(), 2);
  FreeLibrary(found);

  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(u"NOWHERE.VMX"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST_F(ModulesTest, DriveLetterPathsLoadAndNameTheirModule) {
  vl::platform::setDriveRoot(u'Q', dir_ / "q");
  copyRunFile("Same_A.vmx", dir_ / "q" / "Moduly" / "Same_A.vmx");
  HMODULE fromRun = LoadLibraryW(runFile(u"Same_A.vmx").c_str());
  HMODULE fromDrive = LoadLibraryW(u"q:\\MODULY\\same_a.VMX");
  ASSERT_NE(fromRun, nullptr);
  ASSERT_NE(fromDrive, nullptr);
  // Two files of one name: two modules; the bare name finds the first.
  EXPECT_NE(fromRun, fromDrive);
  EXPECT_EQ(GetModuleHandleW(u"same_a.vmx"), fromRun);
  EXPECT_EQ(GetModuleHandleW(u"Q:/moduly/SAME_A.VMX"), fromDrive);

  char16_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(fromDrive, path, MAX_PATH);
  EXPECT_EQ(std::u16string(path, length), u"Q:\\Moduly\\Same_A.vmx");
  FreeLibrary(fromDrive);
  FreeLibrary(fromRun);
  vl::platform::setDriveRoot(u'Q', {});
}

TEST_F(ModulesTest, GetModuleFileNameCutsToTheBuffer) {
  vl::platform::setDriveRoot(u'Q', dir_ / "q");
  // "Q:\Měření\Měřítko.VMX": 21 characters.
  copyRunFile("Same_A.vmx", dir_ / "q" / "Měření" / "Měřítko.VMX");
  HMODULE module = LoadLibraryW(u"Q:\\měření\\MĚŘÍTKO.vmx");
  ASSERT_NE(module, nullptr);
  const std::u16string full = u"Q:\\Měření\\Měřítko.VMX";
  ASSERT_EQ(full.size(), 21u);

  struct Case {
    DWORD size;
    DWORD result;
    std::u16string text;
    bool shortBuffer;
  };
  const Case cases[] = {
      {64, 21, full, false},
      {22, 21, full, false},
      {21, 21, full.substr(0, 20), true},
      {4, 4, u"Q:\\", true},
      {1, 1, u"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char16_t wide[64];
    std::fill(std::begin(wide), std::end(wide), u'#');
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(module, wide, c.size), c.result);
    EXPECT_EQ(std::u16string(wide), c.text);
    EXPECT_EQ(GetLastError(), c.shortBuffer ? ERROR_INSUFFICIENT_BUFFER : 0u);

    char narrow[64];
    std::fill(std::begin(narrow), std::end(narrow), '#');
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameA(module, narrow, c.size), c.result);
    EXPECT_EQ(std::string(narrow), vl::text::narrow(c.text));
    EXPECT_EQ(GetLastError(), c.shortBuffer ? ERROR_INSUFFICIENT_BUFFER : 0u);
  }
  // Code page 1250: "ě" is 0xEC, "ř" 0xF8.
  char narrow[64];
  GetModuleFileNameA(module, narrow, 64);
  EXPECT_EQ(std::string(narrow), "Q:\\M\xEC\xF8" "en\xED\\M\xEC\xF8\xEDtko.VMX");

  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameW(module, nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  FreeLibrary(module);
  SetLastError(0);
  char16_t wide[64];
  EXPECT_EQ(GetModuleFileNameW(module, wide, 64), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  vl::platform::setDriveRoot(u'Q', {});
}

TEST_F(ModulesTest, DllMainRunsOnTheFirstLoadAndTheLastFree) {
  HMODULE first = LoadLibraryW(runFile(u"PlainEntry.dll").c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(log(), "attach;");
  using InstanceProc = HINSTANCE (*)();
  EXPECT_EQ(exportOf<InstanceProc>(first, "plainInstance")(), first);
  EXPECT_EQ(LoadLibraryW(runFile(u"PLAINENTRY.DLL").c_str()), first);
  FreeLibrary(first);
  EXPECT_EQ(log(), "attach;");
  FreeLibrary(first);
  EXPECT_EQ(log(), "attach;detach;");
  EXPECT_EQ(GetModuleHandleW(u"PlainEntry.dll"), nullptr);
}

TEST_F(ModulesTest, DllMainAnsweringFalseRefusesTheLoad) {
  setenv("VL_FIXTURE_REFUSE", "1", 1);
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(runFile(u"PlainEntry.dll").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  // Refused, it was detached and closed.
  EXPECT_EQ(log(), "attach;detach;");
  EXPECT_EQ(GetModuleHandleW(u"PlainEntry.dll"), nullptr);

  unsetenv("VL_FIXTURE_REFUSE");
  HMODULE module = LoadLibraryW(runFile(u"PlainEntry.dll").c_str());
  ASSERT_NE(module, nullptr);
  FreeLibrary(module);
  EXPECT_EQ(log(), "attach;detach;attach;detach;");
}

TEST_F(ModulesTest, FilesThatAreNoModule) {
  // Not ELF and not resource text.
  std::ofstream(dir_ / "Broken.VMX", std::ios::binary) << std::string("\x01\x02 garbage\n", 11);
  // ELF, cut short.
  {
    std::ifstream in(runDir() / "Same_A.vmx", std::ios::binary);
    std::string head(200, '\0');
    in.read(head.data(), head.size());
    std::ofstream(dir_ / "Cut.VMX", std::ios::binary) << head;
  }
  fs::create_directories(dir_ / "Folder.VMX");
  std::u16string folder = vl::text::fromUtf8(dir_.string()) + u"\\";

  struct Case {
    const char16_t* name;
    DWORD error;
  };
  const Case cases[] = {
      {u"Broken.VMX", ERROR_BAD_FORMAT},
      {u"Cut.VMX", ERROR_MOD_NOT_FOUND},
      {u"Folder.VMX", ERROR_MOD_NOT_FOUND},
      {u"Missing.VMX", ERROR_MOD_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vl::text::toUtf8(c.name));
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW((folder + c.name).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ModulesTest, LoadingAsDataFile) {
  // A resource module loads as usual.
  HMODULE strings = LoadLibraryExW(runFile(u"FixtureApp.VLR").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE);
  EXPECT_NE(strings, nullptr);
  FreeLibrary(strings);

  // An ELF module is not run for it...
  SetLastError(0);
  EXPECT_EQ(LoadLibraryExW(runFile(u"PlainEntry.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT);
  EXPECT_EQ(log(), "");
  // ...but is shared once loaded.
  HMODULE module = LoadLibraryW(runFile(u"PlainEntry.dll").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(LoadLibraryExW(runFile(u"PlainEntry.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE),
            module);
  FreeLibrary(module);
  EXPECT_EQ(log(), "attach;");
  FreeLibrary(module);
  EXPECT_EQ(log(), "attach;detach;");

  SetLastError(0);
  EXPECT_EQ(LoadLibraryExW(runFile(u"FixtureApp.VLR").c_str(), nullptr, 0x8), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ModulesTest, ModuleFromAddressTellsTheOwner) {
  HMODULE module = LoadLibraryW(runFile(u"SAME_B.VMX").c_str());
  ASSERT_NE(module, nullptr);
  FARPROC value = GetProcAddress(module, "fixtureValue");
  EXPECT_EQ(vl::platform::moduleFromAddress(reinterpret_cast<const void*>(value)), module);
  int local = 0;
  EXPECT_EQ(vl::platform::moduleFromAddress(&local), nullptr);
  // A library that is not a module of ours.
  EXPECT_EQ(vl::platform::moduleFromAddress(reinterpret_cast<const void*>(&std::fopen)), nullptr);
  FreeLibrary(module);
}

TEST_F(ModulesTest, ThreadsLoadAndFreeTogether) {
  std::atomic<int> counters[2] = {0, 0};
  char address[32];
  std::snprintf(address, sizeof address, "%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(counters)));
  setenv("VL_FIXTURE_COUNTERS", address, 1);
  unsetenv("VL_FIXTURE_LOG");
  const std::u16string plain = runFile(u"PlainEntry.dll");
  const std::u16string same = runFile(u"Same_A.vmx");
  std::atomic<int> failures = 0;

  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        HMODULE p = LoadLibraryW(plain.c_str());
        HMODULE s = LoadLibraryW(same.c_str());
        if (!p || !s || !GetProcAddress(s, "fixtureValue") || !GetModuleHandleW(u"plainentry.dll"))
          ++failures;
        char16_t path[MAX_PATH];
        if (GetModuleFileNameW(s, path, MAX_PATH) == 0) ++failures;
        if (!FreeLibrary(p) || !FreeLibrary(s)) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_GE(counters[0], 1);
  EXPECT_EQ(counters[0], counters[1]);
  EXPECT_EQ(GetModuleHandleW(u"PlainEntry.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"Same_A.vmx"), nullptr);
}

}  // namespace
