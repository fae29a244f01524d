// The parser of the XML library: recursive descent over a zero-terminated
// narrow text. It knows no namespaces, no character or entity references
// (texts and values are kept exactly as they stand), no DTDs and no
// processing instructions but the declaration.
#pragma once

#include <cstddef>

#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_text.h"

// Results of xmlParse.
constexpr int kXmlParsed = 0;
constexpr int kXmlEnd = -1;     // the text ended where a node should begin
constexpr int kXmlSyntax = -2;  // a syntax error

// Nodes nest at most this many levels deep (a top-level node is level 1);
// deeper is a syntax error.
constexpr int kXmlMaxDepth = 1000;

// Parses one node at `depth` (0 at the top) into the cleared record `node`
// and moves the cursor past it. On an error the record may hold a part of
// the node, which the caller frees.
int xmlParse(XMLentity* node, const char** cursor, int depth);

// Skips white space, then reads a comment "<!--...-->" into the node's
// comment (replacing it). Without "<!--" nothing changes; without a closing
// "-->" the comment is dropped and the cursor stays after "<!--".
void xmlReadComment(XMLentity* node, const char** cursor);

void xmlSkipWhiteSpace(const char** cursor);

// Skips white space and a "<!DOCTYPE" declaration to its matching '>'
// (angle brackets nest): 0, or -1 when there is none. The loader does not
// call it: a document with a document type does not load.
int xmlSkipDoctype(const char** cursor);

// A document from bytes in memory, as xmlLoad reads a file: up to 3 bytes
// before the first '<' are its byte-order mark (the first '<' later than
// byte 3 fails), the text after the mark is converted from `codePage` (0:
// taken as it stands), then the top-level nodes are parsed one after the
// other. The text ends at its first zero byte. Null when no node is there
// or on a syntax error (nothing is left over).
XMLentity* xmlParseDocument(const char* bytes, std::size_t size, int codePage);
