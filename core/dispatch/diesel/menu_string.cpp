// Menu strings in the host's notation turned into command text.
#include "dispatch/diesel/diesel_compiler.h"

namespace {

// The character a "^" pair gives; -1 when the pair stands for nothing
// ("^Z"), -2 when the character after "^" is not one of the table's.
int caretCharacter(char16_t c) {
  if (c == u'@') return 0;
  if ((c >= u'A' && c <= u'Y') || (c >= u'a' && c <= u'y')) return (c | 0x20) - u'a' + 1;
  switch (c) {
    case u'Z':
    case u'z': return -1;
    case u'[': return 27;
    case u'\\': return 28;
    case u']': return 29;
    case u'^': return 30;
    case u'_': return 31;
    case u'`': return 7;
  }
  return -2;
}

}  // namespace

std::u16string dieselCompiler::convertMenuString(std::u16string_view menu) {
  bool repeatMark = !menu.empty() && menu.front() == u'*';
  if (repeatMark) menu.remove_prefix(1);

  // Room is kept for the automatic Enter.
  constexpr std::size_t kRoom = kDieselTextMax - 1;
  std::u16string buffer;
  enum { none, copied, control } last = none;
  bool ended = false;  // "^@": the command text ends
  for (std::size_t i = 0; i < menu.size() && buffer.size() < kRoom && !ended; ++i) {
    char16_t c = menu[i];
    if (c == u'^' && i + 1 < menu.size()) {
      int value = caretCharacter(menu[i + 1]);
      if (value == -2) {
        // Not a control pair: both characters go as typed.
        buffer += c;
        last = copied;
        continue;
      }
      ++i;
      last = control;
      if (value == 0) ended = true;
      else if (value > 0) buffer += char16_t(value);
    } else if (c == u';') {
      buffer += u'\n';
      last = control;
    } else {
      buffer += c;
      last = copied;
    }
  }
  if (!ended) {
    if (last == none) buffer = u'\n';
    else if (last == copied && buffer.back() != u'\\') buffer += u'\n';
  }

  std::u16string out;
  const char16_t* stop = expand(buffer.c_str(), out, dieselStopAtMenu);
  if (stop && *stop) expand(stop, out, dieselEvaluate);
  repeat = repeatMark;
  return out;
}
