// Keyword list operations.
#include "services/jig/keyword_list.h"

#include <cstdlib>

#include "text/text_conversion.h"

bool keywordListW::defaultIndex(int& index) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].flags & keywordEntryW::kDefault) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool keywordListW::match(const WCHAR* text, int& index) const {
  if (!text) return false;
  std::u16string_view typed(text);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& global = entries[i].globalKeyword;
    if (global && *global == typed) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

std::u16string keywordListW::keywordString() const {
  std::u16string out;
  if (entries.empty()) return out;
  for (const keywordEntryW& e : entries) {
    if (!(e.flags & keywordEntryW::kVisible)) out += u'~';
    if (e.localKeyword) out += *e.localKeyword;
    out += u' ';
  }
  for (const keywordEntryW& e : entries) {
    out += u" ~_";
    if (e.globalKeyword) out += *e.globalKeyword;
  }
  return out;
}

std::u16string keywordListW::promptText() const {
  bool showDefault = flags & kShowDefault;
  bool anyVisible = false;
  bool first = true;
  const std::u16string* defaultText = nullptr;
  std::u16string out = u"[";
  for (const keywordEntryW& e : entries) {
    if (!(e.flags & keywordEntryW::kVisible)) continue;
    anyVisible = true;
    if (e.flags & keywordEntryW::kDefault) {
      if (!showDefault) continue;
      if (!defaultText && e.promptText) defaultText = &*e.promptText;
    }
    if (!first) out += u'/';
    first = false;
    if (e.promptText) out += *e.promptText;
  }
  if (!anyVisible) return {};
  out += u']';
  if (defaultText) out += u"<" + *defaultText + u">";
  return out;
}

namespace {

std::optional<std::u16string> widen(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  WCHAR* wide = narrowToWideDup(text->c_str(), false);
  if (!wide) return std::u16string();
  std::u16string out(wide);
  std::free(wide);
  return out;
}

}  // namespace

keywordListW toWide(const keywordList& list) {
  keywordListW out;
  out.flags = list.flags;
  out.entries.reserve(list.entries.size());
  for (const keywordEntry& e : list.entries) {
    keywordEntryW w;
    w.flags = e.flags;
    w.localKeyword = widen(e.localKeyword);
    w.globalKeyword = widen(e.globalKeyword);
    w.promptText = widen(e.promptText);
    out.entries.push_back(std::move(w));
  }
  return out;
}
