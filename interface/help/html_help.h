// HTML help through the product's help library "vlhelp.dll" (wide build).
#pragma once

#include "platform/win_types.h"

// The signature of the help library's "vlHtmlHelp" export.
using VlHtmlHelpProc = int (*)(HWND owner, const char16_t* file, UINT command, DWORD_PTR data);

// Calls the help library's "vlHtmlHelp" with the same arguments and returns
// its result; 0 when the library or the export is missing. The library is
// loaded by name on the first call that finds it and is never freed.
int callHtmlHelp(HWND owner, const char16_t* file, UINT command, DWORD_PTR data);
