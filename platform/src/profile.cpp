// The GetPrivateProfile/WritePrivateProfile family over ini_file.h. Every
// call reads the file afresh; a write reads, changes and writes back the
// whole file under one process-wide lock.
#include "platform/profile.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;
using vl::ini::Document;
using vl::ini::Line;

// ---- arguments ----------------------------------------------------------

// A nullable text argument held as UTF-16.
class Arg {
 public:
  Arg(LPCWSTR s) : null_(s == nullptr) {
    if (s) text_ = s;
  }
  Arg(LPCSTR s) : null_(s == nullptr) {
    if (s) text_ = vl::text::widen(s);
  }
  bool null() const { return null_; }
  const std::u16string& text() const { return text_; }

 private:
  bool null_;
  std::u16string text_;
};

bool isBareName(const Arg& name) {
  return name.null() || name.text().find_first_of(u"\\/:") == std::u16string::npos;
}

fs::path profileFile(const Arg& name) {
  std::u16string n = name.null() ? u"win.ini" : name.text();
  if (isBareName(name)) n = u"C:\\Windows\\" + n;
  return vl::platform::nativePath(n);
}

// ---- results ------------------------------------------------------------

template <class Char>
std::basic_string<Char> toChars(std::u16string_view s) {
  if constexpr (std::is_same_v<Char, char>)
    return vl::text::narrow(s);
  else
    return std::u16string(s);
}

// A value cut to the buffer: size - 1 when it does not fit.
template <class Char>
DWORD copyValue(Char* out, DWORD size, std::u16string_view value) {
  if (!out || size == 0) return 0;
  std::basic_string<Char> v = toChars<Char>(value);
  DWORD n = static_cast<DWORD>(v.size()) < size ? static_cast<DWORD>(v.size()) : size - 1;
  v.copy(out, n);
  out[n] = Char(0);
  return n;
}

// Texts each NUL-terminated, one more NUL at the end (the callers leave out
// empty texts, which would end the list early). When they do not fit,
// the last one that starts is cut, two NULs end the buffer and the result is
// size - 2.
template <class Char>
DWORD copyList(Char* out, DWORD size, const std::vector<std::u16string>& items) {
  if (!out || size == 0) return 0;
  if (size == 1) {
    out[0] = Char(0);
    return 0;
  }
  DWORD pos = 0;
  DWORD room = size - 1;  // keeps one unit for the final NUL
  for (const std::u16string& item : items) {
    std::basic_string<Char> s = toChars<Char>(item);
    DWORD need = static_cast<DWORD>(s.size()) + 1;
    if (need > room) {
      DWORD n = room > 0 ? room - 1 : 0;
      s.copy(out + pos, n);
      pos += n;
      out[pos] = Char(0);
      out[pos + 1 < size ? pos + 1 : pos] = Char(0);
      return size - 2;
    }
    s.copy(out + pos, s.size());
    pos += need - 1;
    out[pos++] = Char(0);
    room -= need;
  }
  out[pos] = Char(0);
  if (pos == 0) out[1] = Char(0);
  return pos;
}

// Reads one item per NUL-terminated line until an empty one.
template <class Char>
std::vector<std::u16string> splitList(const Char* data) {
  std::vector<std::u16string> out;
  while (*data) {
    std::basic_string_view<Char> s(data);
    if constexpr (std::is_same_v<Char, char>)
      out.push_back(vl::text::widen(s));
    else
      out.emplace_back(s);
    data += s.size() + 1;
  }
  return out;
}

// ---- reading ------------------------------------------------------------

void readDocument(const fs::path& file, Document& doc) {
  if (vl::ini::load(file, doc) == vl::ini::LoadResult::Missing) SetLastError(ERROR_FILE_NOT_FOUND);
}

