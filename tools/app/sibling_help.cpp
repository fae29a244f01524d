#include "app/sibling_help.h"

#include <mutex>
#include <string>

#include "app/sibling_module.h"
#include "help/html_help.h"
#include "platform/modules.h"
#include "table/export_cast.h"
#include "text/text_conversion.h"

namespace {

// While the library cannot be found, every call looks again.
VlHtmlHelpProc helpEntry() {
  static std::mutex lock;
  static HMODULE library = nullptr;
  std::lock_guard guard(lock);
  if (!library) library = loadSiblingModule("vlhelp.dll");
  return library ? vl::exportAs<VlHtmlHelpProc>(GetProcAddress(library, "vlHtmlHelp")) : nullptr;
}

}  // namespace

int siblingHtmlHelp(HWND owner, const char* helpFile, UINT command, DWORD_PTR data) {
  VlHtmlHelpProc help = helpEntry();
  if (!help) return 0;
  std::u16string file = wideText(helpFile ? helpFile : "");
  return help(owner, file.c_str(), command, data);
}
