// The application framework of a test: a resource module as the current
// resource handle, and a fresh dialog driver, dialog log and message box
// record per test. Dialogs are answered as the host script answers them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/win_types.h"

namespace vl::testing {

class FrameworkTest : public ::testing::Test {
 protected:
  // The resource module the test's dialogs come from (a resource text).
  explicit FrameworkTest(std::filesystem::path resources) : resourceFile_(std::move(resources)) {}

  void SetUp() override;
  void TearDown() override;

  // Queues one answer in the host script's form.
  static void answer(std::u16string_view line);
  static afx::DialogRecord lastDialog();

  HMODULE resources_ = nullptr;
  HINSTANCE previous_ = nullptr;

 private:
  std::filesystem::path resourceFile_;
};

}  // namespace vl::testing
