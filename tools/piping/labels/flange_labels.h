// Flange labels: the name of a picked connection of a database part (a
// nominal size, or two values joined by "/") written as TEXTs beside the
// connection, in one of four layouts:
//   0  centred on the connection point;
//   1  at the end of a line along the label axis (the axis across the
//      connection's direction) that starts FLANGE_DIST from the point;
//   2  at the foot of a second point on the label axis through the point
//      on the part nearest the pick, with a leader and an oblique tick;
//   3  as 2, the text turned across the leader on a line of its own.
// Sizes, layer and colours come from DAT\KVZ.INI [DESC] and [TEXT_BEHIND]
// and the tick's length from DAT\KVZ_SET.DAT [DEFAULTS].
#pragma once

#include <string>
#include <vector>

#include "table/export2d.h"

// The texts a connection name is written as: the parts between "/", a
// single part after the diameter sign "%%c"; trailing zeros of a decimal
// part dropped, then a trailing point.
std::vector<std::string> flangeLabelParts(const std::string& name);

// The layout of the first argument (null: none): 0 to 3, anything else 0.
int flangeLabelMode(const char* argument);

// Labels one connection per pass until a pass ends: -1 a pick or point
// cancelled, 1 no part with matching connection data picked, 2 no name
// for the connection (both told with message 382).
int flangeDimensionsCommand(const Export2D* table, int mode);
