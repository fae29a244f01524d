// The record-by-record copy shared by copyResbufA and the host conversions.
#pragma once

#include "resbuf/resbuf16.h"

namespace vl::resbuf {

// Makes a heap copy of a string value (narrow or wide, converted or not);
// null when the heap is exhausted.
using StringCopy = void* (*)(const void* text);

// Copies records of `chain` until a code without a class, copying string
// values with `copyString` (object-id groups too, unless keepIds, when their
// entity names are copied). Null for an empty copy or on heap exhaustion
// (the partial copy released).
resbuf_16* copyChain(const resbuf_16* chain, bool keepIds, bool firstOnly,
                     StringCopy copyString);

// Releases a chain made by copyChain (strings of either width).
void releaseChain(resbuf_16* chain, bool keepIds);

// The string-valued records an in-place conversion changes: string class
// without the object-id flag.
bool convertsInPlace(int code);

// Replaces every string of `chain` that convertsInPlace with `copyString` of
// it, releasing the old one. All or nothing: when the heap is exhausted the
// chain is left as it was and the result is false.
bool replaceStrings(resbuf_16* chain, StringCopy copyString);

}  // namespace vl::resbuf
