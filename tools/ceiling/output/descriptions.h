// A described beam, filling or panel of the ceiling's descriptions: its
// text and the corners of its row strip (c1 beside the start on the first
// side, c2 beside the end, c3 and c4 on the second side; put in order in
// the user coordinate system so that c3 is not left of c1 and c2 not below
// it).
#pragma once

#include <string>

#include "gcge/GcGePoint2d.h"

class ceilingPosItem;

struct ceilingDescRecord {
  std::string text;
  GcGePoint2d c1, c2, c3, c4;
  GcGePoint2d axisStart, axisEnd;
  const ceilingPosItem* source = nullptr;
};
