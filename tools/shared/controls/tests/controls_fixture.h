// The controls tests' resources (controls_dialogs.vlr beside this file) as
// the current resource handle, a fresh dialog driver, dialog log and message
// box record, and a temporary folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace vl::test {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string file = std::string(VL_SOURCE_DIR) + "/tools/shared/controls/tests/controls_dialogs.vlr";
    resources_ = LoadLibraryW(text::fromUtf8(file).c_str());
    ASSERT_NE(resources_, nullptr);
    previous_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources_);
    afx::scriptedDriver().clear();
    afx::clearDialogLog();
    platform::headlessUi().clear();
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "vlcontrols-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    AfxSetResourceHandle(previous_);
    afx::setDialogDriver(nullptr);
    afx::scriptedDriver().clear();
    platform::headlessUi().clear();
    if (resources_) FreeLibrary(resources_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static void answer(std::u16string_view line) {
    UINT id = 0;
    afx::DialogAnswer parsed;
    std::string error;
    ASSERT_TRUE(afx::parseDialogAnswer(line, id, parsed, error)) << error;
    afx::scriptedDriver().queue(id, std::move(parsed));
  }

  static afx::DialogRecord lastDialog() {
    std::vector<afx::DialogRecord> log = afx::dialogLog();
    return log.empty() ? afx::DialogRecord{} : log.back();
  }

  // A settings file path of the temporary folder, in code page 1250.
  std::string settingsFile(const char* name = "settings.ini") const {
    return text::utf8ToCp1250((folder_ / name).string());
  }

  HMODULE resources_ = nullptr;
  HINSTANCE previous_ = nullptr;
  std::filesystem::path folder_;
};

}  // namespace vl::test
