// The keyword list of the point and keyword prompts: the entries a tool
// module offers on a prompt, and what the host is given for them (the
// keyword string, the bracketed prompt text) and gets back (the index of a
// typed keyword, the index of the default entry).
//
// The wide form is the working one; the narrow form of the function table
// has the same shape with code page 1250 strings and becomes a wide one
// through toWide. An absent string (null in the module's record) is an
// empty optional.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct keywordEntryW {
  enum : std::uint32_t { kVisible = 1, kDefault = 2 };
  int recordSize = 20;
  std::uint32_t flags = 0;
  std::optional<std::u16string> localKeyword;
  std::optional<std::u16string> globalKeyword;  // what typed text is matched against
  std::optional<std::u16string> promptText;     // what the prompt shows
};

struct keywordEntry {
  int recordSize = 20;
  std::uint32_t flags = 0;
  std::optional<std::string> localKeyword;  // code page 1250
  std::optional<std::string> globalKeyword;
  std::optional<std::string> promptText;
};

struct keywordListW {
  enum : std::uint32_t { kShowDefault = 1 };
  int recordSize = 24;
  std::uint32_t flags = 0;
  std::vector<keywordEntryW> entries;

  // The index of the first default entry; false when there is none.
  bool defaultIndex(int& index) const;
  // The index of the first entry whose global keyword is `text`, unit by
  // unit (letter case counts); entries without one never match. False for
  // no match or a null text.
  bool match(const WCHAR* text, int& index) const;
  // The host's keyword string: the local keywords, "~" before hidden ones,
  // each followed by a space, then " ~_" and the global keyword of each.
  // Empty when the list has no entries.
  std::u16string keywordString() const;
  // "[a/b]" of the visible entries' prompt texts, with "<d>" after it for
  // the default entry when the list shows it. Empty when no entry is visible.
  std::u16string promptText() const;
};

struct keywordList {
  int recordSize = 24;
  std::uint32_t flags = 0;
  std::vector<keywordEntry> entries;
};

// The wide form of a narrow list, code page 1250 escapes decoded.
keywordListW toWide(const keywordList& list);
