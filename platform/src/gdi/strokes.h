// Lines drawn with a DC's pen and areas filled with its brush, shared by
// the line, shape and text calls.
#pragma once

#include <vector>

#include "objects.h"
#include "scan.h"

namespace vl::gdi {

// The DC's brush as a paint; false for a null brush.
bool brushPaint(const DcObject& dc, const Brush* brush, Paint& paint);
bool brushPaint(const DcObject& dc, Paint& paint);

// Draws the polyline through logical points with the DC's pen. Cosmetic
// pens draw one-pixel lines that leave out the last point of each segment,
// a styled one continuing its pattern from `styleRun`; geometric pens are
// stroked as one shape. With `closed` the last point joins the first.
void strokePolyline(DcObject& dc, const POINT* points, int count, bool closed, int& styleRun);
// The same through points in device coordinates that need not be whole
// (a cosmetic pen rounds them).
void strokeDevicePolyline(DcObject& dc, const std::vector<DPoint>& points, bool closed, int& styleRun);

// Fills rings of device points (continuous coordinates) with a paint.
void fillRings(DcObject& dc, const std::vector<DPoint>& points, const std::vector<int>& ringEnds, bool winding,
               const Paint& paint);
// Fills the device rectangle (right and bottom edges left out).
void fillDeviceRect(DcObject& dc, const RECT& rect, const Paint& paint);

// The scan window of the DC's clip.
ScanWindow scanWindow(DcObject& dc, const RectList& clip);

}  // namespace vl::gdi
