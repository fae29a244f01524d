#include "app/unique_block_name.h"

#include <cstdio>

char* anonymousBlockCounter::next(char* buffer, int start) {
  if (!started_) {
    started_ = true;
    value_ = static_cast<unsigned>(start);
  }
  std::snprintf(buffer, kUniqueBlockNameSize, "*UMSVL9%X", value_++);
  return buffer;
}

char* uniqueBlockName(char* buffer, int start) {
  static anonymousBlockCounter counter;
  return counter.next(buffer, start);
}
