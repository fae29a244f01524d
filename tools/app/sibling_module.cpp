#include "app/sibling_module.h"

#include <string>

#include "platform/codepage.h"
#include "platform/mfc.h"
#include "platform/modules.h"

namespace {

std::u16string wideName(const char* name) {
  int length = MultiByteToWideChar(CP_1250, 0, name, -1, nullptr, 0);
  if (length <= 0)
    return {};
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_1250, 0, name, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length) - 1);
  return wide;
}

}  // namespace

std::u16string hostModuleFolder() {
  HMODULE host = GetModuleHandleW(u"VARLEKLT.EXE");
  if (!host)
    host = GetModuleHandleW(u"VARLEK2D.ARX");
  if (!host)
    return {};
  std::u16string path(4096, u'\0');
  DWORD length = GetModuleFileNameW(host, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size())
    return {};
  path.resize(length);
  std::size_t end = path.find_last_of(u"\\/");
  if (end == std::u16string::npos)
    return {};
  path.resize(end + 1);
  return path;
}

HMODULE loadSiblingModule(const char* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string path = wideName(name);
  if (path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (path.find_first_of(u"\\/") == std::u16string::npos) {
    std::u16string folder = hostModuleFolder();
    if (folder.empty()) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    path = folder + path;
  }
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxLoadLibrary(path.c_str());
}
