#include "services/insert/insert_slots.h"

#include "table/export2d.h"
#include "dispatch/wrappers/block_reference_wrappers.h"

void fillBlockReferenceSlots(Export2D& t) {
  t.GetBlockHandleByName = GetBlockHandleByName;
  t.DragInsertText = DragInsertText;
  t.GetBlockNameW = GetBlockNameW;
  t.GetBlockName = GetBlockName;
  t.SetHatchProperty = SetHatchProperty;
}
