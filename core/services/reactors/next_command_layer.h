// The layer and dimension style for the objects of the next drawing command:
// armed by a tool module, used by the editor reactor when that command
// makes objects, then disarmed.
#pragma once

#include <string>

#include "gcdb/GcDbObjectId.h"

struct nextCommandLayer {
  bool armed = false;
  GcDbObjectId layer;
  std::u16string dimensionStyle;  // empty: the drawing's current one
};

void armNextCommandLayer(GcDbObjectId layer, const char16_t* dimensionStyle);
const nextCommandLayer& armedNextCommandLayer();
void disarmNextCommandLayer();
