// One event record under construction: the payload of a record of the
// event log, built in one growable buffer, and a link to a following record
// so that a chain of records is written in one pass.
//
// Payload (little-endian): category, code, level and the number of fields
// (4 bytes each), then the fields, each a type byte followed by its data:
//   1  a narrow string with its NUL (a null string is written as "")
//   2  a 4-byte value
//   3  a narrow string with its NUL, then a 4-byte value
//   4  a 4-byte length n, then n bytes
#pragma once

#include <cstdarg>

#include "platform/win_types.h"

constexpr int EVENT_FIELD_END = 0;
constexpr int EVENT_FIELD_TEXT = 1;
constexpr int EVENT_FIELD_VALUE = 2;
constexpr int EVENT_FIELD_NAMED_VALUE = 3;
constexpr int EVENT_FIELD_BYTES = 4;

struct eventRecord {
  // 16 zero bytes: category, code and level 0, no fields.
  eventRecord();
  // Frees the buffer and every record chained after this one.
  ~eventRecord();
  eventRecord(const eventRecord&) = delete;
  eventRecord& operator=(const eventRecord&) = delete;

  void setHeader(DWORD category, DWORD code, DWORD level);
  DWORD fieldCount() const;

  // Resets the record to its header with no fields, then appends the
  // fields of `values` (type, value(s), type, ... up to type 0; `firstType`
  // is the first type, already taken from the list). False when the first
  // type is neither 1 nor 3 (no fields are kept), when a type is unknown,
  // or when the buffer cannot grow (the fields appended so far are kept).
  bool append(int firstType, va_list* values);
  // The same with the values given here.
  bool appendFields(int firstType, ...);

  BYTE* data = nullptr;
  DWORD length = 0;
  DWORD capacity = 0;
  eventRecord* next = nullptr;

 private:
  // Makes room for a field of `size` bytes and its type byte.
  bool reserve(DWORD size);
  void put(const void* bytes, DWORD size);
  void countField();
};
