#include "piping/partdb/part_records.h"

#include <cstring>

partConnection::partConnection(std::uint8_t code1, std::uint8_t code2, char letter,
                               std::uint32_t index, const char* name)
    : code1_(code1), code2_(code2), letter_(letter), index_(index) {
  setName(name);
}

void partConnection::setName(const char* name) {
  name_.set(name);
  segments_.removeAll();
  if (!name)
    return;
  const char* segment = name;
  for (;;) {
    const char* end = std::strchr(segment, '/');
    std::string text(segment, end ? std::size_t(end - segment) : std::strlen(segment));
    if (!text.empty() && text[0] == '#')
      segments_.append(connectionParameter(text.c_str() + 1, nullptr));
    else
      segments_.append(connectionParameter(nullptr, text.c_str()));
    if (!end)
      break;
    segment = end + 1;
  }
}
