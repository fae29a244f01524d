#include "platform/text.h"

#include "platform/codepage.h"

namespace vl::text {

std::u16string widen(std::string_view cp1250) {
  std::u16string out(cp1250.size(), u'\0');
  for (std::size_t i = 0; i < cp1250.size(); ++i)
    out[i] = vl::cp1250::toWide(static_cast<unsigned char>(cp1250[i]));
  return out;
}

std::string narrow(std::u16string_view wide) {
  std::string out(wide.size(), '\0');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    int b = vl::cp1250::toNarrow(wide[i]);
    out[i] = static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

std::u16string fromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string toUtf8(std::u16string_view wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string cp1250ToUtf8(std::string_view cp1250) { return toUtf8(widen(cp1250)); }
std::string utf8ToCp1250(std::string_view utf8) { return narrow(fromUtf8(utf8)); }

std::size_t wideLength(const char16_t* s) { return std::char_traits<char16_t>::length(s); }

}  // namespace vl::text
