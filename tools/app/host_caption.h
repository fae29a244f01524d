// The caption of the module's message boxes.
#pragma once

#include "table/find_export2d.h"

// The product caption of the table's GetCaption (kept by vlcore for the
// process), or "ERROR" when the table, the slot or the text is missing.
const char* hostCaption(const Export2D* table = findExport2D());
