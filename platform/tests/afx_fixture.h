// The framework tests' resources (platform/tests/fixtures/afx_dialogs.vlr)
// as the current resource handle, with a fresh dialog driver, dialog log and
// message box record per test.
#pragma once

#include <string>

#include "testsupport/framework_fixture.h"

namespace vl::test {

class AfxTest : public vl::testing::FrameworkTest {
 protected:
  AfxTest() : FrameworkTest(std::string(VL_SOURCE_DIR) + "/platform/tests/fixtures/afx_dialogs.vlr") {}
};

}  // namespace vl::test
