// KVZ_INFO.VMX: building-services item information.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "recorder.h"

VL_EXPORT int KVZ_SHOW_INFO(HWND a0, void* a1) { return recorder::record("KVZ_SHOW_INFO", a0, a1); }
VL_EXPORT int KVZ_DESC(HWND a0, void* a1, int a2, double a3, const char* a4) {
  return recorder::record("KVZ_DESC", a0, a1, a2, a3, a4);
}
VL_EXPORT int KVZ_LIN(HWND a0, void* a1, int a2, double a3) {
  return recorder::record("KVZ_LIN", a0, a1, a2, a3);
}
VL_EXPORT int KVZ_CUT(HWND a0, void* a1, int a2, double a3, const char* a4) {
  return recorder::record("KVZ_CUT", a0, a1, a2, a3, a4);
}
VL_EXPORT int KVZ_INFO(HWND a0, int a1) { return recorder::record("KVZ_INFO", a0, a1); }
VL_EXPORT int KVZ_SET(HWND a0) { return recorder::record("KVZ_SET", a0); }
VL_EXPORT int KVZ_FLANGE(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("KVZ_FLANGE", a0, a1, a2, a3);
}
VL_EXPORT int KVZ_ZLEVEL1(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_ZLEVEL1", a0, a1, a2);
}
VL_EXPORT int KVZ_ZLEVEL2(HWND a0) { return recorder::record("KVZ_ZLEVEL2", a0); }
VL_EXPORT int KVZ_RASTR(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_RASTR", a0, a1, a2);
}
VL_EXPORT int KVZ_DESCLIN(HWND a0, int a1, double a2) {
  return recorder::record("KVZ_DESCLIN", a0, a1, a2);
}
VL_EXPORT int KVZ_PLEAT(HWND a0) { return recorder::record("KVZ_PLEAT", a0); }
VL_EXPORT int KVZ_DESC_EX(HWND a0, int a1, double a2, const char* a3) {
  return recorder::record("KVZ_DESC_EX", a0, a1, a2, a3);
}

// The description of an electrical route's table row: every "#E" followed
// by a number n in the mask becomes field n (nothing for a missing field),
// the rest is copied; at most 1023 characters. The letter is E.
VL_EXPORT void FormatItemDesc(char* text, const void*, const char* mask, char* letterOut,
                              int fieldCount, char** fields) {
  recorder::record("FormatItemDesc", mask, fieldCount);
  std::string out;
  for (const char* at = mask ? mask : ""; *at;) {
    if (at[0] == '#' && at[1] == 'E' && std::isdigit(static_cast<unsigned char>(at[2]))) {
      char* end = nullptr;
      long n = std::strtol(at + 2, &end, 10);
      if (fields && n < fieldCount && fields[n])
        out += fields[n];
      at = end;
    } else {
      out += *at++;
    }
  }
  if (!text)
    return;
  out.resize(std::min<std::size_t>(out.size(), 1023));
  std::memcpy(text, out.c_str(), out.size() + 1);
  if (letterOut)
    *letterOut = 'E';
}
