// The build's text character, as the product's two builds choose it.
//
// vltools is the multibyte build (code page 1250 `char`); vlcore and the
// pieces it carries are the Unicode build (UTF-16 `char16_t`). A target of
// the Unicode build defines VL_UNICODE; TCHAR, LPCTSTR and _T follow it.
#pragma once

#include "platform/win_types.h"

#ifdef VL_UNICODE
using TCHAR = char16_t;
#define VL_TEXT_LITERAL(x) u##x
#else
using TCHAR = char;
#define VL_TEXT_LITERAL(x) x
#endif
#ifndef _T
#define _T(x) VL_TEXT_LITERAL(x)
#endif
using LPTSTR = TCHAR*;
using LPCTSTR = const TCHAR*;
