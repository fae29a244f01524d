// Entities as plane shapes for selection: straight pieces and circular
// arcs in world x and y, and the tests of window, crossing, polygon and
// fence selection against them.
#pragma once

#include <vector>

#include "gcdb/gds.h"

namespace vl::editor {

struct P2 {
  double x, y;
};

struct Piece {
  bool arc = false;
  P2 a{}, b{};            // a segment's ends
  P2 c{};                 // an arc's centre
  double r = 0, a0 = 0, a1 = 0;  // radius, start and end angle (counter-clockwise)
};

using Shape = std::vector<Piece>;

// The shape of an entity list: LINE, CIRCLE, ARC, LWPOLYLINE (bulges),
// POINT, TEXT/MTEXT/ATTRIB (their box), INSERT (the box of its block's
// shapes, placed). False for an entity the selection cannot see.
bool shapeOf(const gds_resbuf* entityList, Shape& shape);

// The whole shape lies inside the polygon (strictly, nothing on or over
// its edges).
bool insidePolygon(const Shape& shape, const std::vector<P2>& polygon);
// Inside or over an edge.
bool crossesPolygon(const Shape& shape, const std::vector<P2>& polygon);
// Over one of the fence's segments.
bool crossesFence(const Shape& shape, const std::vector<P2>& fence);
// The distance from the point to the nearest piece.
double distanceTo(const Shape& shape, P2 point);

}  // namespace vl::editor
