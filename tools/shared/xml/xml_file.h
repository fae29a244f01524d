// XML documents in files.
//
// Text is narrow: the ANSI code page (1250 here). A code page given to load
// or save converts the file from or to it through UTF-16; 0 takes the bytes
// as they stand. Paths ending in ".cuix" (any case) are zipped packages
// (xml_package.h).
#pragma once

#include <string>

#include "shared/xml/xml_entity.h"

// The document's first node, or null for a file that is missing, unreadable
// or empty, a first '<' later than byte 3, a syntax error anywhere, and a
// file without any node; no partial tree survives.
XMLentity* xmlLoad(const char* path, int codePage);

// Writes the document: 0, 2 for a null document or a file that cannot be
// created, else the system's error code of the failed write. With code page
// 0 the first node's byte-order mark goes first; with another code page the
// mark and the converted text (the text stays in the ANSI code page, without
// mark, when a conversion fails). Right after a mark the line break that
// begins a first element or comment is left out, so the file loads again. With `registerFile` and the registry
// context complete (cui_registry.h), a written file's path is stored as the
// profile's "MenuFile"; the result does not depend on it.
int xmlSave(const char* path, const XMLentity* first, int codePage, bool registerFile);
// xmlSave without line feeds and indentation, and without registering.
int xmlSaveCompact(const char* path, const XMLentity* first, int codePage);

// The bytes xmlSave writes.
std::string xmlSaveToBytes(const XMLentity* first, int codePage, bool compact);
