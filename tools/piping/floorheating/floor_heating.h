// The floor heating command: the user picks the corners of a room outline,
// the dialog takes the circuit's data with the area the outline encloses,
// and the circuit is drawn inside the outline (two pipe lines, one line or
// a hatched band) with its description, all in one run of the binary
// entity builder.
#pragma once

#include "table/export2d.h"

// KVZ_OFFSET of the environment in millimetres: 1 when the table, the slot
// or the value is missing, else the text read as a number (0 for one that
// is none).
double floorHeatingOffset(const Export2D* table);

// 0 when the circuit was drawn; -1 when a corner was cancelled, fewer than
// three corners were given, the dialog was cancelled or the geometry failed
// (with a message box; nothing is drawn).
int floorHeatingCommand(const Export2D* table);
