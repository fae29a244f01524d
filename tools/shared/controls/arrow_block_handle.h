// The block record of a dimension arrow head, by the arrow's block name,
// through the drawing's block table (slot 53 of the function table).
#pragma once

#include "platform/afx/afx.h"
#include "table/find_export2d.h"

// The handle text of the arrow's block record, true. An empty name gives
// an empty handle and true (no arrow block asked for). A name whose block
// the drawing lacks, or a missing table or slot, gives the handle "0" and
// turns the name into "." (the default arrow head), false; the caller may
// make the block and ask again.
bool arrowBlockHandle(CString& arrowName, CString& handle, const Export2D* table = findExport2D());

// The handle text alone: empty for an empty name and when the drawing has
// no block of that name (so a caller can leave the arrow head out).
CString arrowBlockHandle(const char* arrowName, const Export2D* table = findExport2D());
