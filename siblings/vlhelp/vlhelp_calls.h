// What the vlhelp.dll stand-in records of the calls it gets, for the tests of
// its callers: read through the export "vlhelpCalls".
#pragma once

#include "platform/win_types.h"

struct VlHelpCalls {
  int count;
  HWND owner;
  char16_t file[MAX_PATH];
  UINT command;
  DWORD_PTR data;
};

// vlHtmlHelp's answer to every call.
constexpr int vlhelpAnswer = 4711;

using VlHelpCallsProc = const VlHelpCalls* (*)();
