// The input stage of the bubble placement commands: the opening a picked
// line marks, and the points or the existing bubble each command asks for.
#pragma once

#include "bubble/bubble_draw_data.h"
#include "bubble/bubble_reader.h"
#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"

// Message of a wrong or missing selection (caption 514).
inline constexpr unsigned kWrongSelection = 2470;

// The input of one bubble (the bubble is reset, the selection cleared):
// 0 an opening line (Enter goes on as 1), 1 two points and a side, 2 a
// position, 3 a line and a position, 4 a target and a position, 5 a
// position and targets, 6 and 7 one existing bubble (6 takes it out of the
// drawing and queues it again at once, 7 leaves it). Picked points are
// stored in drawing coordinates. 1 when input was taken; -1 when cancelled,
// failed or a mode above 7; the negative result of readOpeningLine.
// otherEntities receives what was selected with a bubble but is no part of
// it.
int readBubbleInput(int mode, bubbleDrawData& bubble, bubbleGroup& selection,
                    GcArray<T_rb_container>& otherEntities);

// Reads the opening a LINE carries in its XData (VL_LT_DESC, with
// VL_LT_ELEM and VL_LT_HDIM) into the bubble's kind and opening texts; a and
// b become the line's ends (10, 11). -1 when the list is no LINE (message
// 470 is shown), 0 for a line without opening data, 1 for an opening.
// Drawing units of 0 leave the size text empty.
int readOpeningLine(const resbuf_16* list, bubbleDrawData& bubble, GcGePoint2d& a, GcGePoint2d& b);
