// Resource module text and dialog answers of host scripts: both come from
// files the user can edit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/afx/dialog_driver.h"
#include "platform/text.h"
#include "resource_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  vl::platform::ResourceTable table;
  std::string error;
  // Files named by "file" lines are looked for in a folder that is not there.
  vl::platform::parseResourceText(text, "/nonexistent-vl-fuzz", table, error);

  std::u16string wide = vl::text::fromUtf8(text);
  std::size_t start = 0;
  while (start <= wide.size()) {
    std::size_t end = wide.find(u'\n', start);
    if (end == std::u16string::npos) end = wide.size();
    UINT id = 0;
    vl::afx::DialogAnswer answer;
    std::string why;
    vl::afx::parseDialogAnswer(std::u16string_view(wide).substr(start, end - start), id, answer, why);
    start = end + 1;
  }
  return 0;
}
