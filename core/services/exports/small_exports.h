// The small exports of vlcore that tool modules and sibling programs bind
// by name: messages, paths, drawing queries and empty compatibility entries.
#pragma once

#include "platform/win_types.h"

// A line feed, then the text, on the command line; the second print's result.
VL_EXPORT int alt_prompt(const char* text);
// A message box over the main window with the text, caption "VARLEK 2D" and
// the error icon; nothing for a null text.
VL_EXPORT void err_message(const char* text);
// which 1: the product's registry path, at most size - 1 characters and
// buffer[size - 1] set to 0; true. Any other which: false, buffer unchanged.
VL_EXPORT bool getproperty(int which, WCHAR* buffer, int size);
// The folder of the host program (narrow, at most size bytes).
VL_EXPORT void GetAcadPath(char* buffer, int size);
// DIMSTYLE into buffer (at most size - 1 characters), "Standard" when it
// cannot be read.
VL_EXPORT int GetDimstyle(char* buffer, int size);
// The handle of a block definition of the working drawing as hexadecimal
// text, or an empty text. `handle` holds at least kBlockHandleBytes.
inline constexpr int kBlockHandleBytes = 17;
VL_EXPORT void GetBlockHandle(const char* blockName, char* handle);
// The drawing units per metre and the drawing scale cached for the running
// command; returns units.
VL_EXPORT int* GetAcadUnits(int* units, double* scale);
// Registers an XData application in the working drawing; true when the
// host added it (false when it was registered already).
VL_EXPORT bool RegAppBin(const char* appName);
VL_EXPORT bool CreateDefLineType();
VL_EXPORT void RedrawEnts(int, int);
VL_EXPORT int alt_acadbus();
VL_EXPORT void SET_POSMODE();
VL_EXPORT void unlink_DXF();
