#include "dispatch/diesel/diesel_numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::size_t skipBlanks(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return i;
}

// A space or tab at or after `from` makes the argument invalid.
bool nothingBadAfter(std::u16string_view text, std::size_t from) {
  return text.find_first_of(u" \t", from) == std::u16string_view::npos;
}

constexpr int kMaxFixedPrecision = 1100;  // more than the 1074 decimals of any double

}  // namespace

bool dieselReadInteger(std::u16string_view argument, int& value) {
  std::size_t i = skipBlanks(argument);
  bool negative = false;
  if (i < argument.size() && (argument[i] == u'+' || argument[i] == u'-')) negative = argument[i++] == u'-';
  std::size_t digits = i;
  std::int64_t magnitude = 0;
  const std::int64_t limit = std::int64_t(INT_MAX) + 1;
  while (i < argument.size() && isDigit(argument[i])) {
    magnitude = std::min(limit, magnitude * 10 + (argument[i] - u'0'));
    ++i;
  }
  if (i == digits) {  // no conversion: the whole argument follows "the number"
    value = 0;
    return nothingBadAfter(argument, 0);
  }
  std::int64_t signedValue = negative ? -magnitude : magnitude;
  value = int(std::clamp<std::int64_t>(signedValue, INT_MIN, INT_MAX));
  return nothingBadAfter(argument, i);
}

bool dieselReadReal(std::u16string_view argument, double& value) {
  std::size_t i = skipBlanks(argument);
  std::string number = "0";  // the digits, point and exponent in ASCII, without the sign
  bool negative = false;
  if (i < argument.size() && (argument[i] == u'+' || argument[i] == u'-')) negative = argument[i++] == u'-';

  std::size_t mantissaDigits = 0;
  long leadingExponent = 0;  // decimal magnitude of the first significant digit
  bool seenSignificant = false;
  long integerDigits = 0;
  for (; i < argument.size() && isDigit(argument[i]); ++i, ++mantissaDigits) {
    number += char(argument[i]);
    if (argument[i] != u'0') seenSignificant = true;
    if (seenSignificant) ++integerDigits;
  }
  if (seenSignificant) leadingExponent = integerDigits - 1;
  if (i < argument.size() && argument[i] == u'.') {
    std::size_t after = i + 1;
    std::size_t fraction = 0;
    long zeros = 0;
    while (after + fraction < argument.size() && isDigit(argument[after + fraction])) {
      char16_t c = argument[after + fraction];
      if (!seenSignificant) {
        if (c == u'0') {
          ++zeros;
        } else {
          seenSignificant = true;
          leadingExponent = -(zeros + 1);
        }
      }
      ++fraction;
    }
    if (mantissaDigits + fraction > 0) {  // "5." and ".5" are numbers, "." is not
      if (fraction > 0) number += '.';
      for (std::size_t k = 0; k < fraction; ++k) number += char(argument[after + k]);
      mantissaDigits += fraction;
      i = after + fraction;
    }
  }
  if (mantissaDigits == 0) {
    value = 0;
    return nothingBadAfter(argument, 0);
  }
  // The exponent counts only when digits follow its letter and sign.
  if (i < argument.size() && (argument[i] == u'e' || argument[i] == u'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < argument.size() && (argument[j] == u'+' || argument[j] == u'-')) negativeExponent = argument[j++] == u'-';
    if (j < argument.size() && isDigit(argument[j])) {
      long exponent = 0;
      for (; j < argument.size() && isDigit(argument[j]); ++j)
        exponent = std::min(100000L, exponent * 10 + (argument[j] - u'0'));
      if (negativeExponent) exponent = -exponent;
      number += 'e';
      number += std::to_string(exponent);
      leadingExponent += exponent;
      i = j;
    }
  }

  double magnitude = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
  (void)end;
  if (error == std::errc::result_out_of_range)
    magnitude = seenSignificant && leadingExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  value = negative ? -magnitude : magnitude;
  return nothingBadAfter(argument, i);
}

std::string dieselFixed(double value, int precision) {
  precision = std::clamp(precision, 0, kMaxFixedPrecision);
  char buffer[kMaxFixedPrecision + 400];  // sign, 309 integer digits, point, decimals
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (error != std::errc()) return std::string();
  return std::string(buffer, end);
}

void dieselTrimZeros(std::string& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

std::string dieselFormatReal(double value) {
  std::string text = dieselFixed(value, 8);
  dieselTrimZeros(text);
  return text;
}

std::u16string dieselWiden(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }
