// Null-safe calls of single slots of the module function table. Each takes
// the table pointer first and answers its stated default when the table or
// the slot is missing, so a caller never tests both itself.
//
// They live in the namespace export2d, as the table's members of the same
// names are the slots themselves.
#pragma once

#include <cstdint>

#include "table/export2d.h"

namespace export2d {

// Slot 20; null.
inline HWND getMainWindow(const Export2D* t) {
  return t && t->GetMainWindow ? t->GetMainWindow() : nullptr;
}

// Slot 33, the drawing units per metre; 0.
inline int getDrawingUnits(const Export2D* t) {
  return t && t->GetDrawingUnits ? t->GetDrawingUnits() : 0;
}

// Slot 37; -1.
inline int selectEntities(const Export2D* t, const void* promptOrPoints, int mode, int action,
                          double* point = nullptr) {
  return t && t->SelectEntities ? t->SelectEntities(promptOrPoints, mode, action, point) : -1;
}

// Slot 13, first (1) or next (0) entity list of the selection buffer; null.
inline resbuf_16* alt_entnext(const Export2D* t, int first) {
  return t && t->alt_entnext ? t->alt_entnext(first) : nullptr;
}

// Slot 15, one entity into the binary builder; -1.
inline int alt_entmake_bin(const Export2D* t, const resbuf_16* entity) {
  return t && t->alt_entmake_bin ? t->alt_entmake_bin(entity, 0) : -1;
}

// Slot 17; false when it could not be called.
inline bool DXF_HEADER_BIN(const Export2D* t) {
  if (!t || !t->DXF_HEADER_BIN)
    return false;
  t->DXF_HEADER_BIN();
  return true;
}

// Slot 19 (mode 0 or less cancels, putting the erased entities back);
// false when it could not be called.
inline bool DXF_EOF_BIN(const Export2D* t, int mode) {
  if (!t || !t->DXF_EOF_BIN)
    return false;
  t->DXF_EOF_BIN(mode);
  return true;
}

// Slot 89, the centre of the selection buffer's extents; false.
inline bool getBufferCenter(const Export2D* t, double center[3]) {
  return t && t->GetBufferCenter ? t->GetBufferCenter(center) : false;
}

// Slot 90; false.
inline bool transformBuffer(const Export2D* t, const double point[3], int mode) {
  return t && t->TransformBuffer ? t->TransformBuffer(point, mode) : false;
}

// Slot 25; -1.
inline int getBufferEntityCount(const Export2D* t) {
  return t && t->GetBufferEntityCount ? t->GetBufferEntityCount() : -1;
}

// Slot 53, the handle text of a block definition; false.
inline bool getBlockHandleByName(const Export2D* t, const char* blockName, char* handle) {
  return t && t->GetBlockHandleByName ? t->GetBlockHandleByName(blockName, handle) : false;
}

// Slot 43, a symbol-table record (kept by vlcore until the next call); null.
inline resbuf_16* tableSearch(const Export2D* t, const char* table, const char* name) {
  return t && t->TableSearch ? t->TableSearch(table, name) : nullptr;
}

// A block definition into the binary builder (slot 24): its header (part 0,
// name, group 70 flags, base point), one entity list each (part 1), its end
// (part 2: the block name is copied back into the buffer). Each -1.
inline int blkmakeBinBegin(const Export2D* t, char* name, int flags, double x, double y,
                           double z) {
  return t && t->alt_blkmake_bin ? t->alt_blkmake_bin(0, name, flags, x, y, z) : -1;
}
inline int blkmakeBinEntity(const Export2D* t, const resbuf_16* entity) {
  return t && t->alt_blkmake_bin
             ? t->alt_blkmake_bin(1, const_cast<resbuf_16*>(entity), 0, 0.0, 0.0, 0.0)
             : -1;
}
inline int blkmakeBinEnd(const Export2D* t, char* nameBuffer) {
  return t && t->alt_blkmake_bin ? t->alt_blkmake_bin(2, nameBuffer, 0, 0.0, 0.0, 0.0) : -1;
}

// A block definition made at once (slot 54): begin under a wished name with
// group 70 flags and base point (part 0), add entity lists (part 1), end
// (part 2): the name actually used comes back in the name buffer and the
// block's entity-name text in out (at least 18 bytes). Each -1.
inline int makeUniqueBlockBegin(const Export2D* t, char* name, int flags, double x, double y,
                                double z) {
  if (!t || !t->CreateBlockDef)
    return -1;
  void* flagsArgument = reinterpret_cast<void*>(static_cast<std::intptr_t>(flags));
  return t->CreateBlockDef(0, name, flagsArgument, x, y, z);
}
inline int makeUniqueBlockAdd(const Export2D* t, const resbuf_16* entity) {
  return t && t->CreateBlockDef
             ? t->CreateBlockDef(1, const_cast<resbuf_16*>(entity), nullptr, 0.0, 0.0, 0.0)
             : -1;
}
inline int makeUniqueBlockEnd(const Export2D* t, char* name, char* out) {
  return t && t->CreateBlockDef ? t->CreateBlockDef(2, name, out, 0.0, 0.0, 0.0) : -1;
}

// Slot 32, the drawing scale (100 for 1:100); 0.
inline double getDrawingScale(const Export2D* t) {
  return t && t->GetDrawingScale ? t->GetDrawingScale() : 0.0;
}

// Slot 29, a host variable as text (vlcore's until the next call); null.
inline const char* getVarString(const Export2D* t, const char* name) {
  return t && t->GetVarString ? t->GetVarString(name) : nullptr;
}

// Slot 34, a point in user coordinates with a rubber band from the base
// (null: none); -1.
inline int getPoint(const Export2D* t, const double* base, const char* prompt, double point[3]) {
  return t && t->GetPoint ? t->GetPoint(base, prompt, point) : -1;
}

// Slot 35, a point (or a vector, isVector 1) from user into world
// coordinates in place; -1.
inline int ucsToWcs(const Export2D* t, double point[3], int isVector = 0) {
  return t && t->UcsToWcs ? t->UcsToWcs(point, isVector) : -1;
}

// Slot 50, the points of the last point selection (vlcore's); null.
inline resbuf_16* getSelectionPoints(const Export2D* t) {
  return t && t->GetSelectionPoints ? t->GetSelectionPoints() : nullptr;
}

// Slot 21, a host command string run at once; -1.
inline int execCommand(const Export2D* t, const char* command) {
  return t && t->ExecCommand ? t->ExecCommand(command) : -1;
}

}  // namespace export2d
