// Code page 1250 string literals from UTF-8 sources:
//
//   using namespace vl::literals;
//   const char* title = "Příliš žluťoučký kůň"_cp1250;
//
// gives a pointer to a static NUL-terminated array of code page 1250 bytes,
// converted at compile time. A character without a code page 1250 form (or
// a literal that is not well-formed UTF-8) does not compile.
#pragma once

#include <cstddef>

#include "platform/cp1250_table.h"

namespace vl {

namespace cp1250_literal_detail {
// Not constexpr on purpose: reaching one of these during the compile-time
// conversion makes the literal ill-formed, and the compiler names the reason.
void characterWithoutCp1250Form();
void malformedUtf8InLiteral();
}  // namespace cp1250_literal_detail

// The converted text; N is the UTF-8 size with its terminator, which is
// never less than the code page 1250 size. The bytes after the text are 0.
template <std::size_t N>
struct Cp1250Literal {
  char bytes[N] = {};
  std::size_t size = 0;

  consteval Cp1250Literal(const char (&utf8)[N]) {
    std::size_t i = 0;
    while (i + 1 < N) {
      char32_t cp = static_cast<unsigned char>(utf8[i]);
      int extra = cp < 0x80 ? 0 : cp >= 0xC2 && cp < 0xE0 ? 1 : cp >= 0xE0 && cp < 0xF0 ? 2
                : cp >= 0xF0 && cp < 0xF5 ? 3 : -1;
      if (extra < 0 || i + 1 + extra >= N) cp1250_literal_detail::malformedUtf8InLiteral();
      cp &= extra == 0 ? 0x7F : 0x3F >> extra;
      for (int k = 1; k <= extra; ++k) {
        unsigned char c = static_cast<unsigned char>(utf8[i + k]);
        if ((c & 0xC0) != 0x80) cp1250_literal_detail::malformedUtf8InLiteral();
        cp = (cp << 6) | (c & 0x3F);
      }
      if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || (cp >= 0xD800 && cp < 0xE000))
        cp1250_literal_detail::malformedUtf8InLiteral();
      int b = cp > 0xFFFF ? -1 : cp1250::byteOf(static_cast<char16_t>(cp));
      if (b < 0) cp1250_literal_detail::characterWithoutCp1250Form();
      bytes[size++] = static_cast<char>(b);
      i += 1 + extra;
    }
  }
};

namespace literals {

template <Cp1250Literal L>
constexpr const char* operator""_cp1250() {
  return L.bytes;
}

}  // namespace literals
}  // namespace vl
