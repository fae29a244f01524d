#include "stores/remap_key_store.h"

#include <climits>

#include "platform/afx/cstring.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/system.h"

namespace {

constexpr std::string_view kToken = "@REMAP_KEY_";
constexpr const char* kSection = "REMAP_KEYS";

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal number at `at`: leading white space, an optional sign and at
// least one digit. Gives the position after it; npos when there is none.
std::size_t readNumber(const std::string& text, std::size_t at, long long& value) {
  while (at < text.size() && isSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::size_t digits = at;
  long long magnitude = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text[at] - '0');
    ++at;
  }
  if (at == digits) return std::string::npos;
  value = negative ? -magnitude : magnitude;
  return at;
}

std::string upperCopy(std::string_view text) {
  std::string upper(text);
  vl::afx::makeUpper(upper);
  return upper;
}

}  // namespace

std::size_t expandRemapKeys(std::string& text, const std::vector<std::string>& entries) {
  std::string work = upperCopy(text);
  std::size_t replaced = 0;
  std::size_t p = work.find(kToken);
  while (p != std::string::npos && replaced < kMaxRemapExpansions) {
    long long n = 0;
    std::size_t end = readNumber(work, p + kToken.size(), n);
    if (end != std::string::npos && end < work.size() && work[end] == '@' && n >= 0 &&
        n < (long long)entries.size()) {
      const std::string& entry = entries[std::size_t(n)];
      text.replace(p, end + 1 - p, entry);
      work.replace(p, end + 1 - p, upperCopy(entry));
      ++replaced;
    }
    // On right after the start of the placeholder: an entry's placeholders
    // after its first character are replaced too, one at its very start is
    // not.
    p = work.find(kToken, p + 1);
  }
  return replaced;
}

remapKeyStore::remapKeyStore(profileFolderSource profileFolder)
    : profileFolder_(std::move(profileFolder)) {}

bool remapKeyStore::isFileNewer() {
  HANDLE file = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  FILETIME lastWrite{};
  BOOL ok = GetFileTime(file, nullptr, nullptr, &lastWrite);
  CloseHandle(file);
  if (!ok) return true;
  std::uint64_t time = (std::uint64_t(lastWrite.dwHighDateTime) << 32) | lastWrite.dwLowDateTime;
  if (time <= rememberedTime_) return false;
  rememberedTime_ = time;
  return true;
}

bool remapKeyStore::load() {
  if (path_.empty()) {
    std::string folder;
    if (!profileFolder_ || !profileFolder_(folder) || folder.empty()) return false;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    path_ = folder + "\\DAT\\RemapKey.map";
  }
  if (!isFileNewer()) return false;
  entries_.clear();
  for (unsigned i = 0;; ++i) {
    char value[256] = "";
    GetPrivateProfileStringA(kSection, std::to_string(i).c_str(), "", value, sizeof value,
                             path_.c_str());
    if (!value[0]) break;
    entries_.emplace_back(value);
  }
  return true;
}

std::string remapKeyStore::entry(std::size_t n) {
  load();
  return n < entries_.size() ? entries_[n] : std::string();
}
