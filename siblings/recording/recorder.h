// The recording stand-ins of the tool modules that built-in commands load.
// Every export appends one line to the file named by the process
// environment value VL_SIBLING_LOG: its name and its arguments (integers in
// decimal, reals with %g, texts in brackets, pointers as "ptr" or "null").
// It answers VL_SIBLING_ANSWER read as a number, 1 when unset.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/system.h"
#include "platform/win_types.h"

namespace recorder {

inline std::string envValue(const char16_t* name) {
  char16_t value[1024] = {};
  DWORD length = GetEnvironmentVariableW(name, value, 1024);
  if (length == 0 || length >= 1024) return {};
  return std::string(value, value + length);
}

inline std::string show(int v) { return std::to_string(v); }
inline std::string show(unsigned long v) { return std::to_string(v); }
inline std::string show(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
// Built by appending: g++ 12 at -O2 warns, wrongly, of overlapping copies
// in "literal" + std::string (GCC bug 105329).
inline std::string show(const char* v) {
  if (!v) return "null";
  std::string s = "[";
  s += v;
  s += ']';
  return s;
}
inline std::string show(const double* v) {
  if (!v) return "null";
  std::string s = "*";
  s += show(*v);
  return s;
}
template <typename T>
std::string show(T* v) {
  return v ? "ptr" : "null";
}

template <typename... A>
int record(const char* name, A... args) {
  std::string line = name;
  ((line += ' ', line += show(args)), ...);
  std::string file = envValue(u"VL_SIBLING_LOG");
  if (!file.empty())
    if (FILE* f = std::fopen(file.c_str(), "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  std::string answer = envValue(u"VL_SIBLING_ANSWER");
  return answer.empty() ? 1 : std::atoi(answer.c_str());
}

}  // namespace recorder
