// The registry over one key tree kept in a text file.
//
// The file, UTF-8:
//   ; comment
//   [HKEY_CURRENT_USER\SOFTWARE\QM House\VARLEK LT]
//   "VL2DDir"=1:"C:\\Program Files\\Varlek"
//   "Flags"=4:hex:01000000
// A key line names the key by its full path; "%" and control characters in
// key names are written as %XX (%uXXXX for a lone surrogate). A value line
// holds the quoted name, "=", the type number, ":" and the data: a quoted
// text for string data that is exactly one terminated UTF-16 string, else
// "hex:" and the bytes. Quoted texts escape \ " and control characters.
//
// The tree is read again whenever the file has changed since we last read or
// wrote it, and every change is written through at once. Handles name keys by
// path, so they stay valid across reloads.
#include "platform/registry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "case_fold.h"
#include "atomic_file.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace vl::platform {
namespace {

std::mutex g_fileSettingMutex;
fs::path g_registryFileSetting;

}  // namespace

void setRegistryFile(const fs::path& file) {
  std::lock_guard lock(g_fileSettingMutex);
  g_registryFileSetting = file;
}

fs::path registryFile() {
  if (const char* env = std::getenv("VL_REGISTRY_FILE"); env && *env) return env;
  {
    std::lock_guard lock(g_fileSettingMutex);
    if (!g_registryFileSetting.empty()) return g_registryFileSetting;
  }
  fs::path home = ".";
  if (const char* env = std::getenv("HOME"); env && *env)
    home = env;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
    home = pw->pw_dir;
  return home / ".varlek" / "registry.txt";
}

}  // namespace vl::platform

namespace {

using vl::platform::foldCase;

// ---- the tree -------------------------------------------------------------

struct Value {
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key {
  std::u16string name;
  std::map<std::u16string, std::unique_ptr<Key>> children;  // by folded name
  std::map<std::u16string, Value> values;                   // by folded name

  Key* child(const std::u16string& folded) const {
    auto it = children.find(folded);
    return it == children.end() ? nullptr : it->second.get();
  }
};

constexpr int kRootCount = 4;
const char16_t* const kRootNames[kRootCount] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER",
                                                u"HKEY_LOCAL_MACHINE", u"HKEY_USERS"};

int predefinedRoot(HKEY key) {
  auto v = reinterpret_cast<ULONG_PTR>(key);
  return v >= 0x80000000u && v < 0x80000000u + kRootCount ? static_cast<int>(v - 0x80000000u) : -1;
}

struct Tree {
  Key roots[kRootCount];
};

// ---- the file form --------------------------------------------------------

bool isLoneSurrogate(std::u16string_view s, std::size_t i) {
  char16_t c = s[i];
  if (c >= 0xD800 && c <= 0xDBFF) return i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF;
  if (c >= 0xDC00 && c <= 0xDFFF) return i == 0 || s[i - 1] < 0xD800 || s[i - 1] > 0xDBFF;
  return false;
}

std::string hex4(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
  return buf;
}

std::string hex2(unsigned v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
  return buf;
}

// Writes `s` in UTF-8, passing every unit through `escape` first; a unit that
// escape() turns into text is not written as itself.
template <class Escape>
std::string escaped(std::u16string_view s, Escape escape) {
  std::string out;
  std::size_t plainStart = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::string e = escape(s, i);
    if (e.empty()) continue;
    out += vl::text::toUtf8(s.substr(plainStart, i - plainStart));
    out += e;
    plainStart = i + 1;
  }
  out += vl::text::toUtf8(s.substr(plainStart));
  return out;
}

std::string keyNameText(std::u16string_view name) {
  return escaped(name, [](std::u16string_view s, std::size_t i) -> std::string {
    char16_t c = s[i];
    // Appended, not "literal" + string: g++ 12 warns falsely on that form.
    std::string e;
    if (isLoneSurrogate(s, i)) return e.append("%u").append(hex4(c));
    if (c == u'%' || c < 0x20 || c == 0x7F) return e.append("%").append(hex2(c));
    return {};
  });
}

