// The device-space geometry waiting for one pen or one brush of a preview:
// polylines and polygons gathered while entities paint, drawn by the scene
// with as few GDI calls as it can (preview_scene.h, flushPens and
// flushBrushes).
#pragma once

#include <vector>

#include "gcge/GcGePoint2d.h"
#include "platform/gdi.h"

// Polylines: points and the sizes of the closed parts; the points after
// the last closed part form the open one.
class previewPolylineBatch {
 public:
  // Both points rounded to pixels; when the open part ends at p, only q is
  // appended, otherwise the open part is closed and a new one of p and q
  // starts.
  void addSegment(const GcGePoint2d& p, const GcGePoint2d& q);
  // Ends the open part.
  void closePart();
  bool empty() const { return points.empty(); }
  void clear();

  std::vector<POINT> points;
  std::vector<int> parts;
  std::size_t counted = 0;  // points already counted in parts
};

// Polygons: points and the sizes of the polygons.
class previewPolygonBatch {
 public:
  // A ring of at least 3 points, rounded to pixels and closed by repeating
  // its first point when needed, added to the current polygon when `join`
  // is set and the batch holds one, else as a new polygon.
  void addRing(const GcGePoint2d* points, int count, bool join);
  bool empty() const { return points.empty(); }
  void clear();

  std::vector<POINT> points;
  std::vector<int> polygons;
};

// A device coordinate rounded to a pixel (x + 0.5 cut), kept to what the
// GDI's 32-bit coordinates hold.
LONG previewRound(double v);
