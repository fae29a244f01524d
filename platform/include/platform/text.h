// Whole-string conversions used inside the platform layer and by tests:
// code page 1250 narrow text, UTF-16 wide text and UTF-8 (Linux file names,
// terminal output). The product's own boundary conversion with escapes lives
// in vlcore; these are plain conversions.
#pragma once

#include <string>
#include <string_view>

namespace vl::text {

// Code page 1250 <-> UTF-16. A unit without a code page 1250 form becomes '?'.
std::u16string widen(std::string_view cp1250);
std::string narrow(std::u16string_view wide);

// UTF-8 <-> UTF-16. Ill-formed input becomes U+FFFD (to UTF-16) or the
// UTF-8 form of U+FFFD (from a lone surrogate).
std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view wide);

// Code page 1250 <-> UTF-8, through UTF-16.
std::string cp1250ToUtf8(std::string_view cp1250);
std::string utf8ToCp1250(std::string_view utf8);

// Length of a NUL-terminated wide string (std::char_traits for char16_t).
std::size_t wideLength(const char16_t* s);

}  // namespace vl::text
