// What the tests of the ceiling model stand on: the module's resource texts,
// a stand-in function table whose answers each test sets, a temporary
// profile and library folder, and the message boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ceiling/library/library_files.h"
#include "platform/afx/afx.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "resbuf/resbuf16.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace ceilingtest {

namespace fs = std::filesystem;

// The stand-in table's answers.
struct tableAnswers {
  std::string profile;                   // GetProfilePath
  std::map<int, std::string> folders;    // GetLibraryPath
  std::map<int, int> lockAnswers;        // LockLibrary with flag 1 (default 1)
  std::vector<std::pair<int, int>> lockCalls;
  int drawingUnits = 1000;
  double drawingScale = 100;
  std::map<std::string, resbuf_16> variables;
  std::vector<std::string> commands;
  int commandAnswer = 5100;
  std::vector<std::pair<int, int>> selections;  // mode, action
  std::vector<int> selectAnswers;               // in turn; 5100 when exhausted
  std::map<std::string, std::string> blocks;    // block name -> handle
};

tableAnswers& answers();

inline dbValue textValue(const char* text) {
  dbValue value;
  value.setString(text);
  return value;
}

inline std::string cp1250(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

inline std::string resourceText(UINT id) {
  CStringA text;
  text.LoadString(id);
  return text.GetString();
}

class ModelTest : public vl::testing::FrameworkTest {
 protected:
  ModelTest() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override;
  void TearDown() override;

  // The folder as the table names it (code page 1250, with a separator).
  std::string folderText() const { return vl::text::utf8ToCp1250(folder_.string()) + "\\"; }
  fs::path libraryFile(int kind) const {
    return folder_ / ceilingLibrary(kind)->fileName;
  }
  // Every library kind in the temporary folder.
  void allLibrariesHere();
  const std::vector<vl::platform::MessageBoxRecord>& boxes() const {
    return vl::platform::headlessUi().boxes();
  }
  static std::string utf8(const std::u16string& text) { return vl::text::toUtf8(text); }

  fs::path folder_;
  vltest::standInHost host_;
};

}  // namespace ceilingtest
