#include "services/builders/builder_slots.h"

#include "services/builders/builders.h"

void fillBuilderSlots(Export2D& t) {
  t.alt_entmake_txt = alt_entmake_txt;
  t.alt_entmake_bin = alt_entmake_bin;
  t.DXF_HEADER = DXF_HEADER;
  t.DXF_HEADER_BIN = DXF_HEADER_BIN;
  t.DXF_EOF = DXF_EOF;
  t.DXF_EOF_BIN = DXF_EOF_BIN;
  t.alt_blkmake = alt_blkmake;
  t.alt_blkmake_bin = alt_blkmake_bin;
  t.NewSelectionBuffer = NewSelectionBuffer;
  t.BufferBlock = BufferBlock;
  t.BufferAddEntity = BufferAddEntity;
  t.CreateBlockDef = CreateBlockDef;
  t.alt_blkmakeW = alt_blkmakeW;
  t.alt_entmake_binW = alt_entmake_binW;
  t.BufferAddEntityW = BufferAddEntityW;
}

void fillSelectionWalkSlots(Export2D& t) {
  t.alt_entnext = alt_entnext;
  t.alt_blknext = alt_blknext;
  t.GetBufferEntityCount = GetBufferEntityCount;
  t.GetBufferBlockCount = GetBufferBlockCount;
  t.alt_entnextW = alt_entnextW;
  t.alt_blknextW = alt_blknextW;
}
