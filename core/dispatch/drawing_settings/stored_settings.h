// Named binary settings kept in the working drawing, so that they travel
// with it: the function table's GetStoredSetting (slot 81) and
// SetStoredSetting (slot 82).
//
// The settings live as XData of points inside the block definition
// VARLEK_STORED_SETTINGS, which exists only for them and is never inserted.
// Each point carries, for the application VL_EXTDATA_SETTINGS: 1000 the
// setting's name, 1070 the part number of the point within the setting
// (0, 1, ...), then the value's chunks as 1004 groups of at most 127 bytes.
// A point takes chunks until they add up to more than 4096 bytes; the rest
// of a long value goes on the next point. A value is its chunks joined,
// part 0 first.
//
// Every call reads the settings anew from the working drawing; a set
// rewrites the whole block.
#pragma once

#include "resbuf/resbuf16.h"

struct Export2D;

inline constexpr char kStoredSettingsBlock[] = "VARLEK_STORED_SETTINGS";
inline constexpr char kStoredSettingsApp[] = "VL_EXTDATA_SETTINGS";
inline constexpr int kStoredChunkBytes = 127;
inline constexpr int kStoredPointBytes = 4096;

// Slot 81: the value of the setting `name` (exact comparison) and its size;
// the bytes are vlcore's until the next call of either slot. Not found (or
// no name): null, 0 and false.
bool GetStoredSetting(const char* name, void** data, int* size);
// Slot 82: replaces or adds the setting and writes all settings back to the
// working drawing; a size of 0 (or below, or no data) removes it. Always
// true; without a drawing nothing is written.
bool SetStoredSetting(const char* name, const void* data, int size);

// The chains of every point of the block in the working drawing, in the
// block's order, each the point's data with the XData of all applications
// (object ids as entity names). An array from malloc, null with *count 0
// when there are none; the caller frees each chain (freeResbufA with keep
// ids) and the array (free).
resbuf_16** readStoredChains(int* count);
// Writes the chains (a POINT template, then the XData from its 1001 group)
// as the block's new content: the application registered, the block made
// when missing or emptied, one point per chain. Whether the last point
// could be added; false without a drawing.
bool writeStoredChains(resbuf_16* const* chains, int count);

// Puts slots 81 and 82 into the table.
void fillStoredSettingSlots(Export2D& t);
