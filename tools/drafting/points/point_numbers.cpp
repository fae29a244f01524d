// Point number texts.
#include "drafting/points/point_numbers.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The integer at the start of the text, as the standard conversion reads
// it; false when it does not fit 64 bits.
bool leadingInteger(const char* text, long long& value) {
  const char* p = text ? text : "";
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  unsigned long long magnitude = 0;
  const unsigned long long limit = negative ? 0ull + LLONG_MAX + 1 : LLONG_MAX;
  for (; *p >= '0' && *p <= '9'; ++p) {
    unsigned digit = unsigned(*p - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? (magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude))
                   : static_cast<long long>(magnitude);
  return true;
}

// Past the leading run of blanks, tabs and '-'.
const char* pastLeadingRun(const char* text) {
  const char* p = text ? text : "";
  while (*p == ' ' || *p == '\t' || *p == '-') ++p;
  return p;
}

int leadingZeros(const char* text) {
  const char* p = pastLeadingRun(text);
  int zeros = 0;
  while (p[zeros] == '0') ++zeros;
  return zeros;
}

int decimalDigits(long long value) {
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

// "%lld" of the value with that many '0' after the sign of a negative
// value or in front of a positive one.
CString withZeros(long long value, int zeros) {
  std::string text = std::to_string(value);
  if (zeros > 0) text.insert(value < 0 ? 1 : 0, std::size_t(zeros), '0');
  return CString(text.c_str());
}

}  // namespace

CString nextPointNumber(const char* number) {
  long long v = 0;
  if (!leadingInteger(number, v) || v == LLONG_MAX) return CString(number ? number : "");
  int zeros = leadingZeros(number);
  long long w = v + 1;
  if (w != 0 && (v == 0 || decimalDigits(v) != decimalDigits(w) || w == 1)) {
    if (w > 0)
      --zeros;
    else if (zeros != 0)
      ++zeros;
  }
  return withZeros(w, zeros);
}

bool numberFromLabel(const char* text, CString& number) {
  long long value = 0;
  if (!leadingInteger(text, value)) return false;
  if (value != 0) {
    number = withZeros(value, leadingZeros(text));
    return true;
  }
  const char* rest = pastLeadingRun(text);
  for (const char* p = rest; *p; ++p)
    if (*p != '0') return false;
  number = rest;
  return true;
}
