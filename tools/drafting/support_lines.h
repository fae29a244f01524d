// Support lines of ceiling panels: a chain of LINE entities drawn point by
// point on the layer of string 239.
#pragma once

#include "table/export2d.h"

// Asks for a first point (string 110), then for one point after another
// from the previous one (string 111 for the first segment, 179 for every
// later one) and queues a LINE from the previous point to each new one into
// the binary builder; any answer that is not a point ends the input and the
// builder creates the lines drawn so far. 0 then; -1 when the first point
// was not given (nothing is queued). Strings come from the current
// resource module.
int drawSupportLines(const Export2D* table);