std::string quotedText(std::u16string_view text) {
  std::string out = "\"";
  out += escaped(text, [](std::u16string_view s, std::size_t i) -> std::string {
           char16_t c = s[i];
           if (c == u'\\') return "\\\\";
           if (c == u'"') return "\\\"";
           if (c == u'\n') return "\\n";
           if (c == u'\r') return "\\r";
           if (c == u'\t') return "\\t";
           if (c < 0x20 || c == 0x7F || isLoneSurrogate(s, i)) return std::string("\\u").append(hex4(c));
           return {};
         });
  out += "\"";
  return out;
}

// The data as one terminated UTF-16 string, when it is exactly that.
std::optional<std::u16string> asTerminatedText(const std::vector<BYTE>& data) {
  if (data.size() < 2 || data.size() % 2) return std::nullopt;
  std::u16string s(data.size() / 2, u'\0');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
  if (s.back() != 0) return std::nullopt;
  s.pop_back();
  if (s.find(u'\0') != std::u16string::npos) return std::nullopt;
  return s;
}

void writeKey(std::string& out, const Key& key, const std::string& path, bool header = true) {
  if (header) out += "[" + path + "]\n";
  for (const auto& [folded, value] : key.values) {
    out += quotedText(value.name) + "=" + std::to_string(value.type) + ":";
    std::optional<std::u16string> text;
    if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) text = asTerminatedText(value.data);
    if (text) {
      out += quotedText(*text);
    } else {
      out += "hex:";
      for (BYTE b : value.data) out += hex2(b);
    }
    out += "\n";
  }
  for (const auto& [folded, child] : key.children)
    writeKey(out, *child, path + "\\" + keyNameText(child->name));
}

std::string serialize(const Tree& tree) {
  std::string out = "; VARLEK registry\n";
  for (int r = 0; r < kRootCount; ++r) {
    const Key& root = tree.roots[r];
    writeKey(out, root, vl::text::toUtf8(kRootNames[r]), !root.values.empty());
  }
  return out;
}

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

