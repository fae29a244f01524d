// The temporary folder and unique temporary file names.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"
#include "posix_error.h"

namespace {

constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
constexpr DWORD ERROR_DIRECTORY = 267;

bool endsWithSeparator(std::u16string_view path) {
  return !path.empty() && (path.back() == u'\\' || path.back() == u'/');
}

// TMP, TEMP, USERPROFILE as at home, else the machine's temporary folder.
std::u16string tempFolder() {
  for (std::u16string_view name : {u"TMP", u"TEMP", u"USERPROFILE"}) {
    std::optional<std::u16string> value = vl::platform::environmentValue(name);
    if (value && !value->empty()) return *value;
  }
  const char* tmpdir = std::getenv("TMPDIR");
  return vl::platform::homePath(tmpdir && *tmpdir ? tmpdir : "/tmp");
}

// Copies the text with its terminator when it fits: the length without the
// terminator, else the size needed with it.
DWORD answer(const std::u16string& text, DWORD size, LPWSTR buffer) {
  if (!buffer || size < text.size() + 1) return DWORD(text.size() + 1);
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return DWORD(text.size());
}

std::mutex g_uniqueMutex;
unsigned g_nextUnique = 0;

std::u16string tempName(std::u16string folder, std::u16string_view prefix, unsigned unique) {
  if (!endsWithSeparator(folder)) folder += u'\\';
  folder += prefix.substr(0, 3);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%X", unique & 0xFFFFu);
  for (const char* d = digits; *d; ++d) folder += char16_t(*d);
  return folder + u".TMP";
}

}  // namespace

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  std::u16string folder = tempFolder();
  if (!endsWithSeparator(folder)) folder += u'\\';
  return answer(folder, size, buffer);
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  std::u16string folder = tempFolder();
  if (!endsWithSeparator(folder)) folder += u'\\';
  std::string narrow = vl::text::narrow(folder);
  if (!buffer || size < narrow.size() + 1) return DWORD(narrow.size() + 1);
  std::copy(narrow.begin(), narrow.end(), buffer);
  buffer[narrow.size()] = 0;
  return DWORD(narrow.size());
}

UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name) {
  if (!folder || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string_view start = prefix ? std::u16string_view(prefix) : std::u16string_view();
  if (std::u16string_view(folder).size() > MAX_PATH - 14) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  auto give = [&](const std::u16string& path) {
    std::copy(path.begin(), path.end(), name);
    name[path.size()] = 0;
  };
  if (unique != 0) {
    give(tempName(folder, start, unique));
    SetLastError(ERROR_SUCCESS);
    return unique;
  }
  std::lock_guard lock(g_uniqueMutex);
  if (g_nextUnique == 0) g_nextUnique = (GetTickCount() ^ (unsigned(getpid()) << 4)) & 0xFFFFu;
  for (unsigned attempt = 0; attempt < 0xFFFFu; ++attempt) {
    unsigned candidate = g_nextUnique;
    g_nextUnique = (g_nextUnique + 1) & 0xFFFFu;
    if (g_nextUnique == 0) g_nextUnique = 1;
    if (candidate == 0) continue;
    std::u16string path = tempName(folder, start, candidate);
    std::filesystem::path native = vl::platform::nativePath(path);
    int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      close(fd);
      give(path);
      SetLastError(ERROR_SUCCESS);
      return candidate;
    }
    if (errno == EEXIST) continue;
    if (errno == ENOENT || errno == ENOTDIR) SetLastError(ERROR_DIRECTORY);
    else vl::platform::failWithErrno(errno, native);
    return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name) {
  if (!folder || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string wideFolder = vl::text::widen(folder);
  std::u16string widePrefix = vl::text::widen(prefix ? prefix : "");
  WCHAR wideName[MAX_PATH] = {};
  UINT result = GetTempFileNameW(wideFolder.c_str(), widePrefix.c_str(), unique, wideName);
  if (result == 0) return 0;
  std::string narrow = vl::text::narrow(wideName);
  std::copy(narrow.begin(), narrow.end(), name);
  name[narrow.size()] = 0;
  return result;
}
