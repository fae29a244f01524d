// The writer of the XML library: prints nodes back in the form the parser
// reads.
//
// Each start tag goes on a line of its own ("\n" and two spaces a level; a
// name beginning with '?' gets the spaces but no line feed), children
// between the start tag and an end tag on a line of its own, a text value
// right between the tags. Comments go in front of their node as
// "\r\n<!--" ... "-->", with "\r\n" inside unless the comment begins or ends
// with white space. Compact output leaves out the line feeds and the
// indentation of the tags (comments keep theirs).
//
// A name beginning with '?' (the declaration) ends an empty node with "?>"
// when it has attributes, else with " />" like any other.
//
// The parser decodes no references, so texts are written as they stand
// with two exceptions that would make a file no reader loads: '<' in a text
// or attribute value is written "&lt;" and '"' in an attribute value
// "&quot;". Everything else ('&' included) is written verbatim, so a file
// that was read writes back byte for byte.
#pragma once

#include <string>

#include "shared/xml/xml_entity.h"

// Appends one node with everything below it at `depth` (0 at the top).
void xmlWrite(const XMLentity* node, std::string& out, int depth, bool compact = false);
// Appends the node's comment when it has a non-empty one.
void xmlWriteComment(const XMLentity* node, std::string& out);
// The whole document in the ANSI code page, without its byte-order mark.
std::string xmlFormatDocument(const XMLentity* first, bool compact = false);
