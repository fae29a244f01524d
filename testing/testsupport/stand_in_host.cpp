#include "testsupport/stand_in_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/modules.h"
#include "platform/text.h"
#include "table/export_cast.h"

namespace vltest {

namespace fs = std::filesystem;

fs::path newTempFolder() {
  std::string pattern = (fs::path(::testing::TempDir()) / "vltools-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made)
    throw std::runtime_error("cannot make a temporary folder");
  return made;
}

std::u16string widePath(const fs::path& path) { return vl::text::fromUtf8(path.string()); }

HMODULE loadAs(const fs::path& module, const fs::path& folder, const char* name) {
  fs::copy_file(module, folder / name, fs::copy_options::overwrite_existing);
  return LoadLibraryW(widePath(folder / name).c_str());
}

standInHost::standInHost(const char* name) : folder_(newTempFolder()) {
  module_ = loadAs(EXPORT2D_FIXTURE, folder_, name);
  if (!module_)
    throw std::runtime_error("cannot load the table fixture");
  auto get = vl::exportAs<GetExport2DProc>(GetProcAddress(module_, "GetExport2D"));
  table_ = get();
  std::memset(static_cast<void*>(table_), 0, sizeof(Export2D));
}

standInHost::~standInHost() {
  std::memset(static_cast<void*>(table_), 0, sizeof(Export2D));
  FreeLibrary(module_);
}

}  // namespace vltest
