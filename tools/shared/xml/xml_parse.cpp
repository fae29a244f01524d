#include "shared/xml/xml_parse.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/codepage.h"

namespace {

bool startsWith(const char* c, const char* literal) { return std::strncmp(c, literal, std::strlen(literal)) == 0; }

char* copyRange(const char* from, const char* to) {
  std::size_t length = std::size_t(to - from);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) throw std::bad_alloc();
  std::memcpy(copy, from, length);
  copy[length] = 0;
  return copy;
}

void setRange(char*& field, const char* from, const char* to) {
  char* copy = copyRange(from, to);
  std::free(field);
  field = copy;
}

// Appends `node` to the list of `parent` that starts in `head` and ends in
// `last` (null while it is empty), without walking the list.
void appendTo(XMLentity* parent, XMLentity*& head, XMLentity*& last, XMLentity* node) {
  node->parent = parent;
  node->previous = last;
  (last ? last->next : head) = node;
  last = node;
}

bool endsName(char c) { return !c || xmlIsWhiteSpace(c) || c == '/' || c == '>'; }
bool endsAttributeName(char c) { return endsName(c) || c == '='; }

// "<![CDATA[" at the cursor has been seen.
int parseCdata(XMLentity* node, const char*& c) {
  c += 9;
  const char* start = c;
  while (*c && *c != ']') ++c;
  if (!startsWith(c, "]]>")) return kXmlSyntax;
  static constexpr char kName[] = "CDATA";  // one array: both ends in it
  setRange(node->name, kName, kName + 5);
  setRange(node->value, start, c);
  c += 3;
  return kXmlParsed;
}

// After the element's name: its attributes, up to the end of the start tag.
// `content` tells whether the element has content (an end tag follows).
int parseAttributes(XMLentity* node, const char*& c, bool& content) {
  XMLentity* last = nullptr;
  for (;;) {
    xmlSkipWhiteSpace(&c);
    if (c[0] == '/' && c[1] == '>') {
      c += 2;
      content = false;
      return kXmlParsed;
    }
    // White space before '>' without an attribute: taken as the end of
    // the start tag.
    if (c[0] == '>') {
      ++c;
      content = true;
      return kXmlParsed;
    }
    const char* name = c;
    while (!endsAttributeName(*c)) ++c;
    const char* nameEnd = c;
    xmlSkipWhiteSpace(&c);
    if (*c != '=') return kXmlSyntax;
    ++c;
    xmlSkipWhiteSpace(&c);
    if (*c != '"') return kXmlSyntax;
    const char* value = ++c;
    while (*c && *c != '"') ++c;
    if (!*c) return kXmlSyntax;
    XMLentity* attribute = xmlNew();
    appendTo(node, node->attribute, last, attribute);
    setRange(attribute->name, name, nameEnd);
    setRange(attribute->value, value, c);
    ++c;
    xmlSkipWhiteSpace(&c);
    if ((c[0] == '?' || c[0] == '/') && c[1] == '>') {
      c += 2;
      content = false;
      return kXmlParsed;
    }
    if (c[0] == '>') {
      ++c;
      content = true;
      return kXmlParsed;
    }
  }
}

int parseEndTag(const XMLentity* node, const char*& c) {
  // "</" at the cursor.
  c += 2;
  std::size_t length = std::strlen(node->name);
  if (std::strncmp(c, node->name, length) != 0 || c[length] != '>') return kXmlSyntax;
  c += length + 1;
  return kXmlParsed;
}

int parseContent(XMLentity* node, const char*& c, int depth) {
  xmlSkipWhiteSpace(&c);
  if (*c != '<') {
    // Text, up to the next '<', which must open the end tag.
    const char* start = c;
    while (*c && *c != '<') ++c;
    if (!*c || c[1] != '/') return kXmlSyntax;
    setRange(node->value, start, c);
    return parseEndTag(node, c);
  }
  XMLentity* last = nullptr;
  for (;;) {
    xmlSkipWhiteSpace(&c);
    if (c[0] == '<' && c[1] == '/') return parseEndTag(node, c);
    xmlReadComment(node, &c);
    // A comment right before the end tag stays with the element.
    xmlSkipWhiteSpace(&c);
    if (c[0] == '<' && c[1] == '/') return parseEndTag(node, c);
    XMLentity* child = xmlNew();
    appendTo(node, node->child, last, child);
    int rc = xmlParse(child, &c, depth + 1);
    if (rc != kXmlParsed || !*c) return kXmlSyntax;
  }
}

}  // namespace

