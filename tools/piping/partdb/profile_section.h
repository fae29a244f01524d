// One section of a settings file read at once, so that a list of numbered
// keys costs one reading of the file instead of one per key. Keys are found
// as the profile calls find them: without regard to case, the first of
// duplicates, a value in matching quotes without them, cut to valueSize - 1
// characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class profileSection {
 public:
  // A missing file or section reads as empty.
  profileSection(const char* section, const char* file, std::size_t valueSize);

  // False, value untouched, when the key is absent.
  bool find(const char* key, std::string& value) const;
  bool contains(const char* key) const { return values_.count(upper(key)) != 0; }

 private:
  static std::string upper(std::string_view text);

  std::unordered_map<std::string, std::string> values_;
};
