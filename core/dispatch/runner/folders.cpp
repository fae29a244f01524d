#include "dispatch/runner/folders.h"

#include <string>

#include "platform/modules.h"

void appendSlash(WCHAR* text) {
  std::size_t length = std::char_traits<WCHAR>::length(text);
  if (length > 0 && (text[length - 1] == u'\\' || text[length - 1] == u'/')) return;
  text[length] = u'\\';
  text[length + 1] = 0;
}

void cutAtLastSeparator(WCHAR* path) {
  WCHAR* cut = nullptr;
  for (WCHAR* p = path; *p; ++p)
    if (*p == u'\\' || *p == u'/') cut = p;
  if (cut) *cut = 0;
}

bool getModuleFolder(const WCHAR* relativeName, WCHAR* buffer, std::size_t size) {
  if (!buffer || size == 0) return false;
  HMODULE self = vl::platform::moduleFromAddress(reinterpret_cast<const void*>(&getModuleFolder));
  DWORD length = GetModuleFileNameW(self, buffer, static_cast<DWORD>(size));
  if (length == 0) return false;
  if (length == size && GetLastError() == ERROR_INSUFFICIENT_BUFFER) return false;
  cutAtLastSeparator(buffer);
  if (!relativeName) return true;
  if (*relativeName == u'\\' || *relativeName == u'/') ++relativeName;
  std::size_t folder = std::char_traits<WCHAR>::length(buffer);
  std::size_t name = std::char_traits<WCHAR>::length(relativeName);
  if (folder + 1 + name + 1 > size) return false;
  buffer[folder] = u'\\';
  std::char_traits<WCHAR>::copy(buffer + folder + 1, relativeName, name + 1);
  return true;
}
