// Texts in binary files as a 32-bit little-endian byte length followed by
// the bytes, without a terminating NUL (code page 1250 in the narrow build).
#pragma once

#include "platform/afx/cfile.h"
#include "platform/afx/cstring.h"

// False on a short read, a length longer than what is left of the file
// (nothing is read past its end then), or when the file throws; the text is
// changed only by a read that succeeds.
bool readLengthString(CFile& file, CStringA& out);
// False when the file throws (what was written so far stays written).
bool writeLengthString(CFile& file, const char* text);
