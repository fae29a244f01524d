// Code page conversions in the roles of WideCharToMultiByte and
// MultiByteToWideChar. Only the code pages the product uses are known:
// 1250 (its narrow text, also CP_ACP here), 65001 (UTF-8) and 20127 (ASCII).
#pragma once

#include "platform/win_types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr UINT CP_1250 = 1250;

constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

// Windows semantics: cbMultiByte/cchWideChar of -1 means the source is
// NUL-terminated and the terminator is converted too; an output size of 0
// asks for the size needed. Returns the number of bytes/units written (or
// needed), 0 on failure with GetLastError set (ERROR_INSUFFICIENT_BUFFER,
// ERROR_INVALID_PARAMETER, ERROR_NO_UNICODE_TRANSLATION).
//
// For code page 1250 every byte has a wide form: the five bytes the code page
// leaves unassigned (0x81 0x83 0x88 0x90 0x98) map to the C1 control of the
// same value, as the home system does, so narrow text always survives a round
// trip. With WC_NO_BEST_FIT_CHARS a unit without an exact narrow form becomes
// the default character ('?' unless given) and *lpUsedDefaultChar is set.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int cchWideChar,
                        LPSTR narrow, int cbMultiByte, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR narrow, int cbMultiByte,
                        LPWSTR wide, int cchWideChar);

namespace vl::cp1250 {

// The wide form of one code page 1250 byte (never fails, see above).
char16_t toWide(unsigned char byte);
// The byte for one UTF-16 unit, or -1 when code page 1250 has no exact form.
int toNarrow(char16_t unit);

}  // namespace vl::cp1250
