#include "text/text_conversion.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "text/boundary_text.h"
#include "platform/codepage.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kEscapeSize = 7;  // "\U+" and four digits

// Hexadecimal digit table: a positive entry marks a digit. Built on first
// use, once, also when two threads get there together.
using HexTable = std::array<signed char, 256>;

const HexTable& hexTable() {
  static const HexTable table = [] {
    HexTable t;
    for (int c = 0; c < 256; ++c)
      t[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') ? 1 : -1;
    return t;
  }();
  return table;
}

bool isHexDigit(const HexTable& table, char c) { return table[static_cast<unsigned char>(c)] > 0; }

int hexValue(char c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

void writeEscape(char* out, WCHAR unit) {
  static const char kDigits[] = "0123456789abcdef";
  out[0] = '\\';
  out[1] = 'U';
  out[2] = '+';
  out[3] = kDigits[(unit >> 12) & 0xF];
  out[4] = kDigits[(unit >> 8) & 0xF];
  out[5] = kDigits[(unit >> 4) & 0xF];
  out[6] = kDigits[unit & 0xF];
}

// findEscape over [text, end), where `end` is at most the first NUL.
const char* findEscapeIn(const HexTable& digits, const char* text, const char* end) {
  if (end - text < static_cast<std::ptrdiff_t>(kEscapeSize)) return nullptr;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\\', end - p)));
       ++p) {
    if (end - p < 3) return nullptr;
    if (p[1] != 'U' || p[2] != '+') continue;
    // The first "\U+" decides: an escape or none at all.
    if (end - p < static_cast<std::ptrdiff_t>(kEscapeSize)) return nullptr;
    for (int i = 3; i < 7; ++i)
      if (!isHexDigit(digits, p[i])) return nullptr;
    return p;
  }
  return nullptr;
}

// Converts a run of `n` bytes into `out` with `space` units; a run the code
// page rejects becomes question marks. Returns the units written.
int convertRun(UINT codePage, const char* run, int n, WCHAR* out, int space) {
  int written = MultiByteToWideChar(codePage, 0, run, n, out, space);
  if (written > 0) return written;
  for (int i = 0; i < n; ++i) out[i] = u'?';
  return n;
}

// Units converted with one call of the code page conversion.
constexpr int kRunUnits = 256;

// Converts one unit into `out` and returns the end of what was written: its
// byte, or an escape when the code page has no exact form of it.
char* convertUnit(UINT codePage, const WCHAR* unit, char* out) {
  BOOL usedDefault = FALSE;
  int written = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, unit, 1, out, kEscapeSize,
                                    nullptr, &usedDefault);
  if (written == 1 && !usedDefault) return out + 1;
  if (*unit == 0) {
    *out = '\0';  // a code page that cannot convert still ends the text
    return out + 1;
  }
  writeEscape(out, *unit);
  return out + kEscapeSize;
}

// Converts `k` (at most kRunUnits) units into `out`, which has room for 7
// bytes per unit, and returns the end of what was written. The code page is
// single-byte and converts each unit alone, so the run is converted with one
// call; a unit that came out as the default character without being a
// question mark itself has no form in the code page and becomes an escape,
// the bytes after it moved along in place.
char* convertUnits(UINT codePage, const WCHAR* wide, int k, char* out) {
  BOOL usedDefault = FALSE;
  int written = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, k, out, k, nullptr,
                                    &usedDefault);
  if (written == k && !usedDefault) return out + k;
  if (written != k) {
    for (int i = 0; i < k; ++i) out = convertUnit(codePage, wide + i, out);
    return out;
  }
  int failed[kRunUnits];
  int count = 0;
  for (const char* p = out; (p = static_cast<const char*>(std::memchr(p, '?', out + k - p))); ++p) {
    int i = static_cast<int>(p - out);
    if (wide[i] != u'?') failed[count++] = i;
  }
  // From the last failed unit back, so that nothing is overwritten before
  // it has moved: the bytes after failed unit j go 6 * (j + 1) further on.
  constexpr int kGrowth = static_cast<int>(kEscapeSize) - 1;
  int after = k;
  for (int j = count - 1; j >= 0; --j) {
    int at = failed[j];
    std::memmove(out + at + 1 + (j + 1) * kGrowth, out + at + 1, after - at - 1);
    writeEscape(out + at + j * kGrowth, wide[at]);
    after = at;
  }
  return out + k + count * kGrowth;
}

}  // namespace

void initHexTable() { hexTable(); }

