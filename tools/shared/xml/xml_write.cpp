#include "shared/xml/xml_write.h"

#include <cstring>

#include "shared/xml/xml_text.h"

namespace {

void appendEscaped(std::string& out, const char* text, bool attribute) {
  const char* run = text;
  for (const char* c = text;; ++c) {
    const char* escape = nullptr;
    if (*c == '<') escape = "&lt;";
    else if (*c == '"' && attribute) escape = "&quot;";
    else if (*c) continue;
    out.append(run, std::size_t(c - run));
    if (!escape) return;
    out += escape;
    run = c + 1;
  }
}

void lineStart(std::string& out, int depth, bool compact, bool lineFeed) {
  if (compact) return;
  if (lineFeed) out += '\n';
  out.append(std::size_t(2 * depth), ' ');
}

}  // namespace

void xmlWriteComment(const XMLentity* node, std::string& out) {
  if (!node || !node->comment || !*node->comment) return;
  const char* comment = node->comment;
  std::size_t length = std::strlen(comment);
  out += "\r\n<!--";
  if (!xmlIsWhiteSpace(comment[0])) out += "\r\n";
  out.append(comment, length);
  if (!xmlIsWhiteSpace(comment[length - 1])) out += "\r\n";
  out += "-->";
}

void xmlWrite(const XMLentity* node, std::string& out, int depth, bool compact) {
  if (!node) return;
  xmlWriteComment(node, out);
  const char* name = node->name ? node->name : "";
  bool declaration = name[0] == '?';
  lineStart(out, depth, compact, !declaration);
  out += '<';
  out += name;
  for (const XMLentity* a = node->attribute; a; a = a->next) {
    out += ' ';
    if (a->name) out += a->name;
    out += "=\"";
    if (a->value) appendEscaped(out, a->value, true);
    out += '"';
  }
  if (!node->value && !node->child) {
    // "<?name?>" without an attribute would read back as a name ending in
    // '?' that opens content.
    out += declaration && node->attribute ? "?>" : " />";
    return;
  }
  out += node->attribute ? " >" : ">";
  if (node->value) {
    appendEscaped(out, node->value, false);
  } else {
    for (const XMLentity* c = node->child; c; c = c->next) xmlWrite(c, out, depth + 1, compact);
    lineStart(out, depth, compact, true);
  }
  out += "</";
  out += name;
  out += '>';
}

std::string xmlFormatDocument(const XMLentity* first, bool compact) {
  std::string out;
  for (const XMLentity* node = first; node; node = node->next) xmlWrite(node, out, 0, compact);
  return out;
}
