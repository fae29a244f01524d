// Character rules of the XML library: white space and names compared
// without case (ASCII letters only, as _stricmp in the C locale).
#pragma once

#include <cstddef>

// Tab, line feed, carriage return and space; nothing else.
inline bool xmlIsWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

inline char xmlAsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

inline bool xmlNameEquals(const char* a, const char* b) {
  for (; *a && xmlAsciiLower(*a) == xmlAsciiLower(*b); ++a, ++b) {
  }
  return xmlAsciiLower(*a) == xmlAsciiLower(*b);
}

// Whether `text` begins with `prefix`, without case; the prefix's length.
inline std::size_t xmlStartsWithNoCase(const char* text, const char* prefix) {
  std::size_t n = 0;
  for (; prefix[n]; ++n)
    if (xmlAsciiLower(text[n]) != xmlAsciiLower(prefix[n])) return 0;
  return n;
}
