// Text conversion: single-line texts merged into one multi-line text that
// keeps their fonts, heights and colours as inline codes.
#pragma once

#include <string>

#include "table/export2d.h"

// Merges the selected TEXT entities (string 168) into one MTEXT, top-most
// first; other entities and zero-height texts come back unchanged. 1 when
// the selection was processed, -1 when a selection step failed.
int mergeTextsToMtext(const Export2D* table);

// The text as MTEXT contents show it literally: "\", "{" and "}" escaped.
std::string mtextLiteral(const char* text);
