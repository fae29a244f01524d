// Text conversion between the host's UTF-16 and the modules' code page 1250.
//
// A character the code page lacks travels through narrow text as an escape:
// the seven bytes "\U+" and four hexadecimal digits of one UTF-16 unit,
// written with lower-case digits, read with either case. Each unit is
// escaped alone, so a character outside the basic plane becomes two escapes.
//
// Heap copies come from malloc and are released with free; the tool modules
// share the C runtime, so either side may free what the other made. A copy
// that cannot be allocated is returned as null.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"

// Converts `count` units (terminator included) of `wide` into `narrow`, which
// holds 7 bytes per unit. Returns `narrow`; null when either pointer is null;
// an empty string when `count` is 0 or less.
char* wideToNarrow(int count, const WCHAR* wide, char* narrow, UINT codePage);

// Converts `count` bytes (terminator included) of `narrow` into `wide`, which
// holds one unit per byte, decoding escapes. Returns `wide`; null when either
// pointer is null.
WCHAR* narrowToWide(int count, WCHAR* wide, const char* narrow, UINT codePage);

// The first escape in `text` with `left` bytes to go (terminator included),
// or null. Only the first "\U+" of the string counts: when its digits are not
// hexadecimal there is no escape, even if a later one would be valid.
const char* findEscape(const char* text, int left);

// Fills the hexadecimal digit table used by narrowToWide (done on first use).
void initHexTable();

// Heap copies (malloc).
char* dupStringA(const char* text);        // null gives ""
WCHAR* dupStringW(const WCHAR* text);      // null gives u""
void* dupBytes(const void* bytes, std::size_t size);  // null gives null
char* wideToNarrowDup(const WCHAR* text);  // code page 1250 with escapes; null gives ""
// UTF-16 with escapes decoded; null gives u"". With `cut`, a result of 256
// or more units keeps its first 255.
WCHAR* narrowToWideDup(const char* text, bool cut);

// The same conversions (code page 1250 with escapes) as owned strings; null
// gives an empty string, and so does a copy that cannot be allocated.
std::u16string wideText(const char* narrow);
inline std::u16string wideText(const std::string& narrow) { return wideText(narrow.c_str()); }
std::string narrowText(const WCHAR* wide);
inline std::string narrowText(const std::u16string& wide) { return narrowText(wide.c_str()); }

// Conversions with the thread's code page, without the escapes of the
// module interface; null or an unconvertible text gives an empty result.
std::u16string threadCodePageToWide(const char* text);
std::string wideToThreadCodePage(const WCHAR* text);

// Replaces the heap string in `*holder` by a copy of `text` (dupStringA).
void util_setString(char** holder, const char* text);
