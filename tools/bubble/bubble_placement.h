// The body of the bubble placement commands (BUBBLE_HOLE 0, BUBBLE_3POINTS
// 1, BUBBLE 2, BUBBLE_ONLINE 3, BUBBLE_LEADER 4, BUBBLE_MULTILEADER 5,
// BUBBLE_EDIT 6) and the bubble dialog's run with its drawing actions.
#pragma once

#include "bubble/bubble_draw_data.h"

class bubbleData;

// -1 when the command ends (also after placing) or is cancelled; the
// reader's result (0 or less) when a selected bubble cannot be read.
int bubbleCommand(int mode);

// The full bubble dialog over a prepared store, its drawing actions (picks,
// library item insertion, block data, measuring) run between its openings,
// until it closes without an action: true after OK.
bool runBubbleDialogActions(bubbleData& store);

// The store set up for the bubble, then the bubble dialog until it closes
// without an action: 1 after OK (the
// bubble gets copies of the store's content and parameters), -1 otherwise.
int runBubbleDialog(bubbleDrawData& bubble, bubbleData& store);
