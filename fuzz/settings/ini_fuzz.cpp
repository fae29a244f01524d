// INI files as the GetPrivateProfile family reads and rewrites them: the
// input is the file (code page 1250, or UTF-16 when it starts with its byte
// order mark). Every section and key the file lists is read, narrow and
// wide; then one key of the probe's own is written, read back and deleted.
//   - the key written reads back as written;
//   - writing and deleting it leaves every other key's value as it was.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile.h"
#include "platform/text.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

const std::string& iniFile() {
  static const std::string file = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-ini-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return (std::filesystem::path(pattern) / "fuzz.ini").string();
  }();
  return file;
}

// The names of a double-zero list.
std::vector<std::string> names(const std::vector<char>& list, DWORD length) {
  std::vector<std::string> out;
  for (DWORD at = 0; at < length && list[at];) {
    std::string name(&list[at]);
    at += DWORD(name.size()) + 1;
    out.push_back(std::move(name));
  }
  return out;
}

constexpr DWORD kBuffer = 4096;
constexpr const char* kProbeKey = "VLFUZZPROBE";

std::string value(const char* section, const char* key) {
  std::vector<char> buffer(kBuffer);
  DWORD n = GetPrivateProfileStringA(section, key, "", buffer.data(), kBuffer, iniFile().c_str());
  return std::string(buffer.data(), n);
}

// Every key of every section with its value; sections and keys at most 16.
std::map<std::pair<std::string, std::string>, std::string> contents() {
  std::map<std::pair<std::string, std::string>, std::string> out;
  std::vector<char> list(kBuffer);
  DWORD n = GetPrivateProfileSectionNamesA(list.data(), kBuffer, iniFile().c_str());
  std::vector<std::string> sections = names(list, n);
  if (sections.size() > 16) sections.resize(16);
  for (const std::string& section : sections) {
    std::vector<char> keys(kBuffer);
    DWORD k = GetPrivateProfileStringA(section.c_str(), nullptr, "", keys.data(), kBuffer, iniFile().c_str());
    std::vector<std::string> keyNames = names(keys, k);
    if (keyNames.size() > 16) keyNames.resize(16);
    for (const std::string& key : keyNames) out[{section, key}] = value(section.c_str(), key.c_str());
    std::vector<char> whole(kBuffer);
    GetPrivateProfileSectionA(section.c_str(), whole.data(), kBuffer, iniFile().c_str());
    std::u16string wideSection = vl::text::widen(section);
    std::vector<char16_t> wide(kBuffer);
    GetPrivateProfileStringW(wideSection.c_str(), nullptr, u"", wide.data(), kBuffer,
                             vl::text::widen(iniFile()).c_str());
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(iniFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  auto before = contents();
  // The probe goes into the first section the file lists (or one of its own).
  std::string section = before.empty() ? "VLFUZZ" : before.begin()->first.first;
  bool hadProbe = before.count({section, kProbeKey}) != 0;
  if (hadProbe) return 0;  // the file uses the probe's name itself
  if (!WritePrivateProfileStringA(section.c_str(), kProbeKey, "x", iniFile().c_str())) return 0;
  check(value(section.c_str(), kProbeKey) == "x", "the key written reads back");
  check(WritePrivateProfileStringA(section.c_str(), kProbeKey, nullptr, iniFile().c_str()), "the key is deleted");
  auto after = contents();
  for (const auto& [place, text] : before) {
    auto found = after.find(place);
    check(found != after.end() && found->second == text, "the other keys keep their values");
  }
  return 0;
}
