// The current viewport: in model space the active viewport record of the
// VPORT table ("*Active"), in a layout the viewport entity whose number is
// CVPORT. A null id when the drawing has none.
#pragma once

#include "gcdb/GcDbObjectId.h"

GcDbObjectId gcedGetCurViewportObjectId();
