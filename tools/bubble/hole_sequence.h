// The opening-bubble sequence for a module that changes openings (doors
// and windows drawn as lines with opening XData): before the change the
// bubbles are taken out of the selection buffer, after it the bubble of
// the old opening is drawn again for the new one (after asking the user)
// and the other bubbles are made again unchanged.
//
// Order of calls: bubble_hole_read_input; the caller changes the opening;
// bubble_hole_edit or bubble_hole_return_edit; bubble_hole_done. The
// caller owns the builder bracket (DXF_HEADER_BIN ... DXF_EOF_BIN) around
// them. Out of order the calls are harmless. Host command thread only.
#pragma once

#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

// Loads a store fully and takes the bubbles out of the selection buffer,
// which keeps the other entities: 0, or -1 (buffer unchanged) when it holds
// no bubble or the store cannot be loaded.
VL_EXPORT int bubble_hole_read_input();
// The old opening (one or two LINE lists, the second may be null) and the
// new one: the first bubble joined to the old opening is asked about
// (question 549) and drawn for the new one; every other bubble is made
// again unchanged. 0 after the edit, -1 without a sequence or without
// oldA or newA (every bubble is then made again).
VL_EXPORT int bubble_hole_edit(const resbuf_16* oldA, const resbuf_16* oldB, const resbuf_16* newA,
                               const resbuf_16* newB);
// Makes every bubble taken out again unchanged; 0.
VL_EXPORT int bubble_hole_return_edit();
// Ends the sequence (closes the store, drops the bubbles); 0.
VL_EXPORT int bubble_hole_done();

class bubbleData;
// The full bubble dialog (with its drawing actions) over the store the
// sequence prepared: true after OK.
bool runHoleDialog(bubbleData& store);
