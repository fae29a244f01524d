// The resources of one module, as read from our resource text (the form is
// described in platform/resources.h).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace vl::platform {

// A resource name or type: a number, or a text kept upper-cased so that
// lookups ignore case.
struct ResourceKey {
  WORD id = 0;
  std::u16string text;  // empty for a number

  // Whether a name as FindResourceW takes it (a MAKEINTRESOURCE number or a
  // text) is this key.
  bool matches(const char16_t* wanted) const;
};

struct BinaryResource {
  ResourceKey type;
  ResourceKey name;
  std::vector<BYTE> data;
};

struct ResourceTable {
  std::map<UINT, std::u16string> strings;
  // Fixed once parsed: FindResource hands out pointers into it.
  std::vector<BinaryResource> binaries;
};

// Parses resource text (UTF-8). Files named by a "file" line are read from
// `folder`. On failure returns false and describes the first bad line in
// `error`.
bool parseResourceText(std::string_view text, const std::filesystem::path& folder,
                       ResourceTable& table, std::string& error);

}  // namespace vl::platform
