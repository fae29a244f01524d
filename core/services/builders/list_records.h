// Small record operations on entity lists (narrow chains in the form of the
// module interface: object-id groups hold entity-name text).
#pragma once

#include "resbuf/resbuf16.h"

namespace builders {

// The first record of `code` from `rb` on, or null.
resbuf_16* findCode(resbuf_16* rb, int code);
const resbuf_16* findCode(const resbuf_16* rb, int code);

// The text of the first group 0, or null.
const char* entityType(const resbuf_16* list);

// ASCII comparison without case; null equals nothing.
bool equalsNoCase(const char* a, const char* b);
inline bool isType(const resbuf_16* list, const char* type) {
  return equalsNoCase(entityType(list), type);
}

// New records (null when the heap is exhausted). Strings are copied.
resbuf_16* newStringRecord(short code, const char* text);
resbuf_16* newRealRecord(short code, double value);
resbuf_16* newShortRecord(short code, short value);
resbuf_16* newLongRecord(short code, int value);
resbuf_16* newPointRecord(short code, double x, double y, double z);

// Links `rb` right after `at`.
inline void insertAfter(resbuf_16* at, resbuf_16* rb) {
  rb->rbnext = at->rbnext;
  at->rbnext = rb;
}

// Replaces the string of a string record by a copy of `text`; false when
// the heap is exhausted (the record unchanged).
bool setRecordText(resbuf_16* rb, const char* text);

// Copies at most size - 1 bytes and a terminator (nothing for a null
// buffer or a size below 1).
void copyBounded(char* out, int size, const char* text);

}  // namespace builders
