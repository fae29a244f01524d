// Changing the area of a hatch by a region the user outlines with curves:
// hatchPlus adds the region, hatchMinus cuts it out. The region is one
// closed chain of the selected curves, or an open chain whose ends lie on
// one of the hatch's loops, which cuts that loop.
#pragma once

#include "table/export2d.h"

namespace insulation {

// The cut status of an open chain.
enum hatchCutStatus {
  kCutOneLoop = 0,        // the chosen loop is cut in exactly two points
  kCutSeveralLoops = 1,   // more than one loop is cut in two points
  kCutOddCount = 2,       // a loop is cut in a number of points other than 0 and 2
  kCutFailed = 3,         // cutting the loop failed
  kCutNoPart = 4,         // no suitable part
  kCutNoLoop = 5,         // no loop is cut
};

// 0 ran to its end (hatch rebuilt, or an error reported and everything put
// back); -1 the hatch pick or the boundary selection was cancelled.
int hatchLoopEdit(const Export2D* table, bool add);

}  // namespace insulation
