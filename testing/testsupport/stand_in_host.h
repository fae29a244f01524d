// What the tests of vltools stand on: temporary folders, module copies and
// a stand-in of the module that serves the function table.
#pragma once

#include <filesystem>
#include <string>

#include "platform/win_types.h"
#include "table/export2d.h"

namespace vltest {

// A new empty folder under the test framework's temporary folder.
std::filesystem::path newTempFolder();
std::u16string widePath(const std::filesystem::path& path);

// Copies a module under another file name into the folder and loads it.
HMODULE loadAs(const std::filesystem::path& module, const std::filesystem::path& folder,
               const char* name);

// A copy of the table-serving fixture loaded under a companion's name
// (VARLEK2D.ARX unless told) from a folder of its own; its table starts
// zeroed and is the one findExport2D answers. Freed at the end.
class standInHost {
 public:
  explicit standInHost(const char* name = "VARLEK2D.ARX");
  ~standInHost();
  standInHost(const standInHost&) = delete;
  standInHost& operator=(const standInHost&) = delete;

  Export2D* table() const { return table_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  HMODULE module_ = nullptr;
  Export2D* table_ = nullptr;
};

}  // namespace vltest
