// The controls tests' resources (controls_dialogs.vlr beside this file) as
// the current resource handle, a fresh dialog driver, dialog log and message
// box record, and a temporary folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/text.h"
#include "testsupport/framework_fixture.h"

namespace vl::test {

class ControlsTest : public vl::testing::FrameworkTest {
 protected:
  ControlsTest()
      : FrameworkTest(std::string(VL_SOURCE_DIR) + "/tools/shared/controls/tests/controls_dialogs.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "vlcontrols-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A settings file path of the temporary folder, in code page 1250.
  std::string settingsFile(const char* name = "settings.ini") const {
    return text::utf8ToCp1250((folder_ / name).string());
  }

  std::filesystem::path folder_;
};

}  // namespace vl::test
