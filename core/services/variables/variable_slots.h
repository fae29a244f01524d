// Function-table slots for system variables and environment values, host
// commands, symbol-table records, dictionary entries, drawing files and text
// extents. Narrow strings are code page 1250 with escapes; chains handed out
// carry object-id groups as entity-name text.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

struct Export2D;
struct dictIterator;

// Variables and environment values.
// Slot 28: the variable as a node of restype `type`, kept until the next
// call of slot 28 or 29; null when it cannot be read (nothing kept).
resbuf_16* GetVarRb(const char* name, int type);
// Slot 29: slot 28 with type 5005; the kept string, null when the variable
// cannot be read or is not a string.
const char* GetVarString(const char* name);
// Frees the value slots 28 and 29 keep (shut-down does it).
void freeKeptVariable();
// Slot 97: sets the variable from the chain's first record; the host's
// result (-5001 without a name or value).
int SetVarRb(const char* name, const resbuf_16* value);
// Slots 32 and 33: the drawing scale (100 for 1:100) and the drawing units
// per metre that the dispatcher cached at the start of the command.
double GetDrawingScale();
int GetDrawingUnits();
int GetCurrentColor();     // 61
// Slot 46: 2 while the dispatcher runs a command, else CMDACTIVE without
// its bit 16 read as 1 (something active) or 0; -1 when unreadable.
int IsCommandActive();
bool HasNoDrawing();  // 105
// Slot 40: a new 4096-byte buffer (the caller releases it with delete[])
// with the process environment value, or when that is empty the host
// environment value; an empty text when neither has one.
inline constexpr int kEnvStringSize = 4096;
char* GetEnvString(const char* name);
// Slot 41: the process environment value, then the host environment value;
// the latter's result.
int WriteEnvString(const char* name, const char* value);

// Commands.
int ExecCommand(const char* command);                    // 21
int ExecCommandEx(const char* command, int withDialog);  // 63
int ExecCommandInteractive(const char* command);         // 93
// Slot 88: switches layer-key mapping of command strings, layer slots and
// the selection buffer (layer_key_mapping.h); the previous state.
bool SetLayerKeyMapping(int on);

// Slot 43: the record of the symbol table, kept until the next call.
resbuf_16* TableSearch(const char* table, const char* name);
// Slots 55 to 57: iteration over an entry of the named-objects dictionary.
dictIterator* OpenDictionary(const char* name);
resbuf_16* DictionaryNext(dictIterator* it, const char** key, int restart);
void CloseDictionary(dictIterator* it);
bool IsStringGroupCode(int code);  // 64
bool IsBinaryGroupCode(int code);  // 65

// Drawing files.
int InsertDrawingW(const WCHAR* file, const double* point);                  // 120
int InsertDrawing(const char* file, const double* point, int unused);        // 121
int WriteDrawingW(const WCHAR* dwgFile, const WCHAR* dxfFile);               // 122
int WriteDrawing(const char* dwgFile, const char* dxfFile, int unused1, int unused2);  // 123
bool ReadDrawingW(const WCHAR* file);                                        // 124
bool ReadDrawing(const char* file);                                          // 125

// Slots 131 and 132: the width and height of a text in a text style of the
// working drawing at a height; false (outputs unchanged) without text or
// style, or when the style is missing.
bool GetTextExtentsW(const WCHAR* text, const WCHAR* style, double height, double unused,
                     double* width, double* heightOut);
bool GetTextExtents(const char* text, const char* style, double height, double unused,
                    double* width, double* heightOut);

// Puts the slots above into the table.
void fillVariableSlots(Export2D& t);
