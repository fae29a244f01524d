// The product's help library vlhelp.dll, a sibling of the host module, for
// the dialogs that open a numbered topic of the product's help.
#pragma once

#include "platform/win_types.h"

// Calls the library's "vlHtmlHelp" with the owner, the help file (code page
// 1250), the command and its data, and answers its result; 0 when the
// library or its entry is missing. The library is taken from the host
// module's folder only (loadSiblingModule), never from the current folder
// or the search path, and stays loaded once found.
int siblingHtmlHelp(HWND owner, const char* helpFile, UINT command, DWORD_PTR data);
