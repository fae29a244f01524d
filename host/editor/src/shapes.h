// Entities as plane shapes for selection: straight pieces and circular
// arcs in world x and y, held as the bridge's curves, and the tests of
// window, crossing, polygon and fence selection against them.
#pragma once

#include <vector>

#include "gcdb/gds.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"

namespace vl::editor {

struct P2 {
  double x, y;
};

// One piece of a shape. The plain values are those an entity record of the
// piece carries (a LINE's ends, an ARC's centre, radius and angles,
// counter-clockwise); the curve is what the geometric tests work on.
struct Piece {
  bool arc = false;
  P2 a{}, b{};                   // a segment's ends
  P2 c{};                        // an arc's centre
  double r = 0, a0 = 0, a1 = 0;  // radius, start and end angle (counter-clockwise)
  GcGeLineSeg2d line;
  GcGeCircArc2d circle;

  static Piece segment(P2 a, P2 b);
  // A zero sweep stands for the full circle, as in a CIRCLE record.
  static Piece arcOf(P2 c, double r, double a0, double a1);
  const GcGeCurve2d& curve() const;
  // A segment whose ends coincide: a POINT or a one-vertex polyline.
  bool isPoint() const;
};

using Shape = std::vector<Piece>;

// The shape of an entity list: LINE, CIRCLE, ARC, LWPOLYLINE (bulges),
// LEADER (its vertices), ELLIPSE (chords), RAY and XLINE (segments reaching
// far beyond any drawing), POINT, TEXT/MTEXT/ATTRIB (their box), INSERT (the box of its block's
// shapes, placed). False for an entity the selection cannot see.
bool shapeOf(const gds_resbuf* entityList, Shape& shape);

// The box round every piece; an arc's box reaches its extreme points.
// An empty shape gives the default block.
GcGeBoundBlock2d extentsOf(const Shape& shape);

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
