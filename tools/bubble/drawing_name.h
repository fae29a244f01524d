// The module-wide drawing name: the default action of every new bubble
// content. It is the host variable DWGNAME without its extension, read once
// and kept until it is marked unread (every load of a bubble store does
// that); while the variable cannot be read the name keeps its last value
// (empty at module start) and stays unread.
#pragma once

#include "platform/afx/cstring.h"
#include "table/export2d.h"

const CString& bubbleDrawingName();
// Reads the name through the table's GetVarString unless it was read.
void readDrawingName(const Export2D* table);
void markDrawingNameUnread();
// Back to the module's start: empty and unread (for tests).
void resetDrawingName();
