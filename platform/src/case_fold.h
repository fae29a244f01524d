// Case folding for the names the home system compares without case: INI
// sections and keys, registry keys and value names. Each UTF-16 unit maps to
// its simple upper-case form, as the home system's name comparison does, for
// the scripts the product meets (Latin with the Czech letters, Greek,
// Cyrillic); other units stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace vl::platform {

inline char16_t upperUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17E) {
    bool oddIsUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;
    bool odd = (c & 1) != 0;
    if (oddIsUpper) return odd ? c : char16_t(c - 1);
    return odd ? char16_t(c - 1) : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return char16_t(c - 0x20);
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x430 && c <= 0x44F) return char16_t(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
  return c;
}

inline std::u16string foldCase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = upperUnit(c);
  return out;
}

inline bool equalNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperUnit(a[i]) != upperUnit(b[i])) return false;
  return true;
}

}  // namespace vl::platform
