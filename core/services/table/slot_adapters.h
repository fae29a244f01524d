#pragma once
// Slots whose argument lists differ from the operation behind them.

// Slot 31: the caller passes no buffer size. A tag is stored in the drawing
// as one extended-data string, so a caller's buffer holds 255 characters
// and the terminator; a longer tag (read from a layer map file) is cut there
// rather than written past the buffer.
inline constexpr int kLayerMapTagSlotSize = 256;
void GetLayerMapTagSlot(char* tag, int* number);
