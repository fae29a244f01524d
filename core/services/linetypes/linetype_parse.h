// Parsing of one linetype of a .LIN file (used by linetypeLibrary).
#pragma once

#include <cstddef>

#include "services/linetypes/linetype_library.h"

// One linetype from its header line and its pattern, each ended by a zero
// byte. On success the strings of `record` point into the two texts and are
// ended there with zero bytes; on failure the texts may be left changed.
bool parseLinetype(char* header, char* pattern, linetypeRecord& record);

// The length of the longest decimal number at the start of [text, end):
// optional sign, digits with an optional fraction, or a fraction alone, and
// an optional exponent (kept only with its digits); 0 when there is none.
std::size_t scanDecimal(const char* text, const char* end);
