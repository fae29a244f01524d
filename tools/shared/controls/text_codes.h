// The host's text control codes: "%%d" (degree sign), "%%p" (plus-minus)
// and "%%c" (diameter) each stand for one character; any case.
#pragma once

#include "platform/afx/cstring.h"

// The text with each code replaced by its character (code page 1250: 0xB0,
// 0xB1; the diameter as 0xD8, the byte the host's fonts draw it at), so
// that its length is the number of characters shown. Other text is copied
// unchanged.
void expandTextCodes(CStringA& out, const char* text);
