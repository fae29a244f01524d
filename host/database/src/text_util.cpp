#include "text_util.h"

#include <cstring>

#include "platform/text.h"

namespace vl::db {

std::string toUtf8(const GcChar* s) {
  if (!s) return {};
  return vl::text::toUtf8(std::u16string_view(s));
}

std::string toUtf8(std::u16string_view s) { return vl::text::toUtf8(s); }

std::u16string toWide(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return std::u16string(utf8.begin(), utf8.end());
  return vl::text::fromUtf8(utf8);
}

GcChar* newWide(std::string_view utf8) {
  std::u16string w = toWide(utf8);
  auto* out = static_cast<GcChar*>(std::malloc((w.size() + 1) * sizeof(GcChar)));
  if (!w.empty()) std::memcpy(out, w.data(), w.size() * sizeof(GcChar));
  out[w.size()] = 0;
  return out;
}

char16_t foldUnit(char16_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? static_cast<char16_t>(c - 32) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x137) return (c & 1) ? static_cast<char16_t>(c - 1) : c;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : static_cast<char16_t>(c - 1);
  if (c >= 0x14A && c <= 0x177) return (c & 1) ? static_cast<char16_t>(c - 1) : c;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : static_cast<char16_t>(c - 1);
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

std::string foldName(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    std::string out(utf8);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
  }
  std::u16string w = vl::text::fromUtf8(utf8);
  for (char16_t& c : w) c = foldUnit(c);
  return vl::text::toUtf8(w);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() == b.size()) {
    bool ascii = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
      unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 0x80 || y >= 0x80) {
        ascii = false;
        break;
      }
      if (x >= 'a' && x <= 'z') x -= 32;
      if (y >= 'a' && y <= 'z') y -= 32;
      if (x != y) return false;
    }
    if (ascii) return true;
  }
  return foldName(a) == foldName(b);
}

}  // namespace vl::db
