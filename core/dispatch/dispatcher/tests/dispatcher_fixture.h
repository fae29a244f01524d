// A drawing of the test's own, the dispatcher's hooks recording what it
// calls (in order, with the layer map's timing line among them), GATE.VMX
// from the run folder, a profile folder and a resource module per test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/dispatcher/vl_command.h"
#include "dispatch/runner/entry_points.h"
#include "dispatch/runner/error_box.h"
#include "gced/GcEdCommandStack.h"
#include "platform/modules.h"
#include "platform/system.h"
#include "resbuf/resbuf16.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/tests/wrapper_fixture.h"
#include "dispatch/wrappers/variable_wrappers.h"

inline std::u16string wide(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

class DispatcherTest : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("dispatcher_" + std::to_string(::getpid()) + "_" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "DAT");
    std::ofstream(folder / "VARLEK2D.RES") << "STRING 10000 \"Modul %s nelze zavést: %s\"\n"
                                          << "STRING 10001 \"Příkaz %s nemá funkci: %s\"\n";
    resources = LoadLibraryW(wide((folder / "VARLEK2D.RES").string()).c_str());
    ASSERT_NE(resources, nullptr);
    setResourceModule(resources);
    SetEnvironmentVariableW(u"LtExecDir", wide(VL_RUN_DIR).c_str());

    setDispatcherHooks(recordingHooks());
    vl::platform::setTraceSink([this](std::u16string_view text) {
      if (text.starts_with(u"ReloadLayerInfo time: ")) events.push_back("layermap");
    });
    setGateModulePosition(-1);
    setCurrentPartDatabase(nullptr);
    resetRegistration();
    setCommandDispatcher(VLCommand);
    clearGate();
  }
  void TearDown() override {
    clearGate();
    resetRegistration();
    vl::platform::setTraceSink(nullptr);
    setDispatcherHooks({});
    setGateModulePosition(-1);
    setResourceModule(nullptr);
    FreeLibrary(resources);
    SetEnvironmentVariableW(u"LtExecDir", nullptr);
    WrapperTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // Hooks that log each call; GATE.VMX is loaded from the run folder.
  dispatcherHooks recordingHooks() {
    dispatcherHooks h;
    h.setupDrawing = [this] {
      events.push_back("setup");
      return setupAnswer;
    };
    h.loadCompanionModule = [this](const char16_t* name) -> HMODULE {
      events.push_back("load " + std::string(name, name + std::char_traits<char16_t>::length(name)));
      if (!gateAvailable) return nullptr;
      return LoadLibraryW((wide(VL_RUN_DIR) + u"/" + name).c_str());
    };
    h.autoSaveCheck = [this] { events.push_back("autosave"); };
    h.runBuiltinCase = [this](unsigned number) {
      events.push_back("case " + std::to_string(number));
      if (inCase) inCase(number);
    };
    h.profileFolder = [this] { return wide(folder.string()); };
    h.partDatabase = [this](char profession) {
      events.push_back(std::string("db ") + profession);
      return databaseFor(profession);
    };
    return h;
  }
  // A distinct stand-in pointer per profession (never dereferenced); null
  // for the letters in `missingDatabases`.
  kvzDatabase::Database* databaseFor(char profession) {
    if (missingDatabases.find(profession) != std::string::npos) return nullptr;
    return reinterpret_cast<kvzDatabase::Database*>(&tokens[std::string("ZETV").find(profession)]);
  }

  static void resetRegistration() {
    trampolineTarget = nullptr;
    setRegisteredCommandTable(nullptr);
    setCommandDispatcher(nullptr);
    getCommandStack()->removeGroup(u"VARLEK2D");
  }
  static HMODULE gateModule() { return GetModuleHandleW(u"GATE.VMX"); }
  static void clearGate() {
    if (HMODULE gate = gateModule())
      reinterpret_cast<void (*)()>(GetProcAddress(gate, "vl_gate_clear"))();
  }
  static short readShort(const char* name) {
    resbuf_16 rb{};
    EXPECT_EQ(util_acedGetVar(name, &rb), RTNORM);
    return rb.resval.rint;
  }
  static void writeShort(const char* name, short value) {
    resbuf_16 rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    ASSERT_EQ(util_acedSetVar(name, &rb), RTNORM);
  }
  static std::string hostEnv(const char* name) {
    char answer[512] = {};
    util_acedGetEnv(name, answer, sizeof answer);
    return answer;
  }
  static std::size_t boxCount() { return vl::platform::headlessUi().boxes().size(); }
  static const vl::platform::MessageBoxRecord& lastBox() {
    return vl::platform::headlessUi().boxes().back();
  }
  static const vl::platform::MessageBoxRecord& box(std::size_t index) {
    return vl::platform::headlessUi().boxes().at(index);
  }

  std::filesystem::path folder;
  HMODULE resources = nullptr;
  std::vector<std::string> events;
  int setupAnswer = 1;
  bool gateAvailable = true;
  std::string missingDatabases;
  std::function<void(unsigned)> inCase;
  int tokens[4] = {};
};
