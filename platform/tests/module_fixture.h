// Shared by the loader, resource and framework tests: the run folder with
// the test modules, a fresh temporary folder per test, and the log the test
// modules write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vl::test {

inline std::filesystem::path runDir() {
  const char* dir = std::getenv("VL_RUN_DIR");
  return dir ? dir : VL_RUN_DIR;
}

// A run-folder file in the home system's form, with "\" separators.
inline std::u16string runFile(std::u16string_view name) {
  std::u16string path = text::fromUtf8(runDir().string());
  path += u'\\';
  path += name;
  return path;
}

template <typename Proc>
Proc exportOf(HMODULE module, const char* name) {
  // Through the generic function type, which converts to any other.
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_modules_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    unsetenv("VL_MODULE_PATH");
    unsetenv("VL_FIXTURE_REFUSE");
    setenv("VL_FIXTURE_LOG", "", 1);
  }
  void TearDown() override {
    unsetenv("VL_MODULE_PATH");
    unsetenv("VL_FIXTURE_REFUSE");
    unsetenv("VL_FIXTURE_LOG");
    unsetenv("VL_FIXTURE_COUNTERS");
    std::filesystem::remove_all(dir_);
  }

  static std::string log() {
    const char* value = std::getenv("VL_FIXTURE_LOG");
    return value ? value : "";
  }

  // Copies a run-folder file to `target` (folders created).
  static void copyRunFile(const std::string& name, const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(runDir() / name, target,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path dir_;
};

}  // namespace vl::test
