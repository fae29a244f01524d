#include "base/number_text.h"

#include <charconv>
#include <system_error>

namespace vl {

namespace {

// from_chars takes no '+' sign; a '-' it handles itself.
std::string_view skipPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  return text;
}

template <class Number, class... Format>
number_read readNumber(std::string_view text, Number* out, Format... format) {
  if (text.empty())
    return number_read::empty;
  std::string_view digits = skipPlus(text);
  const char* end = digits.data() + digits.size();
  Number value{};
  auto [stop, error] = std::from_chars(digits.data(), end, value, format...);
  if (error != std::errc())
    return number_read::bad;
  *out = value;
  return stop == end ? number_read::ok : number_read::trailing_text;
}

}  // namespace

number_read readInt(std::string_view text, int* out) {
  return readNumber(text, out, 10);
}

number_read readReal(std::string_view text, double* out) {
  return readNumber(text, out, std::chars_format::general);
}

std::string intText(int value) {
  return std::to_string(value);
}

std::string realText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace vl