const char* findEscape(const char* text, int left) {
  if (!text || left < static_cast<int>(kEscapeSize)) return nullptr;
  return findEscapeIn(hexTable(), text, text + strnlen(text, static_cast<std::size_t>(left)));
}

char* wideToNarrow(int count, const WCHAR* wide, char* narrow, UINT codePage) {
  if (!wide || !narrow) return nullptr;
  narrow[0] = '\0';
  char* out = narrow;
  for (int i = 0; i < count;) {
    int k = count - i < kRunUnits ? count - i : kRunUnits;
    out = convertUnits(codePage, wide + i, k, out);
    i += k;
  }
  return narrow;
}

WCHAR* narrowToWide(int count, WCHAR* wide, const char* narrow, UINT codePage) {
  if (!wide || !narrow) return nullptr;
  const HexTable& digits = hexTable();
  wide[0] = u'\0';
  if (count <= 0) return wide;
  // Escapes are looked for up to the end of the string; bytes after an
  // embedded NUL are converted as they stand.
  const char* const escapeEnd = narrow + strnlen(narrow, static_cast<std::size_t>(count));
  const char* in = narrow;
  WCHAR* out = wide;
  int bytesLeft = count;
  int unitsLeft = count;
  for (const char* esc = findEscapeIn(digits, in, escapeEnd); esc;
       esc = findEscapeIn(digits, in, escapeEnd)) {
    int n = static_cast<int>(esc - in);
    if (n > 0) {
      int a = convertRun(codePage, in, n, out, unitsLeft);
      bytesLeft -= n;
      unitsLeft -= a;
      out += a;
      in = esc;
    }
    *out++ = static_cast<WCHAR>(hexValue(in[3]) << 12 | hexValue(in[4]) << 8 |
                                hexValue(in[5]) << 4 | hexValue(in[6]));
    --unitsLeft;
    bytesLeft -= kEscapeSize;
    in += kEscapeSize;
  }
  if (bytesLeft > 0) {
    int written = MultiByteToWideChar(codePage, 0, in, bytesLeft, out, unitsLeft);
    if (written <= 0) {
      // One question mark per byte, and the text still ends inside the buffer.
      for (int i = 0; i < bytesLeft; ++i) out[i] = u'?';
      out[bytesLeft < unitsLeft ? bytesLeft : unitsLeft - 1] = u'\0';
    }
  }
  return wide;
}

char* dupStringA(const char* text) {
  if (!text) text = "";
  std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

WCHAR* dupStringW(const WCHAR* text) {
  if (!text) text = u"";
  std::size_t size = (vl::text::wideLength(text) + 1) * sizeof(WCHAR);
  auto* copy = static_cast<WCHAR*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

void* dupBytes(const void* bytes, std::size_t size) {
  if (!bytes) return nullptr;
  void* copy = std::malloc(size ? size : 1);
  if (copy && size) std::memcpy(copy, bytes, size);
  return copy;
}

void util_setString(char** holder, const char* text) {
  if (!holder) return;
  // Copy first: the new text may be the held one.
  char* copy = dupStringA(text);
  std::free(*holder);
  *holder = copy;
}

char* wideToNarrowDup(const WCHAR* text) {
  if (!text) return dupStringA("");
  NarrowResult narrow(text);
  return narrow ? dupStringA(narrow) : nullptr;
}

WCHAR* narrowToWideDup(const char* text, bool cut) {
  if (!text) return dupStringW(u"");
  WideArgument wide(text);
  if (!wide) return nullptr;
  WCHAR* copy = dupStringW(wide);
  if (copy && cut && vl::text::wideLength(copy) >= 256) copy[255] = u'\0';
  return copy;
}

std::u16string wideText(const char* narrow) {
  WCHAR* wide = narrowToWideDup(narrow, false);
  std::u16string result = wide ? wide : u"";
  std::free(wide);
  return result;
}

std::string narrowText(const WCHAR* wide) {
  char* narrow = wideToNarrowDup(wide);
  std::string result = narrow ? narrow : "";
  std::free(narrow);
  return result;
}

std::u16string threadCodePageToWide(const char* text) {
  if (!text) return std::u16string();
  int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units <= 0) return std::u16string();
  std::u16string wide(std::size_t(units), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), units);
  wide.resize(std::size_t(units - 1));
  return wide;
}

std::string wideToThreadCodePage(const WCHAR* text) {
  if (!text) return std::string();
  int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string narrow(std::size_t(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
  narrow.resize(std::size_t(bytes - 1));
  return narrow;
}
