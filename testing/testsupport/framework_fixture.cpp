#include "testsupport/framework_fixture.h"

#include <vector>

namespace vl::testing {

void FrameworkTest::SetUp() {
  resources_ = LoadLibraryW(text::fromUtf8(resourceFile_.string()).c_str());
  ASSERT_NE(resources_, nullptr) << resourceFile_;
  previous_ = AfxGetResourceHandle();
  AfxSetResourceHandle(resources_);
  afx::scriptedDriver().clear();
  afx::clearDialogLog();
  platform::headlessUi().clear();
}

void FrameworkTest::TearDown() {
  AfxSetResourceHandle(previous_);
  afx::setDialogDriver(nullptr);
  afx::scriptedDriver().clear();
  platform::headlessUi().clear();
  if (resources_) FreeLibrary(resources_);
}

void FrameworkTest::answer(std::u16string_view line) {
  UINT id = 0;
  afx::DialogAnswer parsed;
  std::string error;
  ASSERT_TRUE(afx::parseDialogAnswer(line, id, parsed, error)) << error;
  afx::scriptedDriver().queue(id, std::move(parsed));
}

afx::DialogRecord FrameworkTest::lastDialog() {
  std::vector<afx::DialogRecord> log = afx::dialogLog();
  return log.empty() ? afx::DialogRecord{} : log.back();
}

}  // namespace vl::testing
