#include "shared/slides/image_menu_file.h"

#include <cstdint>
#include <cstring>

#include "shared/slides/whole_file.h"

namespace {

// White space of the C locale's isspace: no byte of 0x80 or above.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

const char* skipBlanks(const char* p, const char* end) {
  while (p < end && isBlank(*p)) ++p;
  return p;
}

// The first of the characters `any` at or after `p`, else `end`.
const char* findAny(const char* p, const char* end, const char* any) {
  while (p < end && !std::strchr(any, *p)) ++p;
  return p;
}

bool startsWithImage(const char* p, const char* end) {
  const char word[] = "IMAGE";
  if (end - p < 5) return false;
  for (int i = 0; i < 5; ++i) {
    char c = p[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

// A submenu name line after its two stars.
void nameLine(vlImageMenu& menu, const char* p, const char* end, int& state) {
  if (state != 1 && state != 2 && state != 4) return;
  const char* nameEnd = p;
  while (nameEnd < end && !isBlank(*nameEnd)) ++nameEnd;
  if (nameEnd == p || !isRestBlank(nameEnd, end)) return;
  if (state == 1 || state == 4) {
    menu.emplace_back();
    state = 2;
  }
  menu.back().names.emplace_back(p, nameEnd);
}

// The line that may be the title, waited for after the names.
void titleLine(vlImageMenu& menu, const char* p, const char* end, int& state) {
  state = 3;
  if (*p != '[') return;
  const char* close = findAny(p + 1, end, "]");
  if (close == end || !isRestBlank(close + 1, end)) return;
  menu.back().title.assign(p + 1, close);
  state = 4;
}

// An entry: [slide], [slide,label], [library(slide)] or
// [library(slide,label)], then the command.
void entryLine(vlImageMenu& menu, const char* p, const char* end) {
  if (*p != '[') return;
  const char* start = p + 1;
  const char* at = findAny(start, end, "(,]");
  if (at == end) return;
  vlImageMenuItem item;
  bool inLibrary = *at == '(';
  if (inLibrary) {
    item.library.assign(start, at);
    const char* slideStart = at + 1;
    at = findAny(slideStart, end, "),");
    item.slide.assign(slideStart, at);
  } else {
    item.slide.assign(start, at);
  }
  if (at < end && *at == ',') {
    const char* labelStart = at + 1;
    at = findAny(labelStart, end, ")]");
    item.label.assign(labelStart, at);
  }
  if (inLibrary) {
    if (at == end || *at != ')') return;
    ++at;
  }
  if (at == end || *at != ']') return;
  ++at;
  if (item.label.empty()) item.label = item.slide;
  item.command.assign(at, end);
  menu.back().items.push_back(std::move(item));
}

}  // namespace

bool isRestBlank(const char* position, const char* lineEnd) {
  const char* p = skipBlanks(position, lineEnd);
  return p == lineEnd || (lineEnd - p >= 2 && p[0] == '/' && p[1] == '/');
}

void parseImageMenuLine(vlImageMenu& menu, const char* line, std::size_t length, int& state) {
  const char* end = line + length;
  const char* p = skipBlanks(line, end);
  if (p == end) return;
  if (state >= 2 && menu.empty()) state = 1;  // a state carried in from elsewhere
  if (end - p >= 2 && p[0] == '/' && p[1] == '/') return;  // a comment
  const char* afterStars = p;
  while (afterStars < end && *afterStars == '*') ++afterStars;
  std::ptrdiff_t stars = afterStars - p;
  if (stars >= 3) {
    // A section line: exactly three stars before IMAGE open the image section.
    if (startsWithImage(p + 3, end) && isRestBlank(p + 8, end)) state = 1;
    return;
  }
  if (stars == 2) {
    nameLine(menu, afterStars, end, state);
    return;
  }
  if (stars == 0 && (state == 2 || state == 3)) {
    titleLine(menu, p, end, state);
    return;
  }
  if (state == 4 && afterStars < end) entryLine(menu, afterStars, end);
}

bool parseImageMenuText(vlImageMenu& menu, const char* text, std::size_t length) {
  int state = 0;
  std::size_t position = 0;
  while (true) {
    while (position < length && (text[position] == '\r' || text[position] == '\n')) ++position;
    if (position >= length) break;
    std::size_t lineEnd = position;
    while (lineEnd < length && text[lineEnd] != '\r' && text[lineEnd] != '\n') ++lineEnd;
    parseImageMenuLine(menu, text + position, lineEnd - position, state);
    position = lineEnd;
  }
  return true;
}

bool readImageMenuFile(vlImageMenu& menu, const char* path) {
  std::uint32_t size = 0;
  vlAdeskSLD::ByteBuffer bytes = vlAdeskSLD::readWholeFile(path, 0, size);
  if (!bytes) return false;
  return parseImageMenuText(menu, reinterpret_cast<const char*>(bytes.get()), size);
}