int hexNumber(std::u16string_view s, std::size_t at, std::size_t digits) {
  if (at + digits > s.size()) return -1;
  int v = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    int d = hexDigit(s[at + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

std::u16string unescapeKeyName(std::u16string_view s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'%') {
      if (i + 1 < s.size() && s[i + 1] == u'u') {
        if (int v = hexNumber(s, i + 2, 4); v >= 0) {
          out += char16_t(v);
          i += 5;
          continue;
        }
      } else if (int v = hexNumber(s, i + 1, 2); v >= 0) {
        out += char16_t(v);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Reads a quoted text starting at s[pos] == '"'; pos ends after the closing
// quote. Nothing when the text is not closed.
std::optional<std::u16string> readQuoted(std::u16string_view s, std::size_t& pos) {
  if (pos >= s.size() || s[pos] != u'"') return std::nullopt;
  std::u16string out;
  for (std::size_t i = pos + 1; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c == u'"') {
      pos = i + 1;
      return out;
    }
    if (c != u'\\' || i + 1 >= s.size()) {
      out += c;
      continue;
    }
    char16_t e = s[++i];
    if (e == u'n') out += u'\n';
    else if (e == u'r') out += u'\r';
    else if (e == u't') out += u'\t';
    else if (e == u'u' && hexNumber(s, i + 1, 4) >= 0) {
      out += char16_t(hexNumber(s, i + 1, 4));
      i += 4;
    } else out += e;
  }
  return std::nullopt;
}

void parseValueLine(std::u16string_view line, Key& key) {
  std::size_t pos = 0;
  std::optional<std::u16string> name = readQuoted(line, pos);
  if (!name || pos >= line.size() || line[pos] != u'=') return;
  ++pos;
  DWORD type = 0;
  std::size_t digits = 0;
  for (; pos < line.size() && line[pos] >= u'0' && line[pos] <= u'9'; ++pos, ++digits)
    type = type * 10 + (line[pos] - u'0');
  if (!digits || pos >= line.size() || line[pos] != u':') return;
  ++pos;

  Value value;
  value.name = *name;
  value.type = type;
  if (line.substr(pos, 4) == u"hex:") {
    for (pos += 4; pos + 1 < line.size(); pos += 2) {
      int b = hexNumber(line, pos, 2);
      if (b < 0) return;
      value.data.push_back(static_cast<BYTE>(b));
    }
  } else {
    std::optional<std::u16string> text = readQuoted(line, pos);
    if (!text) return;
    for (char16_t c : *text) {
      value.data.push_back(static_cast<BYTE>(c & 0xFF));
      value.data.push_back(static_cast<BYTE>(c >> 8));
    }
    value.data.push_back(0);
    value.data.push_back(0);
  }
  key.values[foldCase(value.name)] = std::move(value);
}

Key* ensurePath(Key& from, const std::vector<std::u16string>& names) {
  Key* key = &from;
  for (const std::u16string& name : names) {
    std::unique_ptr<Key>& slot = key->children[foldCase(name)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = name;
    }
    key = slot.get();
  }
  return key;
}

std::vector<std::u16string> splitPath(std::u16string_view path) {
  std::vector<std::u16string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t sep = path.find(u'\\', start);
    std::size_t end = sep == std::u16string_view::npos ? path.size() : sep;
    if (end > start) out.emplace_back(path.substr(start, end - start));
    if (sep == std::u16string_view::npos) break;
    start = sep + 1;
  }
  return out;
}

void parse(std::string_view bytes, Tree& tree) {
  std::u16string text = vl::text::fromUtf8(bytes);
  Key* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find(u'\n', start);
    std::size_t end = nl == std::u16string::npos ? text.size() : nl;
    std::u16string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    start = end + 1;

    if (line.empty() || line[0] == u';') continue;
    if (line[0] == u'[') {
      current = nullptr;
      std::size_t close = line.rfind(u']');
      if (close == 0 || close == std::u16string_view::npos) continue;
      std::vector<std::u16string> names = splitPath(line.substr(1, close - 1));
      if (names.empty()) continue;
      for (std::u16string& n : names) n = unescapeKeyName(n);
      for (int r = 0; r < kRootCount; ++r)
        if (vl::platform::equalNoCase(names[0], kRootNames[r])) {
          names.erase(names.begin());
          current = ensurePath(tree.roots[r], names);
          break;
        }
    } else if (line[0] == u'"' && current) {
      parseValueLine(line, *current);
    }
  }
}

// ---- the registry -----------------------------------------------------------

struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

FileStamp stampOf(const fs::path& file) {
  FileStamp stamp;
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  return stamp;
}

struct Handle {
  int root = 0;
  std::vector<std::u16string> path;  // folded names below the root
  REGSAM access = 0;
};

constexpr REGSAM kViewFlags = KEY_WOW64_32KEY | KEY_WOW64_64KEY;

class Registry {
 public:
  std::mutex mutex;

  // Brings the tree up to date with the file.
  void refresh() {
    fs::path file = vl::platform::registryFile();
    FileStamp stamp = stampOf(file);
    if (!stale_ && file == file_ && stamp == stamp_) return;
    tree_ = std::make_unique<Tree>();
    file_ = file;
    stamp_ = stamp;
    stale_ = false;
    unreadable_ = false;
    if (!stamp.exists) return;
    std::string bytes;
    if (readAll(file, bytes))
      parse(bytes, *tree_);
    else
      unreadable_ = true;
  }

  // Writes the tree through; on failure the next call reads the file again,
  // which drops the change.
  LSTATUS commit() {
    if (unreadable_) {  // writing would lose what we could not read
      stale_ = true;
      return ERROR_ACCESS_DENIED;
    }
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (vl::platform::replaceFile(file_, serialize(*tree_)) == 0) {
      stamp_ = stampOf(file_);
      return ERROR_SUCCESS;
    }
    stale_ = true;
    return ERROR_ACCESS_DENIED;
  }

  // The handle's record: predefined keys have every right.
  const Handle* handle(HKEY key, Handle& scratch) const {
    if (int root = predefinedRoot(key); root >= 0) {
      scratch = Handle{root, {}, KEY_ALL_ACCESS};
      return &scratch;
    }
    auto it = handles_.find(reinterpret_cast<ULONG_PTR>(key));
    return it == handles_.end() ? nullptr : &it->second;
  }

  Key* find(const Handle& h) const {
    Key* key = &tree_->roots[h.root];
    for (const std::u16string& name : h.path)
      if (!(key = key->child(name))) return nullptr;
    return key;
  }

  Key& root(int r) { return tree_->roots[r]; }

  HKEY add(Handle h) {
    ULONG_PTR id = next_++;
    handles_[id] = std::move(h);
    return reinterpret_cast<HKEY>(id);
  }

  bool remove(HKEY key) { return handles_.erase(reinterpret_cast<ULONG_PTR>(key)) > 0; }

 private:
  static bool readAll(const fs::path& file, std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
  }

  std::unique_ptr<Tree> tree_ = std::make_unique<Tree>();
  fs::path file_;
  FileStamp stamp_;
  bool stale_ = true;
  bool unreadable_ = false;
  std::map<ULONG_PTR, Handle> handles_;
  ULONG_PTR next_ = 0x1000;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

namespace {

// ---- arguments and data ---------------------------------------------------

std::u16string wideArg(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }
std::u16string wideArg(LPCSTR s) { return s ? vl::text::widen(s) : std::u16string(); }

bool isStringType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Narrow string data as the wide calls keep it: each byte a UTF-16 unit.
std::vector<BYTE> widenData(const BYTE* data, DWORD size) {
  std::u16string wide = vl::text::widen(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<BYTE> out;
  out.reserve(2 * wide.size());
  for (char16_t c : wide) {
    out.push_back(static_cast<BYTE>(c & 0xFF));
    out.push_back(static_cast<BYTE>(c >> 8));
  }
  return out;
}

std::vector<BYTE> narrowData(const std::vector<BYTE>& data) {
  std::u16string wide(data.size() / 2, u'\0');
  for (std::size_t i = 0; i < wide.size(); ++i)
    wide[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
  std::string narrow = vl::text::narrow(wide);
  return std::vector<BYTE>(narrow.begin(), narrow.end());
}

// ---- operations -------------------------------------------------------------

LSTATUS openOrCreate(HKEY parent, const std::u16string& subKey, REGSAM access, PHKEY result,
                     bool create, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  reg.refresh();
  Handle scratch;
  const Handle* base = reg.handle(parent, scratch);
  if (!base) return ERROR_INVALID_HANDLE;
  Key* key = reg.find(*base);
  if (!key) return ERROR_BADKEY;

  Handle opened{base->root, base->path, access & ~kViewFlags};
  std::vector<std::u16string> names = splitPath(subKey);
  std::size_t existing = 0;
  for (; existing < names.size(); ++existing) {
    Key* child = key->child(foldCase(names[existing]));
    if (!child) break;
    key = child;
  }
  bool isNew = existing < names.size();
  if (isNew) {
    if (!create) return ERROR_FILE_NOT_FOUND;
    if (!(base->access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    ensurePath(*key, std::vector<std::u16string>(names.begin() + static_cast<std::ptrdiff_t>(existing),
                                                 names.end()));
    if (LSTATUS status = reg.commit(); status != ERROR_SUCCESS) return status;
  }
  for (const std::u16string& name : names) opened.path.push_back(foldCase(name));
  *result = reg.add(std::move(opened));
  if (disposition) *disposition = isNew ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// Finds the handle's key and checks that the handle has `right`.
LSTATUS keyFor(Registry& reg, HKEY hkey, REGSAM right, Key*& key) {
  reg.refresh();
  Handle scratch;
  const Handle* h = reg.handle(hkey, scratch);
  if (!h) return ERROR_INVALID_HANDLE;
  if ((h->access & right) != right) return ERROR_ACCESS_DENIED;
  key = reg.find(*h);
  return key ? ERROR_SUCCESS : ERROR_BADKEY;
}

LSTATUS queryValue(HKEY hkey, const std::u16string& name, LPDWORD type, LPBYTE data,
                   LPDWORD size, bool narrow) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  Key* key = nullptr;
  if (LSTATUS status = keyFor(reg, hkey, KEY_QUERY_VALUE, key); status != ERROR_SUCCESS)
    return status;
  auto it = key->values.find(foldCase(name));
  if (it == key->values.end()) return ERROR_FILE_NOT_FOUND;
  const Value& value = it->second;
  std::vector<BYTE> narrowed;
  const std::vector<BYTE>* bytes = &value.data;
  if (narrow && isStringType(value.type)) bytes = &(narrowed = narrowData(value.data));

  if (type) *type = value.type;
  DWORD needed = static_cast<DWORD>(bytes->size());
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::copy(bytes->begin(), bytes->end(), data);
  *size = needed;
  return ERROR_SUCCESS;
}

LSTATUS setValue(HKEY hkey, const std::u16string& name, DWORD type, const BYTE* data,
                 DWORD size, bool narrow) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  Key* key = nullptr;
  if (LSTATUS status = keyFor(reg, hkey, KEY_SET_VALUE, key); status != ERROR_SUCCESS)
    return status;
  Value value;
  value.name = name;
  value.type = type;
  if (narrow && isStringType(type))
    value.data = widenData(data, size);
  else if (size)
    value.data.assign(data, data + size);

  std::u16string folded = foldCase(name);
  auto it = key->values.find(folded);
  if (it != key->values.end() && it->second.name == value.name &&
      it->second.type == value.type && it->second.data == value.data)
    return ERROR_SUCCESS;
  key->values[folded] = std::move(value);
  return reg.commit();
}

LSTATUS deleteValue(HKEY hkey, const std::u16string& name) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  Key* key = nullptr;
  if (LSTATUS status = keyFor(reg, hkey, KEY_SET_VALUE, key); status != ERROR_SUCCESS)
    return status;
  if (key->values.erase(foldCase(name)) == 0) return ERROR_FILE_NOT_FOUND;
  return reg.commit();
}

template <class Char>
LSTATUS enumKey(HKEY hkey, DWORD index, Char* name, LPDWORD nameSize, Char* className,
                LPDWORD classSize, LPVOID lastWriteTime) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  Key* key = nullptr;
  if (LSTATUS status = keyFor(reg, hkey, KEY_ENUMERATE_SUB_KEYS, key); status != ERROR_SUCCESS)
    return status;
  if (index >= key->children.size()) return ERROR_NO_MORE_ITEMS;
  auto it = key->children.begin();
  std::advance(it, index);
  std::basic_string<Char> childName;
  if constexpr (std::is_same_v<Char, char>)
    childName = vl::text::narrow(it->second->name);
  else
    childName = it->second->name;
  if (childName.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  childName.copy(name, childName.size());
  name[childName.size()] = Char(0);
  *nameSize = static_cast<DWORD>(childName.size());
  if (className && classSize && *classSize > 0) className[0] = Char(0);
  if (classSize) *classSize = 0;
  if (lastWriteTime) std::memset(lastWriteTime, 0, 2 * sizeof(DWORD));  // a FILETIME
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return openOrCreate(key, wideArg(subKey), access, result, false, nullptr);
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return openOrCreate(key, wideArg(subKey), access, result, false, nullptr);
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, LPVOID,
                        PHKEY result, LPDWORD disposition) {
  return openOrCreate(key, wideArg(subKey), access, result, true, disposition);
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, LPVOID,
                        PHKEY result, LPDWORD disposition) {
  return openOrCreate(key, wideArg(subKey), access, result, true, disposition);
}

LSTATUS RegCloseKey(HKEY key) {
  if (predefinedRoot(key) >= 0) return ERROR_SUCCESS;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  return reg.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
  return queryValue(key, wideArg(valueName), type, data, size, false);
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
  return queryValue(key, wideArg(valueName), type, data, size, true);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD size) {
  return setValue(key, wideArg(valueName), type, data, size, false);
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD size) {
  return setValue(key, wideArg(valueName), type, data, size, true);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  return deleteValue(key, wideArg(valueName));
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName) {
  return deleteValue(key, wideArg(valueName));
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD,
                      LPSTR className, LPDWORD classSize, LPVOID lastWriteTime) {
  return enumKey(key, index, name, nameSize, className, classSize, lastWriteTime);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD,
                      LPWSTR className, LPDWORD classSize, LPVOID lastWriteTime) {
  return enumKey(key, index, name, nameSize, className, classSize, lastWriteTime);
}
