// Comparing names of the drawing's own vocabulary (entity types, BYBLOCK,
// class markers) without regard to the case of ASCII letters.
#pragma once

inline bool equalsNoCase(const char* a, const char* b) {
  if (!a || !b) return a == b;
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  for (; *a && *b; ++a, ++b)
    if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}
