// The rows the entity data viewer shows for entity data chains: one row
// per group with its code, the kind of its value and the value as text.
#pragma once

#include <vector>

#include "resbuf/resbuf16.h"
#include "shared/controls/dxf_edit_dlg.h"
#include "table/export2d.h"

// The groups of one chain, all of them (a following entity's group 0
// included, should the chain hold more than one). The type name is the
// text of the first group 0, empty without one. Kinds: "text", "handle",
// "int" (16-bit values), "long", "int64", "real", "angle", "point",
// "ename", "binary", and "" for a code the group-code table does not know.
// Reals and coordinates are shown with up to 15 significant digits.
dxfEntityRows entityRows(const resbuf_16* chain);

// The rows of every entity of the selection buffer (slot 13 from the
// first), empty without a table, slot or buffer. An ATTRIB or SEQEND that
// follows a block reference is an entity of its own.
std::vector<dxfEntityRows> selectionBufferRows(const Export2D* table);
