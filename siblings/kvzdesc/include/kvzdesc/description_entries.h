// The description entries of the sibling modules KVZ_DESC.VMX and
// KVZ_INFO.VMX as their callers see them: the names and call forms. The
// callers load the modules by name and keep them loaded.
#pragma once

#include "resbuf/resbuf16.h"

namespace kvzdesc {

inline constexpr char kModuleName[] = "KVZ_DESC.VMX";

// The caller's buffer of a description holds this many bytes (at most 1023
// characters and the NUL).
inline constexpr int kDescriptionSize = 1024;

// The module's settings step of multi-selection descriptions for the
// profession letter as the command got it; 1 when the command is to go on
// selecting.
using MDescSetProc = char (*)(int rawLetter);
inline constexpr char kMDescSet[] = "MDesc_Set";

// The description of the item whose entity data the chain holds, written
// into the text (a backslash separating lines), and the item's profession
// letter into *itemLetter. False when the item has no description.
using FormatItemDescProc = bool (*)(char* text, const resbuf_16* entity, char* itemLetter,
                                    int rawLetter);
inline constexpr char kFormatItemDesc[] = "FormatItemDesc";

}  // namespace kvzdesc

namespace kvzinfo {

inline constexpr char kModuleName[] = "KVZ_INFO.VMX";

// The description of one row of an electrical route's table, formatted by
// the mask (line feeds separate lines), written into the caller's 1024-byte
// text; fields are the row's first fieldCount strings (null where the row
// is shorter). The letter written back is the item's profession.
using FormatItemDescProc = void (*)(char* text, const resbuf_16* entity, const char* mask,
                                    char* letterOut, int fieldCount, char** fields);
inline constexpr char kFormatItemDesc[] = "FormatItemDesc";

}  // namespace kvzinfo
