// The saved form of a narrow chain: the bytes in which entity lists are
// kept in files and library records.
//
// Per entry the 16-bit group code and the value in the form of its class
// (text with its NUL; 32-bit 4 bytes; 16-bit 2; the 8-bit classes, codes
// 270-299 and 370-389, 1; binary a 16-bit length and the bytes; points 24;
// reals and 64-bit 8; codes without a class no value), all little-endian;
// handle groups and entity names are left out; the chain ends with the
// 16-bit value 0x789A. Several chains may follow one another.
#pragma once

#include "resbuf/resbuf16.h"

// The end value of a saved chain.
inline constexpr unsigned short kSavedChainEnd = 0x789A;

// Writes the chain into one new malloc block that the caller frees. The
// block's length, or -1 (nothing to free) when memory ran out.
int saveChainA(const resbuf_16* chain, unsigned char** bytes, int* length);
// Reads one chain from [*pos, end): on success *chain is the new chain (null
// for an empty one; the caller frees it), *pos moves past the end value and
// the result is the number of entries without a value class; a negative
// result, *chain null and *pos unchanged, when the bytes end first. An 8-bit
// value of group 370 from 250 to 255 reads as -6 to -1.
int loadChainA(const unsigned char** pos, const unsigned char* end, resbuf_16** chain);