void xmlSkipWhiteSpace(const char** cursor) {
  if (!cursor || !*cursor) return;
  while (xmlIsWhiteSpace(**cursor)) ++*cursor;
}

void xmlReadComment(XMLentity* node, const char** cursor) {
  if (!node || !cursor || !*cursor) return;
  xmlSkipWhiteSpace(cursor);
  const char* c = *cursor;
  if (!startsWith(c, "<!--")) return;
  c += 4;
  const char* end = std::strstr(c, "-->");
  if (end) {
    setRange(node->comment, c, end);
    c = end + 3;
  }
  *cursor = c;
}

int xmlSkipDoctype(const char** cursor) {
  if (!cursor || !*cursor) return -1;
  xmlSkipWhiteSpace(cursor);
  const char* c = *cursor;
  if (!startsWith(c, "<!DOCTYPE")) return -1;
  int open = 0;
  for (; *c; ++c) {
    if (*c == '<') ++open;
    else if (*c == '>' && --open == 0) {
      *cursor = c + 1;
      return 0;
    }
  }
  return -1;
}

int xmlParse(XMLentity* node, const char** cursor, int depth) {
  if (!node || !cursor || !*cursor) return kXmlSyntax;
  if (depth >= kXmlMaxDepth) return kXmlSyntax;
  const char*& c = *cursor;
  try {
    xmlReadComment(node, cursor);
    xmlSkipWhiteSpace(cursor);
    if (!*c) return kXmlEnd;
    if (*c != '<') return kXmlSyntax;
    if (startsWith(c, "<![CDATA[")) return parseCdata(node, c);
    // Left over from a comment without its end: no name can begin so, as
    // it would be written back as the start of a comment.
    if (startsWith(c, "<!--")) return kXmlSyntax;
    const char* name = ++c;
    while (!endsName(*c)) {
      if (*c == '=') return kXmlSyntax;
      ++c;
    }
    if (!*c) return kXmlSyntax;
    setRange(node->name, name, c);
    bool content = *c == '>';
    if (content) {
      ++c;
    } else {
      int rc = parseAttributes(node, c, content);
      if (rc != kXmlParsed) return rc;
    }
    return content ? parseContent(node, c, depth) : kXmlParsed;
  } catch (const std::bad_alloc&) {
    return kXmlSyntax;
  }
}

namespace {

// The text converted from the code page to UTF-16 and on to the ANSI code
// page; false when either step fails.
bool convertFrom(int codePage, const char* text, std::size_t size, std::string& out) {
  if (size == 0) {
    out.clear();
    return true;
  }
  if (size > std::size_t(INT_MAX)) return false;
  int units = MultiByteToWideChar(UINT(codePage), 0, text, int(size), nullptr, 0);
  if (units <= 0) return false;
  std::u16string wide(std::size_t(units), u'\0');
  if (MultiByteToWideChar(UINT(codePage), 0, text, int(size), wide.data(), units) != units) return false;
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  out.assign(std::size_t(bytes), '\0');
  return WideCharToMultiByte(CP_ACP, 0, wide.data(), units, out.data(), bytes, nullptr, nullptr) == bytes;
}

}  // namespace

XMLentity* xmlParseDocument(const char* bytes, std::size_t size, int codePage) try {
  if (!bytes || size == 0) return nullptr;
  std::size_t text = 0;
  while (text < size && text < 4 && bytes[text] != '<') ++text;
  if (text == size || text == 4) return nullptr;

  // The parser reads up to the first zero byte.
  std::string body(bytes + text, size - text);
  if (codePage != 0) {
    std::string converted;
    if (convertFrom(codePage, body.data(), std::strlen(body.c_str()), converted)) body.swap(converted);
  }

  const char* cursor = body.c_str();
  xmlPtr first;
  XMLentity* last = nullptr;
  for (;;) {
    xmlPtr node(xmlNew());
    int rc = xmlParse(node.get(), &cursor, 0);
    if (rc == kXmlEnd) break;
    if (rc != kXmlParsed) return nullptr;
    XMLentity* made = node.release();
    if (last) xmlInsertAfter(last, made);
    else first.reset(made);
    last = made;
  }
  if (!first) return nullptr;
  std::memcpy(first->byteOrderMark, bytes, text);
  first->byteOrderMark[text] = 0;
  return first.release();
} catch (const std::bad_alloc&) {
  return nullptr;
}
