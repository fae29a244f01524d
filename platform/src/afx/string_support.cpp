// Case mapping, comparison, conversion and resource loading for CString.
#include <vector>

#include "../case_fold.h"
#include "platform/afx/cstring.h"
#include "platform/mfc.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace vl::afx {

namespace {

// The simple lower-case form: the unit whose upper-case form this is.
char16_t lowerUnit(char16_t c) {
  for (unsigned offset : {0x20u, 0x1u, 0x50u}) {
    char16_t candidate = char16_t(c + offset);
    if (platform::upperUnit(candidate) == c && candidate != c) return candidate;
  }
  return c;
}

char mapNarrow(char c, char16_t (*map)(char16_t)) {
  std::u16string wide = text::widen(std::string_view(&c, 1));
  wide[0] = map(wide[0]);
  std::string back = text::narrow(wide);
  return back.size() == 1 && back[0] != '?' ? back[0] : c;
}

void mapNarrowText(std::string& s, char16_t (*map)(char16_t)) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x80) c = char(map(char16_t(c)));
    else c = mapNarrow(c, map);
}

template <typename View>
int compareLower(const View& a, const View& b, char16_t (*unit)(typename View::value_type)) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = unit(a[i]), y = unit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

char16_t lowerWideUnit(char16_t c) { return lowerUnit(platform::upperUnit(c)); }
// Narrow text compares by the lower-case byte of code page 1250.
char16_t lowerNarrowUnit(char c) {
  return static_cast<unsigned char>(mapNarrow(c, [](char16_t u) { return lowerUnit(platform::upperUnit(u)); }));
}

}  // namespace

void makeUpper(std::string& text) { mapNarrowText(text, platform::upperUnit); }
void makeUpper(std::u16string& text) {
  for (char16_t& c : text) c = platform::upperUnit(c);
}
void makeLower(std::string& text) { mapNarrowText(text, lowerUnit); }
void makeLower(std::u16string& text) {
  for (char16_t& c : text) c = lowerUnit(c);
}

int compareNoCase(std::string_view a, std::string_view b) { return compareLower(a, b, lowerNarrowUnit); }
int compareNoCase(std::u16string_view a, std::u16string_view b) { return compareLower(a, b, lowerWideUnit); }

std::string toNarrow(std::u16string_view text) { return text::narrow(text); }
std::u16string toWide(std::string_view text) { return text::widen(text); }

bool loadString(unsigned id, std::u16string& out) {
  const char16_t* direct = nullptr;
  int length = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&direct), 0);
  if (length <= 0 || !direct) {
    out.clear();
    return false;
  }
  out.assign(direct, std::size_t(length));
  return true;
}

bool loadString(unsigned id, std::string& out) {
  std::u16string wide;
  bool found = loadString(id, wide);
  out = text::narrow(wide);
  return found;
}

}  // namespace vl::afx
