// Shapes for the geometry tests: closed composites from vertices with
// bulges, as polylines store them.
#pragma once

#include "gcge/gcge.h"

#include <initializer_list>
#include <vector>

struct Vertex {
  double x, y;
  double bulge = 0.0; // of the stretch to the next vertex
};

// A composite from the vertices; closed adds the stretch back to the first.
inline GcGeCompositeCurve2d* polyline(std::initializer_list<Vertex> vertices, bool closed = true) {
  std::vector<Vertex> v(vertices);
  auto* comp = new GcGeCompositeCurve2d;
  size_t n = closed ? v.size() : v.size() - 1;
  for (size_t i = 0; i < n; ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % v.size()];
    GcGePoint2d p(a.x, a.y), q(b.x, b.y);
    if (a.bulge == 0.0)
      comp->append(new GcGeLineSeg2d(p, q));
    else
      comp->append(new GcGeCircArc2d(p, q, a.bulge));
  }
  return comp;
}

inline GcGeCompositeCurve2d* rectangle(double x0, double y0, double x1, double y1) {
  return polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A full circle as a composite of two half arcs, counter-clockwise.
inline GcGeCompositeCurve2d* circleLoop(double cx, double cy, double r) {
  return polyline({{cx + r, cy, 1.0}, {cx - r, cy, 1.0}});
}

inline GcGeLineSeg2d* seg(double x0, double y0, double x1, double y1) {
  return new GcGeLineSeg2d(GcGePoint2d(x0, y0), GcGePoint2d(x1, y1));
}
