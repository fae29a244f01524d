// The input stage of the bubble placement commands: the opening a picked
// line marks, and the points or the existing bubble each command asks for.
#pragma once

#include "bubble/bubble_draw_data.h"
#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"

// Reads the opening a LINE carries in its XData (VL_LT_DESC, with
// VL_LT_ELEM and VL_LT_HDIM) into the bubble's kind and opening texts; a and
// b become the line's ends (10, 11). -1 when the list is no LINE (message
// 470 is shown), 0 for a line without opening data, 1 for an opening.
// Drawing units of 0 leave the size text empty.
int readOpeningLine(const resbuf_16* list, bubbleDrawData& bubble, GcGePoint2d& a, GcGePoint2d& b);
