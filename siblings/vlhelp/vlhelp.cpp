// Stand-in of the product's help library: takes the help calls, records the
// last one and answers a fixed value.
#include <algorithm>
#include <string_view>

#include "vlhelp_calls.h"

namespace {
VlHelpCalls calls{};
}

VL_EXPORT int vlHtmlHelp(HWND owner, const char16_t* file, UINT command, DWORD_PTR data) {
  ++calls.count;
  calls.owner = owner;
  std::u16string_view path = file ? std::u16string_view(file) : std::u16string_view();
  std::size_t length = std::min<std::size_t>(path.size(), MAX_PATH - 1);
  std::copy_n(path.data(), length, calls.file);
  calls.file[length] = u'\0';
  calls.command = command;
  calls.data = data;
  return vlhelpAnswer;
}

VL_EXPORT const VlHelpCalls* vlhelpCalls() {
  return &calls;
}
