// Breaking connection lines: the user picks two points along LINEs or
// LWPOLYLINEs; what of them lies on the stretch between the points is cut
// out, the rest is drawn again with each entity's own properties, and a
// marker LINE from the first to the second point is drawn on the marker
// layer. The command asks for the next stretch until a prompt is cancelled.
#pragma once

#include "table/export2d.h"

// One stretch: 0 after the break, -1 when a point prompt ended (or, on the
// stand-alone host, the first point was the host's last point).
int breakConnectPass(const Export2D* table);

// Passes until one answers less than 0; that answer.
int breakConnectCommand(const Export2D* table);
