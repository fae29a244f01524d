// The registry file: the input is the file the registry reads. Every key it
// holds is walked (at most 256) and every value name its lines quote is
// queried in each key, narrow and wide; then a value of the probe's own is
// set in a key of its own, which writes the whole tree back, and that file
// is read again as the registry.
//   - the value set reads back as set;
//   - the tree read back from the written file has every key and value the
//     first reading had, with the same type and data.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

const fs::path& folder() {
  static const fs::path path = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-registry-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return path;
}

// Value names as the file's lines quote them: the text between the first
// quote of a line and the next unescaped one, escapes dropped.
std::set<std::u16string> quotedNames(const std::string& text) {
  std::set<std::u16string> names;
  std::size_t start = 0;
  while (start < text.size() && names.size() < 32) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (start < end && text[start] == '"') {
      std::string name;
      for (std::size_t i = start + 1; i < end && text[i] != '"'; ++i) name += text[i] == '\\' && i + 1 < end ? text[++i] : text[i];
      names.insert(vl::text::fromUtf8(name));
    }
    start = end + 1;
  }
  return names;
}

struct Value {
  DWORD type;
  std::vector<BYTE> data;
  bool operator==(const Value&) const = default;
};
using Tree = std::map<std::u16string, std::map<std::u16string, Value>>;

void walk(HKEY key, const std::u16string& path, const std::set<std::u16string>& valueNames, Tree& tree,
          int depth) {
  if (tree.size() >= 256 || depth > 16) return;
  auto& values = tree[path];
  for (const std::u16string& name : valueNames) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) continue;
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) continue;
    data.resize(size);
    values[name] = {type, data};
    char narrow[512];
    DWORD narrowSize = sizeof narrow;
    std::string narrowName = vl::text::narrow(name);
    RegQueryValueExA(key, narrowName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(narrow), &narrowSize);
  }
  for (DWORD index = 0; tree.size() < 256; ++index) {
    char16_t name[512];
    DWORD size = 512;
    if (RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    walk(sub, path + u"\\" + name, valueNames, tree, depth + 1);
    RegCloseKey(sub);
  }
}

Tree read(const std::set<std::u16string>& valueNames) {
  Tree tree;
  walk(HKEY_CURRENT_USER, u"HKCU", valueNames, tree, 0);
  walk(HKEY_LOCAL_MACHINE, u"HKLM", valueNames, tree, 0);
  return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  fs::path file = folder() / "registry.txt", written = folder() / "written.txt";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  vl::platform::setRegistryFile(file);
  std::set<std::u16string> names = quotedNames(text);
  names.insert(u"VlFuzzProbe");
  Tree before = read(names);
  if (before.size() >= 256) return 0;  // the walk stopped short: nothing to compare

  HKEY probe = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"VlFuzzProbeKey", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &probe,
                      &disposition) != ERROR_SUCCESS)
    return 0;
  const BYTE bytes[] = {1, 2, 3, 4};
  if (disposition == REG_CREATED_NEW_KEY &&
      RegSetValueExW(probe, u"VlFuzzProbe", 0, REG_BINARY, bytes, sizeof bytes) == ERROR_SUCCESS) {
    BYTE back[8];
    DWORD type = 0, backSize = sizeof back;
    check(RegQueryValueExW(probe, u"VlFuzzProbe", nullptr, &type, back, &backSize) == ERROR_SUCCESS &&
              type == REG_BINARY && backSize == 4 && std::memcmp(back, bytes, 4) == 0,
          "the value set reads back");
    RegCloseKey(probe);
    fs::copy_file(file, written, fs::copy_options::overwrite_existing);
    vl::platform::setRegistryFile(written);
    Tree after = read(names);
    for (const auto& [path, values] : before) {
      auto found = after.find(path);
      check(found != after.end(), "every key is read back from the written file");
      for (const auto& [name, value] : values) {
        auto v = found->second.find(name);
        check(v != found->second.end() && v->second == value, "every value is read back with its type and data");
      }
    }
  } else {
    RegCloseKey(probe);
  }
  return 0;
}
