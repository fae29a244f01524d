// Environment variables and the expansion of %NAME% references.
#include "environment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "case_fold.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

extern char** environ;

namespace vl::platform {

namespace {

std::mutex g_environmentMutex;

// The spelling under which `name` is stored in the environment, if any.
std::optional<std::string> storedName(const std::string& utf8Name) {
  if (std::getenv(utf8Name.c_str())) return utf8Name;
  std::u16string wanted = text::fromUtf8(utf8Name);
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* eq = std::strchr(*entry, '=');
    if (!eq || eq == *entry) continue;
    std::string candidate(*entry, std::size_t(eq - *entry));
    if (equalNoCase(text::fromUtf8(candidate), wanted)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> environmentValue(std::u16string_view name) {
  if (name.empty()) return std::nullopt;
  std::lock_guard lock(g_environmentMutex);
  std::optional<std::string> stored = storedName(text::toUtf8(name));
  if (!stored) return std::nullopt;
  return text::fromUtf8(std::getenv(stored->c_str()));
}

bool setEnvironmentValue(std::u16string_view name, const std::u16string* value) {
  if (name.empty() || name.find(u'=') != std::u16string_view::npos) return false;
  std::string utf8Name = text::toUtf8(name);
  std::lock_guard lock(g_environmentMutex);
  // One variable per name regardless of case: drop every other spelling.
  std::u16string wanted = text::fromUtf8(utf8Name);
  std::vector<std::string> spellings;
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* eq = std::strchr(*entry, '=');
    if (!eq || eq == *entry) continue;
    std::string candidate(*entry, std::size_t(eq - *entry));
    if (equalNoCase(text::fromUtf8(candidate), wanted)) spellings.push_back(candidate);
  }
  for (const std::string& spelling : spellings)
    if (spelling != utf8Name || !value) unsetenv(spelling.c_str());
  if (!value) return true;
  return setenv(utf8Name.c_str(), text::toUtf8(*value).c_str(), 1) == 0;
}

}  // namespace vl::platform

using vl::platform::environmentValue;
using vl::platform::setEnvironmentValue;

namespace {

// Copies `value` with its terminator when it fits in `size` units; returns
// the length, or the size needed with the terminator when it does not fit.
template <typename Char>
DWORD copyOut(const std::basic_string<Char>& value, Char* buffer, DWORD size) {
  if (!buffer || size <= value.size()) return DWORD(value.size() + 1);
  std::memcpy(buffer, value.data(), value.size() * sizeof(Char));
  buffer[value.size()] = Char(0);
  return DWORD(value.size());
}

std::u16string expand(std::u16string_view source) {
  std::u16string out;
  std::size_t pos = 0;
  while (pos < source.size()) {
    std::size_t open = source.find(u'%', pos);
    if (open == std::u16string_view::npos) break;
    std::size_t close = source.find(u'%', open + 1);
    if (close == std::u16string_view::npos) break;
    out.append(source.substr(pos, open - pos));
    std::optional<std::u16string> value = environmentValue(source.substr(open + 1, close - open - 1));
    if (value)
      out += *value;
    else
      out.append(source.substr(open, close - open + 1));  // unknown: kept with both signs
    pos = close + 1;
  }
  out.append(source.substr(std::min(pos, source.size())));
  return out;
}

// Writes the expansion with its terminator when it fits, else an empty
// string (when there is room for one); returns the units needed.
template <typename Char>
DWORD expandOut(const std::basic_string<Char>& expanded, Char* destination, DWORD size) {
  DWORD needed = DWORD(expanded.size() + 1);
  if (destination && size >= needed) {
    std::memcpy(destination, expanded.data(), expanded.size() * sizeof(Char));
    destination[expanded.size()] = Char(0);
  } else if (destination && size > 0) {
    destination[0] = Char(0);
  }
  return needed;
}

}  // namespace

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size) {
  std::u16string expanded = expand(source ? std::u16string_view(source) : std::u16string_view());
  return expandOut(expanded, destination, size);
}

DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size) {
  std::string expanded = vl::text::narrow(expand(vl::text::widen(source ? source : "")));
  return expandOut(expanded, destination, size);
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  std::optional<std::u16string> value = name ? environmentValue(name) : std::nullopt;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  SetLastError(ERROR_SUCCESS);
  return copyOut(*value, buffer, size);
}

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  std::optional<std::u16string> value =
      name ? environmentValue(vl::text::widen(name)) : std::nullopt;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  SetLastError(ERROR_SUCCESS);
  return copyOut(vl::text::narrow(*value), buffer, size);
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string text = value ? std::u16string(value) : std::u16string();
  if (!setEnvironmentValue(name, value ? &text : nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string wideName = vl::text::widen(name);
  std::u16string wideValue = value ? vl::text::widen(value) : std::u16string();
  return SetEnvironmentVariableW(wideName.c_str(), value ? wideValue.c_str() : nullptr);
}