std::u16string_view withoutQuotes(std::u16string_view v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::vector<std::u16string> sectionNames(const Document& doc) {
  std::vector<std::u16string> out;
  for (const Line& line : doc.lines)
    if (line.kind == Line::Kind::Section && !line.name.empty()) out.emplace_back(line.name);
  return out;
}

// withValues: "key=value" lines and the plain lines of the section, as the
// whole-section read gives them; else only the keys.
std::vector<std::u16string> sectionLines(const Document& doc, std::u16string_view section,
                                         bool withValues) {
  std::vector<std::u16string> out;
  std::size_t header = doc.findSection(section);
  if (header == vl::ini::npos) return out;
  std::size_t end = doc.sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    const Line& line = doc.lines[i];
    if (line.kind == Line::Kind::Entry && withValues)
      out.push_back(std::u16string(line.name) + u"=" + std::u16string(line.value));
    else if (line.kind == Line::Kind::Entry && !line.name.empty())
      out.emplace_back(line.name);  // an empty name would end the list early
    else if (line.kind == Line::Kind::Plain && withValues)
      out.emplace_back(line.name);
  }
  return out;
}

// The value of a key, quotes removed; nothing when the key is absent.
std::optional<std::u16string> lookup(const Document& doc, std::u16string_view section,
                                     std::u16string_view key) {
  std::size_t header = doc.findSection(section);
  if (header == vl::ini::npos) return std::nullopt;
  std::size_t entry = doc.findEntry(header, key);
  if (entry == vl::ini::npos) return std::nullopt;
  return std::u16string(withoutQuotes(doc.lines[entry].value));
}

template <class Char>
DWORD getString(const Arg& section, const Arg& key, const Arg& defaultValue, Char* out,
                DWORD size, const Arg& fileName) {
  Document doc;
  readDocument(profileFile(fileName), doc);
  if (section.null()) return copyList(out, size, sectionNames(doc));
  if (key.null()) return copyList(out, size, sectionLines(doc, section.text(), false));
  if (std::optional<std::u16string> value = lookup(doc, section.text(), key.text()))
    return copyValue(out, size, *value);
  std::u16string_view def = defaultValue.text();
  while (!def.empty() && def.back() == u' ') def.remove_suffix(1);
  return copyValue(out, size, def);
}

// Decimal, or with a 0x / 0o / 0b prefix; an optional sign; digits up to the
// first that does not belong. Empty or absent: the default.
UINT getInt(const Arg& section, const Arg& key, INT defaultValue, const Arg& fileName) {
  if (section.null() || key.null()) return static_cast<UINT>(defaultValue);
  Document doc;
  readDocument(profileFile(fileName), doc);
  std::optional<std::u16string> value = lookup(doc, section.text(), key.text());
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);

  std::u16string_view s = *value;
  std::size_t i = 0;
  while (i < s.size() && s[i] <= u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  unsigned base = 10;
  if (i + 1 < s.size() && s[i] == u'0') {
    char16_t p = s[i + 1];
    if (p == u'x' || p == u'X') base = 16;
    if (p == u'o' || p == u'O') base = 8;
    if (p == u'b' || p == u'B') base = 2;
    if (base != 10) i += 2;
  }
  UINT result = 0;
  for (; i < s.size(); ++i) {
    char16_t c = s[i];
    unsigned digit = c >= u'0' && c <= u'9'   ? c - u'0'
                     : c >= u'a' && c <= u'f' ? c - u'a' + 10
                     : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                              : 99;
    if (digit >= base) break;
    result = result * base + digit;
  }
  return negative ? 0u - result : result;
}

template <class Char>
DWORD getSection(const Arg& section, Char* out, DWORD size, const Arg& fileName) {
  Document doc;
  readDocument(profileFile(fileName), doc);
  if (section.null()) return copyValue(out, size, u"");
  return copyList(out, size, sectionLines(doc, section.text(), true));
}

// ---- writing ------------------------------------------------------------

std::mutex& writeLock() {
  static std::mutex lock;
  return lock;
}

