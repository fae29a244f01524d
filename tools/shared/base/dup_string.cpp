#include "shared/base/dup_string.h"

#include <cstdlib>
#include <cstring>

char* dupString(const char* text) {
  if (!text)
    text = "";
  std::size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(size));
  if (copy)
    std::memcpy(copy, text, size);
  return copy;
}
