// The image-menu parser on any text:
//   - it reads only the bytes it is given (they lie in a buffer of their own
//     size) and always answers true;
//   - no field of the result holds a line end, every submenu has at least
//     one name, and names are never empty nor hold white space;
//   - the same lines with CR LF line ends instead of LF parse the same.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "checking_painter.h"
#include "shared/slides/image_menu_file.h"

using slidefuzz::check;

namespace {

bool holdsLineEnd(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

vlImageMenu parsed(const std::string& text) {
  // A buffer of exactly the text's size, so that a read past it is caught.
  auto* owned = static_cast<char*>(std::malloc(text.size() ? text.size() : 1));
  if (!text.empty()) std::memcpy(owned, text.data(), text.size());
  vlImageMenu menu;
  check(parseImageMenuText(menu, owned, text.size()), "parsing always succeeds");
  std::free(owned);
  return menu;
}

bool same(const vlImageMenu& a, const vlImageMenu& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].title != b[i].title || a[i].names != b[i].names || a[i].items.size() != b[i].items.size()) return false;
    for (std::size_t j = 0; j < a[i].items.size(); ++j) {
      const vlImageMenuItem &x = a[i].items[j], &y = b[i].items[j];
      if (x.label != y.label || x.command != y.command || x.library != y.library || x.slide != y.slide) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1u << 16) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  vlImageMenu menu = parsed(text);
  for (const vlImageSubmenu& submenu : menu) {
    check(!submenu.names.empty(), "a submenu has a name");
    check(!holdsLineEnd(submenu.title), "a title is one line");
    for (const std::string& name : submenu.names) {
      check(!name.empty(), "names are not empty");
      for (char c : name) check(!std::isspace(static_cast<unsigned char>(c)), "names hold no white space");
    }
    for (const vlImageMenuItem& item : submenu.items) {
      check(!holdsLineEnd(item.label) && !holdsLineEnd(item.command) && !holdsLineEnd(item.library) &&
                !holdsLineEnd(item.slide),
            "entry fields are one line");
      check(!item.label.empty() || item.slide.empty(), "the label falls back to the slide name");
    }
  }

  // LF to CR LF (a CR already before an LF stays one line end either way).
  std::string crlf;
  crlf.reserve(text.size() * 2);
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  check(same(menu, parsed(crlf)), "CR LF and LF line ends parse the same");
  return 0;
}
