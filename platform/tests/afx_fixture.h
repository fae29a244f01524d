// The framework tests' resources (platform/tests/fixtures/afx_dialogs.vlr)
// as the current resource handle, with a fresh dialog driver, dialog log and
// message box record per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace vl::test {

class AfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string file = std::string(VL_SOURCE_DIR) + "/platform/tests/fixtures/afx_dialogs.vlr";
    resources_ = LoadLibraryW(text::fromUtf8(file).c_str());
    ASSERT_NE(resources_, nullptr);
    previous_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources_);
    afx::scriptedDriver().clear();
    afx::clearDialogLog();
    platform::headlessUi().clear();
  }
  void TearDown() override {
    AfxSetResourceHandle(previous_);
    afx::setDialogDriver(nullptr);
    afx::scriptedDriver().clear();
    platform::headlessUi().clear();
    if (resources_) FreeLibrary(resources_);
  }

  // Queues one answer in the host script's form.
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

  HMODULE resources_ = nullptr;
  HINSTANCE previous_ = nullptr;
};

}  // namespace vl::test
