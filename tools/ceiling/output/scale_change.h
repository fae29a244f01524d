// The scale change of the product's annotation objects in the selection
// buffer (changeVlScaledBubble): each object's entities resized by the
// factor about its anchor and made again; the builder is left started with
// the untouched entities in a new selection buffer, for the caller to put
// back. With the flag the linetype scale of every curve written or put
// back is multiplied by the factor. A factor that is not a positive number
// changes nothing: every entity goes into the new buffer as it was.
#pragma once

#include "platform/win_types.h"
#include "table/export2d.h"

void changeScaledAnnotations(const Export2D* table, double factor, bool flag);

VL_EXPORT void changeVlScaledBubble(double factor, bool flag);
