#include "piping/partdb/profile_section.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/profile.h"

profileSection::profileSection(const char* section, const char* file, std::size_t valueSize) {
  std::vector<char> buffer(1 << 16);
  DWORD length;
  while ((length = GetPrivateProfileSectionA(section, buffer.data(), DWORD(buffer.size()), file)) >=
         buffer.size() - 2)
    buffer.resize(buffer.size() * 2);
  for (const char* line = buffer.data(); *line; line += std::strlen(line) + 1) {
    const char* equals = std::strchr(line, '=');
    if (!equals)
      continue;
    std::string key = upper(std::string_view(line, std::size_t(equals - line)));
    std::string_view value(equals + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    values_.emplace(std::move(key), value.substr(0, valueSize ? valueSize - 1 : 0));
  }
}

bool profileSection::find(const char* key, std::string& value) const {
  auto found = values_.find(upper(key ? key : ""));
  if (found == values_.end())
    return false;
  value = found->second;
  return true;
}

std::string profileSection::upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z')
      c = char(c - 'a' + 'A');
  return out;
}
