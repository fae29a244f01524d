// The slide library reader on any bytes:
//   - reading the directory never reads outside the bytes;
//   - every directory name is found again, narrow and wide, and its slide,
//     when there is one, lies inside the library and replays to its end;
//   - a lookup that found a slide finds the same one again.
#include <cstdint>
#include <cstring>
#include <string>

#include "checking_painter.h"
#include "shared/slides/slide_library.h"

using slidefuzz::check;
using slidefuzz::CheckingPainter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1u << 20) return 0;
  vlAdeskSLD::Library library;
  if (!library.loadBytes(data, std::uint32_t(size))) {
    check(library.entryCount() == 0 && library.size() == 0, "a failed load empties");
    return 0;
  }
  check(library.size() == size, "the whole file is kept");
  for (std::size_t i = 0; i < library.entryCount(); ++i) {
    const std::uint8_t* entry = data + 32 + 36 * i;
    std::string name(reinterpret_cast<const char*>(entry), strnlen(reinterpret_cast<const char*>(entry), 32));
    check(!name.empty(), "directory names are not empty");
    vlAdeskSLD::Slide* slide = library.findSlide(name.c_str());
    if (!slide) continue;
    check(slide->isBorrowed() && slide->size() <= size, "a library slide is a view into the library");
    CheckingPainter painter;
    check(slide->draw(painter) && painter.ended, "a library slide replays to its end");
    check(library.findSlide(name.c_str()) == slide, "a slide found is kept");
    // The same name in UTF-16 (each byte as its own unit when ASCII).
    std::u16string wide;
    for (char c : name) wide += static_cast<unsigned char>(c) < 0x80 ? char16_t(c) : u'?';
    if (wide == std::u16string(name.begin(), name.end()))
      check(library.findSlide(wide.c_str()) != nullptr, "the wide name finds a slide");
  }
  return 0;
}
