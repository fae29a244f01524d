// What the bubble tests stand on: the module's assembled resource file
// (its marker, no-mask and column names) as the current resource handle, a
// temporary folder, the module-wide drawing name at its start and an empty
// record of message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bubble/drawing_name.h"
#include "platform/afx/afx.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace bubbletest {

inline std::string cp1250(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

inline CStringArray strings(std::initializer_list<const char*> items) {
  CStringArray out;
  for (const char* item : items) out.Add(item);
  return out;
}

// The same from UTF-8 literals, each in code page 1250.
inline CStringArray strings1250(std::initializer_list<const char*> items) {
  CStringArray out;
  for (const char* item : items) out.Add(cp1250(item).c_str());
  return out;
}

inline std::vector<std::string> list(const CStringArray& items) {
  std::vector<std::string> out;
  for (const CString& item : items) out.push_back(item.str());
  return out;
}

class BubbleTest : public vl::testing::FrameworkTest {
 protected:
  BubbleTest() : FrameworkTest(std::filesystem::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    resetDrawingName();
    folder_ = vltest::newTempFolder();
  }
  void TearDown() override {
    resetDrawingName();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    FrameworkTest::TearDown();
  }

  // A path of the temporary folder (UTF-8 for the test, code page 1250 for
  // the product).
  std::string path(const char* name) const { return (folder_ / name).string(); }
  std::string productPath(const char* name) const { return vl::text::utf8ToCp1250(path(name)); }

  static std::vector<unsigned char> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void writeBytes(const std::string& file, const std::vector<unsigned char>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static void writeText(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  // Internal-failure reports shown since the test began.
  static int reports() {
    int count = 0;
    for (const auto& box : vl::platform::headlessUi().boxes())
      if (vl::text::toUtf8(box.caption).find("Assertion Failed") != std::string::npos) ++count;
    return count;
  }

  std::filesystem::path folder_;
};

}  // namespace bubbletest
