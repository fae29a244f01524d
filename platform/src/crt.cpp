// fopen_s and _wfopen_s over the home system's path form.
#include "platform/crt.h"

#include <cerrno>
#include <string>

#include "platform/paths.h"
#include "platform/text.h"

errno_t fopen_s(std::FILE** file, const char* name, const char* mode) {
  if (!file) return EINVAL;
  *file = nullptr;
  if (!name || !mode) return EINVAL;
  std::filesystem::path native = vl::platform::nativePathA(name);
  errno = 0;
  *file = std::fopen(native.c_str(), mode);
  return *file ? 0 : (errno ? errno : ENOENT);
}

errno_t _wfopen_s(std::FILE** file, const char16_t* name, const char16_t* mode) {
  if (!file) return EINVAL;
  *file = nullptr;
  if (!name || !mode) return EINVAL;
  std::filesystem::path native = vl::platform::nativePath(name);
  std::string narrowMode = vl::text::toUtf8(mode);
  errno = 0;
  *file = std::fopen(native.c_str(), narrowMode.c_str());
  return *file ? 0 : (errno ? errno : ENOENT);
}