// Reads the file, lets change() edit it, and writes it back when change()
// returns true.
template <class Change>
BOOL rewrite(const Arg& fileName, Change change) {
  fs::path file = profileFile(fileName);
  std::lock_guard<std::mutex> guard(writeLock());
  Document doc;
  vl::ini::LoadResult loaded = vl::ini::load(file, doc);
  if (loaded == vl::ini::LoadResult::Failed) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!change(doc)) return TRUE;
  if (loaded == vl::ini::LoadResult::Missing && isBareName(fileName)) {
    // Bare names live in the Windows folder, which the home system always has.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
  }
  int err = vl::ini::save(file, doc);
  if (err == 0) return TRUE;
  SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
  return FALSE;
}

// Removes every section of that name, with all its lines.
bool deleteSection(Document& doc, std::u16string_view section) {
  bool changed = false;
  for (std::size_t h; (h = doc.findSection(section)) != vl::ini::npos; changed = true)
    doc.erase(h, doc.sectionEnd(h));
  return changed;
}

// Removes every entry of the key in the first section of that name.
bool deleteKey(Document& doc, std::u16string_view section, std::u16string_view key) {
  std::size_t header = doc.findSection(section);
  if (header == vl::ini::npos) return false;
  bool changed = false;
  for (std::size_t e; (e = doc.findEntry(header, key)) != vl::ini::npos; changed = true)
    doc.erase(e, e + 1);
  return changed;
}

std::size_t sectionOrNew(Document& doc, std::u16string_view section) {
  std::size_t header = doc.findSection(section);
  if (header != vl::ini::npos) return header;
  doc.insert(doc.lines.size(), u"[" + std::u16string(section) + u"]");
  return doc.lines.size() - 1;
}

bool setKey(Document& doc, std::u16string_view section, std::u16string_view key,
            std::u16string_view value) {
  std::size_t header = sectionOrNew(doc, section);
  std::size_t entry = doc.findEntry(header, key);
  if (entry == vl::ini::npos) {
    doc.insert(doc.insertionPoint(header), std::u16string(key) + u"=" + std::u16string(value));
    return true;
  }
  const Line& line = doc.lines[entry];
  if (line.value == value) return false;
  doc.replace(entry, std::u16string(line.name) + u"=" + std::u16string(value));
  return true;
}

BOOL writeString(const Arg& section, const Arg& key, const Arg& value, const Arg& fileName) {
  if (section.null()) {
    if (key.null() && value.null()) return TRUE;  // flush: nothing is cached
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return rewrite(fileName, [&](Document& doc) {
    if (key.null()) return deleteSection(doc, section.text());
    if (value.null()) return deleteKey(doc, section.text(), key.text());
    return setKey(doc, section.text(), key.text(), value.text());
  });
}

BOOL writeSection(const Arg& section, const std::optional<std::vector<std::u16string>>& data,
                  const Arg& fileName) {
  if (section.null()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return rewrite(fileName, [&](Document& doc) {
    if (!data) return deleteSection(doc, section.text());
    std::size_t header = sectionOrNew(doc, section.text());
    doc.erase(header + 1, doc.insertionPoint(header));
    std::size_t at = header + 1;
    for (const std::u16string& line : *data) doc.insert(at++, line);
    return true;
  });
}

// ---- binary values --------------------------------------------------------

const char16_t kHexDigits[] = u"0123456789ABCDEF";

std::u16string toHex(const BYTE* data, UINT size) {
  std::u16string out;
  out.reserve(2 * size + 2);
  unsigned sum = 0;
  auto put = [&](BYTE b) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 15];
  };
  for (UINT i = 0; i < size; ++i) {
    put(data[i]);
    sum += data[i];
  }
  put(static_cast<BYTE>(sum));
  return out;
}

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

