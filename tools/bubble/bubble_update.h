// Giving existing bubbles new content and parameters: every bubble of the
// drawing that shows a text (the twins of an edited bubble), or the bubbles
// the user selects; and the command BUBBLE_CHANGE_BY, which makes selected
// bubbles like a picked one.
//
// The bubbles are taken out of the drawing (selection action 4), read
// (bubble/bubble_reader.h) and drawn anew (bubble/bubble_draw.h) with their
// own kind, place and id; everything else that was taken out, and every
// bubble that is not changed or cannot be read or drawn, is written back
// as it was.
#pragma once

#include "bubble/bubble_data.h"
#include "bubble/bubble_mask_data.h"
#include "bubble/bubble_template.h"
#include "table/find_export2d.h"

// The string id of the data column that every bubble keeps through an
// update (its own value stays).
inline constexpr unsigned kKeptColumn = 576;

struct bubbleUpdateByArgs {
  // The store of the libraries (its schema library reads older bubbles).
  bubbleData* store = nullptr;
  // Only bubbles that show this text (their description through their
  // mask); null for every bubble.
  const char* oldText = nullptr;
  const bubbleMaskData* content = nullptr;
  const bubbleTemplate* parameters = nullptr;
  // Every block reference of the drawing (behind a wait window), instead
  // of the user's selection.
  bool wholeDrawing = false;
  // Finish the builder (DXF_EOF_BIN (1)) at the end. bubbleUpdateBy starts
  // the builder (DXF_HEADER_BIN) once it has the selection; without finish
  // it leaves the builder to its caller, which finishes it.
  bool finish = true;
};

// 1 after the update, -1 when the selection failed (nothing was changed).
// With finish set, every way out ends in exactly one DXF_EOF_BIN.
int bubbleUpdateBy(const bubbleUpdateByArgs& args, const Export2D* table = findExport2D());

// The body of BUBBLE_CHANGE_BY: the user picks the model bubble (asked
// again until the pick is a bubble), then the bubbles to change. The result
// of bubbleUpdateBy, or -1 when cancelled.
int bubbleChangeBy(bubbleData& store, const Export2D* table = findExport2D());
