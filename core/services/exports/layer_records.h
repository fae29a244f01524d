// The layer records a module walks through alt_layernext. The record is the
// kept layer record that slot 45 shares (layer slots), replaced by the next
// call of either.
#pragma once

#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

// The next LAYER record of the working drawing (the first with first
// non-zero), entity names as text, its group 2 replaced by the layer key
// when the layer map (the drawing's, else the global one) has one for that
// name. Null at the end. The record stays vlcore's.
VL_EXPORT resbuf_16* alt_layernext(int first);
