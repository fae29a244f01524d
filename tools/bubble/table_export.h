// The bubbles as rows of an item table, for a module that builds item
// tables from the drawing: bubble_table_export_init fills the caller's
// record with the callbacks below and a context they share. The caller
// then collects the bubbles of the current selection, reads their cells,
// gets their geometry as entity lists, measures the lists and saves a
// picture of them. Every callback runs on the host's command thread and
// takes the context first (tableRelease the record).
//
// The record's slots are pointer-wide, in this order; the caller's own
// slots (0 and 2) are not touched.
#pragma once

#include "platform/win_types.h"

struct resbuf_16;

struct bubbleTableExport {
  void* caller0;
  void* context;  // null after tableRelease
  void* caller2;
  // Frees the context (with GDI+ and the store); true.
  bool (*tableRelease)(bubbleTableExport* record);
  // Reads the bubbles of the selection buffer and appends them; true.
  bool (*tableCollect)(void* context);
  bool (*tableCount)(void* context, int* count);
  // 4 + the bubble's data columns; false for an index out of range.
  bool (*tableColumnCount)(void* context, int index, int* count);
  // Column -1: the count of the bubble (its leaders for a bubble of several
  // leaders), -2: the displayed text, 0 action, 1 mask, 2 description,
  // 3 schema id, 4 + i: data column i. Kinds: 0 plain, 1 action, 2 mask,
  // 3 text, 4 schema id, 5 the side column. The texts stay valid until the
  // next call; a column past the last leaves the outputs and answers true.
  bool (*tableCell)(void* context, int index, int column, const char** caption, const char** value,
                    int* cellKind);
  // The bubble's schema drawing into the entity list, at the origin in
  // metres and stretched to the bubble's schema size; width and height that
  // size (millimetres, 0 when the bubble gives none). False without an
  // enabled schema or when the schema library lacks it.
  bool (*tableItemPicture)(void* context, int index, double* width, double* height);
  const resbuf_16* (*tableListEntity)(void* context, int index);
  // The bubble at unit size at the origin into the entity list; its radius
  // in drawing units.
  bool (*tableBubbleGeometry)(void* context, int index, double* radius);
  // The count of list entities with extents, and the union of them.
  int (*tableExtents)(void* context, double* minX, double* minY, double* maxX, double* maxY);
  // The entity list's picture saved as GIF (else PNG, else BMP) at the
  // pixels per unit given (each side 1 to 2048 pixels); colour: the
  // background of the colour map, -1 none. False when it cannot be saved.
  bool (*tableSaveBitmap)(void* context, const char16_t* file, double pixelsPerUnit, int colour, int* width,
                          int* height);
  bool (*tableAddEntity)(void* context, const resbuf_16* entity);
  // The first collected opening bubble (kinds 0 to 2) whose one connecting
  // line ends on line A or B (LINE entity lists; B may be null).
  bool (*tableFindOpeningBubble)(void* context, int units, const resbuf_16* lineA, const resbuf_16* lineB,
                                 unsigned* index);
  bool (*tableClearList)(void* context);
};

// Starts GDI+, fills the record and makes its context with a store loaded
// for the libraries; false (the context null) when either fails.
VL_EXPORT bool bubble_table_export_init(bubbleTableExport* record);
