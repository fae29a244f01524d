// The keyword list of the point and keyword prompts (function-table slots
// 117, 119, 127 and 128): the record through which a tool module describes
// the keywords a prompt offers. vlcore and every separately built tool
// module read and write the same record, so its layout is part of the
// binary contract: every field is 32 bits wide except the pointers, which
// take the platform's width.
//
//   keywordEntry: record size, flags, local keyword, global keyword,
//                 prompt text (three texts, each may be null)
//   keywordList:  record size, flags, entries, capacity, count, grow step
//
// keywordList and keywordEntry hold code page 1250 texts (with the "\U+"
// escapes), keywordListW and keywordEntryW UTF-16 texts. A list owns its
// entry array and the texts of its entries, all from malloc: add() copies
// the texts it is given; clear() and the destructor free them. Whoever
// receives a list through a slot only reads it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

template <class Char>
struct basicKeywordEntry {
  enum : std::uint32_t { kVisible = 1, kDefault = 2 };
  // The record sizes of the home system's 32-bit layout; nobody reads them.
  static constexpr std::int32_t kRecordSize = 20;

  std::int32_t recordSize = kRecordSize;
  std::uint32_t flags = 0;
  Char* localKeyword = nullptr;
  Char* globalKeyword = nullptr;  // what typed text is matched against
  Char* promptText = nullptr;     // what the prompt shows for the entry
};

template <class Char>
struct basicKeywordList {
  using entryType = basicKeywordEntry<Char>;
  using text = std::basic_string<Char>;
  enum : std::uint32_t { kShowDefault = 1 };  // the default entry is shown in the prompt
  static constexpr std::int32_t kRecordSize = 24;
  static constexpr std::int32_t kGrowStep = 8;

  std::int32_t recordSize = kRecordSize;
  std::uint32_t flags = 0;
  entryType* entries = nullptr;
  std::int32_t capacity = 0;
  std::int32_t count = 0;
  std::int32_t growStep = kGrowStep;

  basicKeywordList() = default;
  basicKeywordList(basicKeywordList&& other) noexcept;
  basicKeywordList& operator=(basicKeywordList&& other) noexcept;
  basicKeywordList(const basicKeywordList&) = delete;
  basicKeywordList& operator=(const basicKeywordList&) = delete;
  ~basicKeywordList() { clear(); }

  // Appends an entry with copies of the texts (null stays null); the array
  // grows by the grow step. False, and the list unchanged, when memory runs
  // out.
  bool add(std::uint32_t entryFlags, const Char* local, const Char* global, const Char* prompt);
  // Frees the entries and their texts; the list is empty again.
  void clear();

  // The index of the first entry whose default flag is set; false when
  // there is none.
  bool defaultIndex(int& index) const;
  // The index of the first entry whose global keyword equals `typed` unit by
  // unit (letter case counts); entries without one never match. False for no
  // match or a null text.
  bool match(const Char* typed, int& index) const;
  // The host's keyword string: for each entry "~" when it is hidden, its
  // local keyword and a space; then for each entry " ~_" and its global
  // keyword. Empty when the list has no entries.
  text keywordString() const;
  // "[" and the prompt texts of the visible entries joined by "/", "]"; a
  // default entry takes part only when the list shows it and then adds
  // "<" its prompt text ">". Empty when no entry is visible.
  text promptText() const;
};

using keywordEntry = basicKeywordEntry<char>;
using keywordEntryW = basicKeywordEntry<WCHAR>;
using keywordList = basicKeywordList<char>;
using keywordListW = basicKeywordList<WCHAR>;

extern template struct basicKeywordList<char>;
extern template struct basicKeywordList<WCHAR>;

// The wide form of a narrow list for one call: the flags copied, each text
// converted from code page 1250 (escapes decoded). False, with `wide` empty,
// when memory runs out.
bool keywordListFromNarrow(const keywordList& narrow, keywordListW& wide);