BOOL getStruct(const Arg& section, const Arg& key, LPVOID data, UINT size, const Arg& fileName) {
  if (section.null() || key.null() || (!data && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Document doc;
  readDocument(profileFile(fileName), doc);
  std::optional<std::u16string> value = lookup(doc, section.text(), key.text());
  if (!value) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (value->size() != 2 * static_cast<std::size_t>(size) + 2) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  std::vector<BYTE> bytes(size + 1);
  for (std::size_t i = 0; i <= size; ++i) {
    int hi = hexValue((*value)[2 * i]), lo = hexValue((*value)[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    bytes[i] = static_cast<BYTE>(hi << 4 | lo);
  }
  unsigned sum = 0;
  for (UINT i = 0; i < size; ++i) sum += bytes[i];
  if (static_cast<BYTE>(sum) != bytes[size]) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  if (size) std::copy(bytes.begin(), bytes.begin() + size, static_cast<BYTE*>(data));
  return TRUE;
}

BOOL writeStruct(const Arg& section, const Arg& key, LPCVOID data, UINT size,
                 const Arg& fileName) {
  if (!data) return writeString(section, key, Arg(static_cast<LPCWSTR>(nullptr)), fileName);
  std::u16string hex = toHex(static_cast<const BYTE*>(data), size);
  return writeString(section, key, Arg(hex.c_str()), fileName);
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue,
                               LPWSTR returned, DWORD size, LPCWSTR fileName) {
  return getString(Arg(section), Arg(key), Arg(defaultValue), returned, size, Arg(fileName));
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                               LPSTR returned, DWORD size, LPCSTR fileName) {
  return getString(Arg(section), Arg(key), Arg(defaultValue), returned, size, Arg(fileName));
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
  return getInt(Arg(section), Arg(key), defaultValue, Arg(fileName));
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  return getInt(Arg(section), Arg(key), defaultValue, Arg(fileName));
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR returned, DWORD size,
                                LPCWSTR fileName) {
  return getSection(Arg(section), returned, size, Arg(fileName));
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR returned, DWORD size, LPCSTR fileName) {
  return getSection(Arg(section), returned, size, Arg(fileName));
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR returned, DWORD size, LPCWSTR fileName) {
  return getString(Arg(static_cast<LPCWSTR>(nullptr)), Arg(static_cast<LPCWSTR>(nullptr)),
                   Arg(static_cast<LPCWSTR>(nullptr)), returned, size, Arg(fileName));
}

DWORD GetPrivateProfileSectionNamesA(LPSTR returned, DWORD size, LPCSTR fileName) {
  return getString(Arg(static_cast<LPCSTR>(nullptr)), Arg(static_cast<LPCSTR>(nullptr)),
                   Arg(static_cast<LPCSTR>(nullptr)), returned, size, Arg(fileName));
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  return writeString(Arg(section), Arg(key), Arg(value), Arg(fileName));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  return writeString(Arg(section), Arg(key), Arg(value), Arg(fileName));
}

BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR data, LPCWSTR fileName) {
  std::optional<std::vector<std::u16string>> lines;
  if (data) lines = splitList(data);
  return writeSection(Arg(section), lines, Arg(fileName));
}

BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR data, LPCSTR fileName) {
  std::optional<std::vector<std::u16string>> lines;
  if (data) lines = splitList(data);
  return writeSection(Arg(section), lines, Arg(fileName));
}

BOOL GetPrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPVOID data, UINT size,
                              LPCWSTR fileName) {
  return getStruct(Arg(section), Arg(key), data, size, Arg(fileName));
}

BOOL GetPrivateProfileStructA(LPCSTR section, LPCSTR key, LPVOID data, UINT size,
                              LPCSTR fileName) {
  return getStruct(Arg(section), Arg(key), data, size, Arg(fileName));
}

BOOL WritePrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPCVOID data, UINT size,
                                LPCWSTR fileName) {
  return writeStruct(Arg(section), Arg(key), data, size, Arg(fileName));
}

BOOL WritePrivateProfileStructA(LPCSTR section, LPCSTR key, LPCVOID data, UINT size,
                                LPCSTR fileName) {
  return writeStruct(Arg(section), Arg(key), data, size, Arg(fileName));
}
