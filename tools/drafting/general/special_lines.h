// Special lines: break lines, a wave line, loop lines and a masking band
// drawn between two picked points.
#pragma once

#include "table/export2d.h"

// Asks for two points (strings 110 and 111) and draws the symbolic line of
// the kind (1 to 8) from the first towards the second on the layer of
// string 127. The symbol is designed in millimetres and scaled to the
// drawing units per metre. -1 when a prompt is not answered with a point
// (or the drawing's units are unknown); 0 otherwise, also for a kind
// outside 1 to 8, which draws nothing.
int drawSpecialLine(const Export2D* table, int kind);

// The kind of the command's first argument: its leading decimal digits
// (0 when there are none), 1 without an argument.
int specialLineKind(const char* argument);
