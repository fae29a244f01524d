// The reader of DXFAID.DLL: the entities of an ASCII drawing exchange file
// as narrow entity-data chains, one chain per entity of the ENTITIES
// section, in file order.
//
// Each chain starts with the entity's group 0 and holds its groups as they
// stand in the file: a point's coordinates (10 with 20 and 30, 11 with 21
// and 31, ...; 1010 with 1020 and 1030, ...) join into one point record
// (z 0 when the file gives none), strings stay code page 1250 bytes,
// object references (330-369) stay their handle text. Binary chunks (310-
// 319, 1004) are read from their hexadecimal text.
//
// A damaged file is refused as a whole: a group code that is not a number
// or not a known code, a value that does not read as its code's kind or
// lies outside its range, a point without its y, a file that ends inside a
// pair, no ENTITIES section or one without its ENDSEC. Nothing of a
// refused file is kept.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "resbuf/resbuf16.h"

namespace dxfaid {

// The chains of the file's entities (the caller frees each with
// freeResbufA(chain, false)); false with the reason, `chains` left empty,
// for a damaged file.
bool readEntities(const char* data, std::size_t size, std::vector<resbuf_16*>& chains, std::string& error);

void freeChains(std::vector<resbuf_16*>& chains);

}  // namespace dxfaid
