#include "dispatch/log/event_record.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD headerSize = 16;
// No record longer than the largest log can hold is ever written, so the
// buffer does not grow past it.
constexpr DWORD largestRecord = 1048576;

void putValue(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i)
    at[i] = BYTE(value >> (8 * i));
}

DWORD getValue(const BYTE* at) {
  return DWORD(at[0]) | DWORD(at[1]) << 8 | DWORD(at[2]) << 16 | DWORD(at[3]) << 24;
}

}  // namespace

eventRecord::eventRecord()
    : data(static_cast<BYTE*>(std::calloc(headerSize, 1))),
      length(data ? headerSize : 0),
      capacity(data ? headerSize : 0) {}

eventRecord::~eventRecord() {
  std::free(data);
  // Walk the chain rather than recurse, so a long chain cannot exhaust the stack.
  eventRecord* following = next;
  while (following) {
    eventRecord* after = following->next;
    following->next = nullptr;
    delete following;
    following = after;
  }
}

void eventRecord::setHeader(DWORD category, DWORD code, DWORD level) {
  if (length < headerSize)
    return;
  putValue(data, category);
  putValue(data + 4, code);
  putValue(data + 8, level);
}

DWORD eventRecord::fieldCount() const { return length < headerSize ? 0 : getValue(data + 12); }

bool eventRecord::reserve(DWORD size) {
  std::uint64_t needed = std::uint64_t(length) + size + 1;
  if (needed <= capacity)
    return true;
  if (needed > largestRecord)
    return false;
  // Grow in steps of 256 bytes.
  DWORD grown = capacity + ((length + size - capacity + 256) & ~DWORD(0xFF));
  auto* bigger = static_cast<BYTE*>(std::realloc(data, grown));
  if (!bigger)
    return false;
  data = bigger;
  capacity = grown;
  return true;
}

void eventRecord::put(const void* bytes, DWORD size) {
  if (size)
    std::memcpy(data + length, bytes, size);
  length += size;
}

void eventRecord::countField() { putValue(data + 12, fieldCount() + 1); }

bool eventRecord::append(int firstType, va_list* values) {
  if (length < headerSize)
    return false;
  length = headerSize;
  putValue(data + 12, 0);
  if (firstType != EVENT_FIELD_TEXT && firstType != EVENT_FIELD_NAMED_VALUE)
    return false;
  // Each field goes in whole or not at all, so the record always reads back.
  for (int type = firstType; type != EVENT_FIELD_END; type = va_arg(*values, int)) {
    BYTE typeByte = BYTE(type);
    const char* text = nullptr;
    const void* bytes = nullptr;
    DWORD size = 0;
    BYTE value[4];
    switch (type) {
      case EVENT_FIELD_TEXT:
      case EVENT_FIELD_NAMED_VALUE:
        text = va_arg(*values, const char*);
        if (!text)
          text = "";
        size = DWORD(std::strlen(text) + 1);
        if (type == EVENT_FIELD_NAMED_VALUE)
          putValue(value, DWORD(va_arg(*values, int)));
        break;
      case EVENT_FIELD_VALUE:
        putValue(value, DWORD(va_arg(*values, int)));
        break;
      case EVENT_FIELD_BYTES:
        size = DWORD(va_arg(*values, int));
        bytes = va_arg(*values, const void*);
        if (!bytes && size)
          return false;
        putValue(value, size);
        break;
      default:
        return false;
    }
    bool hasValue = type != EVENT_FIELD_TEXT;
    if (size > largestRecord || !reserve(size + (hasValue ? 4 : 0)))
      return false;
    put(&typeByte, 1);
    if (text)
      put(text, size);
    if (hasValue)
      put(value, 4);
    if (bytes)
      put(bytes, size);
    countField();
  }
  return true;
}

bool eventRecord::appendFields(int firstType, ...) {
  va_list values;
  va_start(values, firstType);
  bool appended = append(firstType, &values);
  va_end(values);
  return appended;
}
