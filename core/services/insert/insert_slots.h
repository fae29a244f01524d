// The function table's block-reference slots.
#pragma once

struct Export2D;

// Slots 53 (GetBlockHandleByName), 91 (DragInsertText), 129 and 130
// (GetBlockNameW, GetBlockName) and 133 (SetHatchProperty).
void fillBlockReferenceSlots(Export2D& t);
