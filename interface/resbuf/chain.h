// Making, copying and releasing narrow result-buffer chains.
//
// Object-id groups (codes with kGroupObjectId) are held in one of two ways:
// as entity names in chains from the host and from the host conversions, or
// as strings in chains made by buildResbufA and in the lists of the module
// interface (entity-name text, id_text.h). The keep-ids flag of the release
// and copy functions says the chain holds entity names there.
//
// Heap exhaustion: a function that cannot allocate what it needs releases
// whatever it made itself and returns null; it leaves the chains it was given
// as they were. Nothing is reported.
#pragma once

#include <cstdarg>

#include "resbuf/resbuf16.h"

// List terminators and markers of buildResbufA.
inline constexpr short kBuildEndDxf = -9;    // end of a list in DXF mode
inline constexpr short kBuildSplice = -8;    // value: an existing chain to append
inline constexpr short kXDataMarker = -3;

// A string value that leaves its group out of the list.
inline char* const kOmitString = reinterpret_cast<char*>(static_cast<std::intptr_t>(-1));

// One zeroed record (next null, restype 0), or null.
resbuf_16* newResbufA();

// A chain from pairs of a type and a value.
//
// ADS mode (mode not 0): the list ends at type 0 or RTNONE, and RTDXF0 stands
// for group 0. DXF mode (mode 0): the list ends at -9 and 0 is group 0.
// Values by class: strings a const char* (copied; null gives ""; kOmitString
// leaves the group out), points and codes without a value kind a pointer to
// three doubles, reals and 64-bit groups a double, the 16-bit kinds and
// 32-bit groups an int, entity names a pointer to two int32. -3, RTLB, RTLE
// and RTDOTE take no value. -8 takes an existing chain whose records join the
// new one. A chunk type or a code outside the table releases what was built
// and gives null; so does an empty list or an exhausted heap. A list that
// gives null has taken none of the chains of its -8 groups: each is as its
// caller gave it, and still the caller's.
resbuf_16* buildResbufA(int mode, ...);
// The same over a list the caller has started (the tools' rbList).
resbuf_16* buildResbufAV(int mode, va_list args);

// Releases every record with its strings and chunks; with keepIds, object-id
// groups hold entity names and are not freed. Null is fine. Always RTNORM.
int freeResbufA(resbuf_16* chain, bool keepIds);
inline int freeResbufA(gds_resbuf* chain, bool keepIds) {
  return freeResbufA(asNarrowChain(chain), keepIds);
}

// A deep copy up to (not including) the first code without a class; with
// firstOnly, of the first record only. Null for a null chain, for one whose
// first code has no class, and when the heap is exhausted.
resbuf_16* copyResbufA(const resbuf_16* chain, bool keepIds, bool firstOnly);

// The last record of the chain whose first record *holder points to. When
// the chain is empty, the holder itself seen as a record, so that
// lastResbuf(&head)->rbnext = rb appends in both cases; only its rbnext may
// be used then.
resbuf_16* lastResbuf(resbuf_16** holder);
