// Measuring lengths and areas in the drawing, for the bubble dialog (the
// value goes into a bubble's data) and as commands that show the result;
// and the data of a block reference's attributes. Each asks through the
// function table's point and selection prompts; any prompt that does not
// answer 5100 ends it, false before its least input.
#pragma once

#include "platform/afx/afx.h"
#include "platform/win_types.h"
#include "table/export2d.h"

// The sum of the distances between consecutive points, from two points on.
bool measureLength(const Export2D* table, double& length);
// The area of the polygon through the points, from three points on.
bool measurePointsArea(const Export2D* table, double& area);
// The length of the circular arc through three points (the second asked
// again while it equals the first, the third while it equals either or the
// chords are parallel).
bool measureArcLength(const Export2D* table, double& length);
// The area of a solid hatch the host makes at a point inside a closed
// area; the hatch and its helper point are erased again.
bool measureHatchArea(const Export2D* table, double& area);
// The block name and the attributes (tag, value) of one picked block
// reference, chosen in the load-data dialog; OK appends the chosen rows.
// False when the pick is no block reference (no dialog).
bool readBlockData(const Export2D* table, CStringArray& names, CStringArray& values);

// The export that shows an area and a length in the result box of four
// rows (also in metres); -1 without the function table.
VL_EXPORT int list_area_length(double area, double length);

// "%.16g" in the C locale, whatever the thread's locale.
CString formatCNumber(double value);
