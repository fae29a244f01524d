#include "platform/codepage.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/cp1250_table.h"

namespace vl::cp1250 {
namespace {

// Byte of every BMP unit, 0 meaning "no form" (unit 0 is handled apart).
struct NarrowTable {
  std::array<unsigned char, 0x10000> byte{};
  NarrowTable() {
    for (unsigned u = 1; u < 0x80; ++u) byte[u] = static_cast<unsigned char>(u);
    for (unsigned i = 0; i < kHighHalf.size(); ++i)
      byte[kHighHalf[i]] = static_cast<unsigned char>(0x80 + i);
  }
};

const NarrowTable& narrowTable() {
  static const NarrowTable table;
  return table;
}

// The wide form of every byte.
constexpr std::array<char16_t, 256> kWide = [] {
  std::array<char16_t, 256> wide{};
  for (unsigned b = 0; b < 0x80; ++b) wide[b] = static_cast<char16_t>(b);
  for (unsigned i = 0; i < kHighHalf.size(); ++i) wide[0x80 + i] = kHighHalf[i];
  return wide;
}();

}  // namespace

char16_t toWide(unsigned char byte) { return kWide[byte]; }

int toNarrow(char16_t unit) {
  if (unit == 0) return 0;
  unsigned char b = narrowTable().byte[unit];
  return b ? b : -1;
}

}  // namespace vl::cp1250

namespace {

bool knownCodePage(UINT cp) { return cp == CP_ACP || cp == CP_1250 || cp == CP_UTF8 || cp == 20127; }

// UTF-8 decoding of one sequence; returns bytes used, or 0 for ill-formed.
int decodeUtf8(const unsigned char* s, std::size_t n, char32_t& out) {
  unsigned char c = s[0];
  if (c < 0x80) { out = c; return 1; }
  int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (len == 0 || c > 0xF4 || static_cast<std::size_t>(len) > n) return 0;
  char32_t v = c & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    v = (v << 6) | (s[i] & 0x3F);
  }
  if ((len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
      (v >= 0xD800 && v <= 0xDFFF))
    return 0;
  out = v;
  return len;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR narrow, int cbMultiByte,
                        LPWSTR wide, int cchWideChar) {
  if (!narrow || cbMultiByte == 0 || cchWideChar < 0 || (cchWideChar > 0 && !wide) ||
      !knownCodePage(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t n = cbMultiByte < 0 ? std::strlen(narrow) + 1 : static_cast<std::size_t>(cbMultiByte);
  const auto* s = reinterpret_cast<const unsigned char*>(narrow);
  if (codePage == CP_UTF8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < n;) {
      char32_t cp;
      int used = decodeUtf8(s + i, n - i, cp);
      if (used == 0) {
        if (flags & MB_ERR_INVALID_CHARS) {
          SetLastError(ERROR_NO_UNICODE_TRANSLATION);
          return 0;
        }
        cp = 0xFFFD;
        used = 1;
      }
      int need = cp >= 0x10000 ? 2 : 1;
      if (cchWideChar) {
        if (units + need > static_cast<std::size_t>(cchWideChar)) {
          SetLastError(ERROR_INSUFFICIENT_BUFFER);
          return 0;
        }
        if (need == 2) {
          wide[units] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
          wide[units + 1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          wide[units] = static_cast<char16_t>(cp);
        }
      }
      units += need;
      i += used;
    }
    return static_cast<int>(units);
  }
  if (codePage == 20127) {
    for (std::size_t i = 0; i < n; ++i)
      if (s[i] >= 0x80 && (flags & MB_ERR_INVALID_CHARS)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
  }
  if (cchWideChar == 0) return static_cast<int>(n);
  if (n > static_cast<std::size_t>(cchWideChar)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (codePage == 20127) {
    for (std::size_t i = 0; i < n; ++i) wide[i] = s[i] < 0x80 ? s[i] : u'?';
  } else {
    for (std::size_t i = 0; i < n; ++i) wide[i] = vl::cp1250::kWide[s[i]];
  }
  return static_cast<int>(n);
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR wide, int cchWideChar,
                        LPSTR narrow, int cbMultiByte, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar) {
  if (!wide || cchWideChar == 0 || cbMultiByte < 0 || (cbMultiByte > 0 && !narrow) ||
      !knownCodePage(codePage) || (codePage == CP_UTF8 && (defaultChar || usedDefaultChar))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t n = cchWideChar < 0 ? std::char_traits<char16_t>::length(wide) + 1
                                  : static_cast<std::size_t>(cchWideChar);
  if (codePage == CP_UTF8) {
    std::size_t bytes = 0;
    unsigned char tmp[4];
    for (std::size_t i = 0; i < n; ++i) {
      char32_t cp = wide[i];
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
        ++i;
      } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        cp = 0xFFFD;
      }
      int len;
      if (cp < 0x80) { tmp[0] = static_cast<unsigned char>(cp); len = 1; }
      else if (cp < 0x800) { tmp[0] = 0xC0 | (cp >> 6); tmp[1] = 0x80 | (cp & 0x3F); len = 2; }
      else if (cp < 0x10000) {
        tmp[0] = 0xE0 | (cp >> 12); tmp[1] = 0x80 | ((cp >> 6) & 0x3F); tmp[2] = 0x80 | (cp & 0x3F); len = 3;
      } else {
        tmp[0] = 0xF0 | (cp >> 18); tmp[1] = 0x80 | ((cp >> 12) & 0x3F);
        tmp[2] = 0x80 | ((cp >> 6) & 0x3F); tmp[3] = 0x80 | (cp & 0x3F); len = 4;
      }
      if (cbMultiByte) {
        if (bytes + len > static_cast<std::size_t>(cbMultiByte)) {
          SetLastError(ERROR_INSUFFICIENT_BUFFER);
          return 0;
        }
        std::memcpy(narrow + bytes, tmp, len);
      }
      bytes += len;
    }
    return static_cast<int>(bytes);
  }
  // Single-byte code pages: one byte per unit. Best-fit substitutes are never
  // made, so the flag WC_NO_BEST_FIT_CHARS changes nothing here.
  if (cbMultiByte && n > static_cast<std::size_t>(cbMultiByte)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const char fallback = defaultChar ? defaultChar[0] : '?';
  BOOL used = FALSE;
  if (codePage == 20127) {
    for (std::size_t i = 0; i < n; ++i) {
      bool known = wide[i] < 0x80;
      used |= !known;
      if (cbMultiByte) narrow[i] = known ? static_cast<char>(wide[i]) : fallback;
    }
  } else {
    const auto& table = vl::cp1250::narrowTable().byte;
    for (std::size_t i = 0; i < n; ++i) {
      unsigned char b = table[wide[i]];
      bool known = b != 0 || wide[i] == 0;
      used |= !known;
      if (cbMultiByte) narrow[i] = known ? static_cast<char>(b) : fallback;
    }
  }
  if (usedDefaultChar) *usedDefaultChar = used;
  return static_cast<int>(n);
}
