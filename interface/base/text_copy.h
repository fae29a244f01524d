// Small text helpers shared by the narrow and the wide build: ASCII texts in
// either character type, and strings handed out to callers.
//
// Strings, arrays and blocks that the stores hand out are allocated with
// malloc and the caller releases them with free(): the product frees them
// across module boundaries, where only the C runtime's allocator is shared.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace vl {

// An ASCII text in the given character type.
template <class Char>
std::basic_string<Char> asciiText(std::string_view ascii) {
  return std::basic_string<Char>(ascii.begin(), ascii.end());
}

// The text as ASCII bytes; false when it holds anything else.
template <class Char>
bool toAscii(std::basic_string_view<Char> text, std::string& ascii) {
  ascii.clear();
  ascii.reserve(text.size());
  for (Char c : text) {
    auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    if (unit > 0x7F)
      return false;
    ascii.push_back(static_cast<char>(unit));
  }
  return true;
}

// A NUL-terminated copy for the caller, who frees it; null when out of memory.
template <class Char>
Char* mallocText(std::basic_string_view<Char> text) {
  auto* copy = static_cast<Char*>(std::malloc((text.size() + 1) * sizeof(Char)));
  if (!copy)
    return nullptr;
  if (!text.empty())
    std::memcpy(copy, text.data(), text.size() * sizeof(Char));
  copy[text.size()] = Char();
  return copy;
}

// A null text reads as empty.
template <class Char>
std::basic_string_view<Char> textOrEmpty(const Char* text) {
  return text ? std::basic_string_view<Char>(text) : std::basic_string_view<Char>();
}

}  // namespace vl
