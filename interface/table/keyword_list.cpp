#include "table/keyword_list.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "text/text_conversion.h"

namespace {

template <class Char>
std::size_t length(const Char* text) {
  return std::char_traits<Char>::length(text);
}

// A malloc copy; null for null, and null when memory runs out (`failed`).
template <class Char>
Char* copyText(const Char* text, bool& failed) {
  if (!text) return nullptr;
  std::size_t bytes = (length(text) + 1) * sizeof(Char);
  auto* copy = static_cast<Char*>(std::malloc(bytes));
  if (!copy) {
    failed = true;
    return nullptr;
  }
  std::memcpy(copy, text, bytes);
  return copy;
}

template <class Entry>
void freeTexts(Entry& e) {
  std::free(e.localKeyword);
  std::free(e.globalKeyword);
  std::free(e.promptText);
}

}  // namespace

template <class Char>
basicKeywordList<Char>::basicKeywordList(basicKeywordList&& other) noexcept
    : recordSize(other.recordSize), flags(other.flags), entries(other.entries), capacity(other.capacity),
      count(other.count), growStep(other.growStep) {
  other.entries = nullptr;
  other.capacity = other.count = 0;
}

template <class Char>
basicKeywordList<Char>& basicKeywordList<Char>::operator=(basicKeywordList&& other) noexcept {
  if (this != &other) {
    clear();
    recordSize = other.recordSize;
    flags = other.flags;
    growStep = other.growStep;
    entries = std::exchange(other.entries, nullptr);
    capacity = std::exchange(other.capacity, 0);
    count = std::exchange(other.count, 0);
  }
  return *this;
}

template <class Char>
bool basicKeywordList<Char>::add(std::uint32_t entryFlags, const Char* local, const Char* global,
                                 const Char* prompt) {
  if (count < 0 || capacity < count) return false;
  if (count == capacity) {
    std::int32_t step = growStep > 0 ? growStep : kGrowStep;
    std::size_t grown = std::size_t(capacity) + std::size_t(step);
    auto* moved = static_cast<entryType*>(std::realloc(entries, grown * sizeof(entryType)));
    if (!moved) return false;
    entries = moved;
    capacity = std::int32_t(grown);
  }
  bool failed = false;
  entryType e;
  e.flags = entryFlags;
  e.localKeyword = copyText(local, failed);
  e.globalKeyword = copyText(global, failed);
  e.promptText = copyText(prompt, failed);
  if (failed) {
    freeTexts(e);
    return false;
  }
  entries[count++] = e;
  return true;
}

template <class Char>
void basicKeywordList<Char>::clear() {
  for (std::int32_t i = 0; i < count; ++i) freeTexts(entries[i]);
  std::free(entries);
  entries = nullptr;
  capacity = count = 0;
}

template <class Char>
bool basicKeywordList<Char>::defaultIndex(int& index) const {
  for (std::int32_t i = 0; i < count; ++i)
    if (entries[i].flags & entryType::kDefault) {
      index = int(i);
      return true;
    }
  return false;
}

template <class Char>
bool basicKeywordList<Char>::match(const Char* typed, int& index) const {
  if (!typed) return false;
  std::basic_string_view<Char> wanted(typed);
  for (std::int32_t i = 0; i < count; ++i) {
    const Char* global = entries[i].globalKeyword;
    if (global && wanted == global) {
      index = int(i);
      return true;
    }
  }
  return false;
}

template <class Char>
typename basicKeywordList<Char>::text basicKeywordList<Char>::keywordString() const {
  text out;
  if (count <= 0) return out;
  for (std::int32_t i = 0; i < count; ++i) {
    const entryType& e = entries[i];
    if (!(e.flags & entryType::kVisible)) out += Char('~');
    if (e.localKeyword) out += e.localKeyword;
    out += Char(' ');
  }
  for (std::int32_t i = 0; i < count; ++i) {
    out += Char(' ');
    out += Char('~');
    out += Char('_');
    if (entries[i].globalKeyword) out += entries[i].globalKeyword;
  }
  return out;
}

template <class Char>
typename basicKeywordList<Char>::text basicKeywordList<Char>::promptText() const {
  bool showDefault = flags & kShowDefault;
  bool anyVisible = false;
  bool first = true;
  const Char* defaultText = nullptr;
  text out(1, Char('['));
  for (std::int32_t i = 0; i < count; ++i) {
    const entryType& e = entries[i];
    if (!(e.flags & entryType::kVisible)) continue;
    anyVisible = true;
    if (e.flags & entryType::kDefault) {
      if (!showDefault) continue;
      if (!defaultText && e.promptText) defaultText = e.promptText;
    }
    if (!first) out += Char('/');
    first = false;
    if (e.promptText) out += e.promptText;
  }
  if (!anyVisible) return {};
  out += Char(']');
  if (defaultText) {
    out += Char('<');
    out += defaultText;
    out += Char('>');
  }
  return out;
}

template struct basicKeywordList<char>;
template struct basicKeywordList<WCHAR>;

bool keywordListFromNarrow(const keywordList& narrow, keywordListW& wide) {
  wide.clear();
  wide.flags = narrow.flags;
  for (std::int32_t i = 0; i < narrow.count; ++i) {
    const keywordEntry& e = narrow.entries[i];
    // Null stays null; a text that cannot be converted stays empty.
    auto widen = [](const char* text, std::u16string& out) {
      if (!text) return false;
      out = wideText(text);
      return true;
    };
    std::u16string local, global, prompt;
    bool hasLocal = widen(e.localKeyword, local), hasGlobal = widen(e.globalKeyword, global),
         hasPrompt = widen(e.promptText, prompt);
    if (!wide.add(e.flags, hasLocal ? local.c_str() : nullptr, hasGlobal ? global.c_str() : nullptr,
                  hasPrompt ? prompt.c_str() : nullptr)) {
      wide.clear();
      return false;
    }
  }
  return true;
}
