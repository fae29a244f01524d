#include "services/linetypes/linetype_parse.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Ends of strings kept by a record, written with zero bytes once the whole
// linetype has been read (writing them earlier would hide the commas and
// brackets still to be read).
using stringEnds = std::vector<char*>;

// The number at [text, end) into `value`; false when it is out of range.
bool readNumber(const char* text, const char* end, double& value) {
  if (text < end && *text == '+') ++text;
  auto result = std::from_chars(text, end, value, std::chars_format::general);
  return result.ec == std::errc();
}

char* trimEnd(char* begin, char* end) {
  while (end > begin && isSpace(end[-1])) --end;
  return end;
}

// One token of a complex element, trailing blanks already cut.
bool readToken(char* begin, char* end, linetypeElement& element, stringEnds& ends) {
  if (end - begin >= 2 && begin[1] == '=') {
    double* target = nullptr;
    switch (upper(begin[0])) {
      case 'S': target = &element.value; break;
      case 'R': target = &element.rotation; element.absolute = 0; break;
      case 'A': target = &element.rotation; element.absolute = 1; break;
      case 'X': target = &element.xOffset; break;
      case 'Y': target = &element.yOffset; break;
      default: break;
    }
    if (target) {
      // At least one digit; what follows the number is ignored.
      std::size_t length = scanDecimal(begin + 2, end);
      return length > 0 && readNumber(begin + 2, begin + 2 + length, *target);
    }
  }
  if (element.text) {
    element.source = begin;
  } else {
    element.kind = kLinetypeShape;
    element.text = begin;
  }
  ends.push_back(end);
  return true;
}

// The text between the brackets, [begin, end).
bool readComplexElement(char* begin, char* end, linetypeElement& element, stringEnds& ends) {
  element.kind = kLinetypeText;
  element.value = 1.0;
  char* p = begin;
  while (p < end && isSpace(*p)) ++p;
  if (p < end && *p == '"') {
    char* quote = static_cast<char*>(std::memchr(p + 1, '"', std::size_t(end - p - 1)));
    if (!quote) return false;
    element.text = p + 1;
    ends.push_back(quote);
    p = quote + 1;
    while (p < end && *p != ',') ++p;
    if (p == end) return true;
    ++p;
  }
  for (;;) {
    while (p < end && isSpace(*p)) ++p;
    char* token = p;
    while (p < end && *p != ',') ++p;
    char* tokenEnd = trimEnd(token, p);
    if (tokenEnd == token) return false;
    if (!readToken(token, tokenEnd, element, ends)) return false;
    if (p == end) return true;
    ++p;
  }
}

bool readHeader(char* header, linetypeRecord& record) {
  char* p = header;
  while (isSpace(*p)) ++p;
  if (*p != '*') return false;
  ++p;
  while (isSpace(*p)) ++p;
  char* name = p;
  while (*p && *p != ',' && !isSpace(*p)) ++p;
  if (!*p) return false;  // the name runs to the end of the line
  char* nameEnd = p;
  char* comma = *p == ',' ? p : std::strchr(p, ',');
  record.name = name;
  if (comma) {
    char* q = comma + 1;
    while (isSpace(*q)) ++q;
    record.description = q;
    if (char* semicolon = std::strchr(q, ';')) {
      record.remark = semicolon + 1;
      *semicolon = 0;
    }
  }
  *nameEnd = 0;
  return true;
}

bool readPattern(char* pattern, linetypeRecord& record) {
  char* end = pattern + std::strlen(pattern);
  stringEnds ends;
  char* p = pattern;
  for (;;) {
    while (p < end && isSpace(*p)) ++p;
    if (p == end) return false;  // empty pattern, empty item or a comma at the end
    linetypeElement element;
    if (*p == '[') {
      char* close = static_cast<char*>(std::memchr(p + 1, ']', std::size_t(end - p - 1)));
      if (!close || !readComplexElement(p + 1, close, element, ends)) return false;
      p = close + 1;
      while (p < end && *p != ',') ++p;  // anything up to the comma is ignored
    } else {
      char* item = p;
      while (p < end && *p != ',') ++p;
      char* itemEnd = trimEnd(item, p);
      if (itemEnd == item) return false;
      if (itemEnd - item == 1 && upper(*item) == 'A') {
        element.kind = kLinetypeAlign;
      } else {
        if (scanDecimal(item, itemEnd) != std::size_t(itemEnd - item)) return false;
        if (!readNumber(item, itemEnd, element.value)) return false;
        element.kind = kLinetypeDash;
      }
    }
    record.elements.push_back(element);
    if (p == end) break;
    ++p;  // the comma
  }
  for (char* e : ends) *e = 0;
  return true;
}

}  // namespace

std::size_t scanDecimal(const char* text, const char* end) {
  const char* p = text;
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char* digits = p;
  while (p < end && isDigit(*p)) ++p;
  bool whole = p > digits;
  bool fraction = false;
  if (p < end && *p == '.') {
    const char* q = p + 1;
    while (q < end && isDigit(*q)) ++q;
    fraction = q > p + 1;
    if (whole || fraction) p = q;
  }
  if (!whole && !fraction) return 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char* exponent = q;
    while (q < end && isDigit(*q)) ++q;
    if (q > exponent) p = q;
  }
  return std::size_t(p - text);
}

bool parseLinetype(char* header, char* pattern, linetypeRecord& record) {
  record = linetypeRecord();
  return readHeader(header, record) && readPattern(pattern, record);
}
