// The three survey point commands: import points from a text file, insert
// points picked one by one, and redraw points already in the drawing with
// new settings. Each runs the point dialog in its mode and draws with
// drawPoints.
#pragma once

#include "table/export2d.h"

// 0 (also when the dialog is cancelled).
int importPoints(const Export2D* table);
// 0, or -1 when the point prompt is not answered with a point (the points
// placed before stay).
int insertPoints(const Export2D* table);
// 0 after the dialog ran; -1 when nothing was done (no selection, no point
// in it, a point whose data are incomplete). Whatever happens, every
// selected entity is back in the drawing or replaced by its redrawn form.
int refreshPoints(const Export2D* table);
