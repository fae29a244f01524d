#include "help/html_help.h"

#include <mutex>

#include "platform/modules.h"
#include "table/export_cast.h"

namespace {

// The library stays loaded for the life of the process once found; while it
// cannot be found, every call tries again.
VlHtmlHelpProc findHelpExport() {
  static std::mutex lock;
  static HMODULE library = nullptr;
  std::lock_guard guard(lock);
  if (!library)
    library = LoadLibraryW(u"vlhelp.dll");
  if (!library)
    return nullptr;
  return vl::exportAs<VlHtmlHelpProc>(GetProcAddress(library, "vlHtmlHelp"));
}

}  // namespace

int callHtmlHelp(HWND owner, const char16_t* file, UINT command, DWORD_PTR data) {
  VlHtmlHelpProc help = findHelpExport();
  return help ? help(owner, file, command, data) : 0;
}
