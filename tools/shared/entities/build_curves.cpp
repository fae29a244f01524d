// The curve entities: LINE, ARC, CIRCLE, ELLIPSE, RAY, XLINE, POINT,
// LWPOLYLINE and SOLID.
#include <cmath>
#include <memory>
#include <numbers>

#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeRay2d.h"
#include "shared/entities/build_common.h"
#include "shared/entities/ent_builders.h"

using namespace vl::entities;

namespace {

// A copy of the curve under the matrix; null when the matrix cannot keep it.
std::unique_ptr<GcGeCurve2d> transformed(const GcGeCurve2d& curve, const GcGeMatrix2d& matrix) {
  std::unique_ptr<GcGeCurve2d> copy(curve.copy());
  if (matrix.isEqualTo(GcGeMatrix2d::kIdentity)) return copy;
  if (!copy->canTransformBy(matrix)) return nullptr;
  copy->transformBy(matrix);
  return copy;
}

void thicknessAndExtrusion(chainWriter& w, const resbuf_16* source) {
  w.copyGroup(source, 39);
  w.copyGroup(source, 210);
}

resbuf_16* arcChain(const entProps& props, const GcGeCircArc2d& arc, const resbuf_16* source) {
  return build(arc.isClosed() ? "CIRCLE" : "ARC", props, [&](chainWriter& w) {
    w.point(10, arc.center());
    w.real(40, arc.radius());
    if (!arc.isClosed()) {
      // Counter-clockwise from the first point along the arc's own sweep.
      double from = arc.worldAngleAt(arc.isClockWise() ? arc.endAng() : arc.startAng());
      w.real(50, from);
      w.real(51, normalizedAngle(from + (arc.endAng() - arc.startAng())));
    }
    thicknessAndExtrusion(w, source);
  });
}

resbuf_16* ellipseChain(const entProps& props, const GcGeEllipArc2d& e, const resbuf_16* source) {
  ellipseForm f = ellipseFormOf(e);
  return build("ELLIPSE", props, [&](chainWriter& w) {
    w.point(10, e.center());
    w.point(11, f.major.x, f.major.y);
    w.real(40, f.ratio);
    w.real(41, f.start);
    w.real(42, f.end);
    thicknessAndExtrusion(w, source);
  });
}

// One polyline vertex with the bulge of the span that starts there.
struct vertex {
  GcGePoint2d point;
  double bulge;
};

// The spans of the pieces as vertices; false for a piece a polyline cannot
// hold.
bool collectVertices(const GcGeCurve2d& curve, GcArray<vertex>& out) {
  switch (curve.type()) {
  case GcGe::kLineSeg2d:
    out.append({static_cast<const GcGeLineSeg2d&>(curve).startPoint(), 0.0});
    return true;
  case GcGe::kCircArc2d: {
    const auto& arc = static_cast<const GcGeCircArc2d&>(curve);
    double sweep = arc.endAng() - arc.startAng();
    double sign = arc.isClockWise() ? -1.0 : 1.0;
    if (arc.isClosed()) {  // a whole circle: two half arcs
      out.append({arc.startPoint(), sign * std::tan(sweep / 8.0)});
      out.append({arc.evalPoint(arc.startAng() + sweep / 2.0), sign * std::tan(sweep / 8.0)});
    } else {
      out.append({arc.startPoint(), sign * std::tan(sweep / 4.0)});
    }
    return true;
  }
  case GcGe::kCompositeCrv2d: {
    const auto& composite = static_cast<const GcGeCompositeCurve2d&>(curve);
    for (int i = 0; i < composite.numCurves(); ++i)
      if (!collectVertices(*composite.curveAt(i), out)) return false;
    return true;
  }
  default:
    return false;
  }
}

GcGePoint2d endOf(const GcGeCurve2d& curve) {
  GcGePoint2d end;
  curve.hasEndPoint(end);
  return end;
}

resbuf_16* polylineChain(const entProps& props, const GcArray<vertex>& vertices, bool closed,
                         const resbuf_16* source, double startWidth, double endWidth,
                         double constantWidth) {
  bool vertexWidths = constantWidth == 0.0 && (startWidth != 0.0 || endWidth != 0.0);
  return build("LWPOLYLINE", props, [&](chainWriter& w) {
    w.integer(90, vertices.length());
    w.integer(70, closed ? 1 : 0);
    if (constantWidth != 0.0) w.real(43, constantWidth);
    w.copyGroup(source, 38);
    w.copyGroup(source, 39);
    for (const vertex& v : vertices) {
      w.point(10, v.point);
      if (vertexWidths) {
        w.real(40, startWidth);
        w.real(41, endWidth);
      }
      if (v.bulge != 0.0) w.real(42, v.bulge);
    }
    w.copyGroup(source, 210);
  });
}

}  // namespace

namespace entBuilder2D {

resbuf_16* line(const entProps& props, const GcGeLineSeg2d& segment, const GcGeMatrix2d& matrix,
                const resbuf_16* source) {
  GcGePoint2d from = matrix * segment.startPoint(), to = matrix * segment.endPoint();
  return build("LINE", props, [&](chainWriter& w) {
    w.point(10, from);
    w.point(11, to);
    thicknessAndExtrusion(w, source);
  });
}

resbuf_16* line(const entProps& props, const GcGePoint2d& from, const GcGePoint2d& to,
                const GcGeMatrix2d& matrix, const resbuf_16* source) {
  return line(props, GcGeLineSeg2d(from, to), matrix, source);
}

resbuf_16* arc(const entProps& props, const GcGeCircArc2d& arc, const GcGeMatrix2d& matrix,
               const resbuf_16* source) {
  if (arc.canTransformBy(matrix)) {
    GcGeCircArc2d moved(arc);
    moved.transformBy(matrix);
    return arcChain(props, moved, source);
  }
  return ellipse(props, GcGeEllipArc2d(arc), matrix, source);
}

resbuf_16* ellipse(const entProps& props, const GcGeEllipArc2d& ellipse,
                   const GcGeMatrix2d& matrix, const resbuf_16* source) {
  GcGeEllipArc2d moved(ellipse);
  if (!moved.canTransformBy(matrix)) return nullptr;
  moved.transformBy(matrix);
  return ellipseChain(props, moved, source);
}

resbuf_16* point(const entProps& props, const GcGePoint2d& position, const GcGeMatrix2d& matrix,
                 const resbuf_16* source) {
  GcGePoint2d at = matrix * position;
  return build("POINT", props, [&](chainWriter& w) {
    w.point(10, at);
    w.copyGroup(source, 50);
    thicknessAndExtrusion(w, source);
  });
}

resbuf_16* polyline(const entProps& props, const GcGeCompositeCurve2d& composite,
                    const GcGeMatrix2d& matrix, const resbuf_16* source, double startWidth,
                    double endWidth, double constantWidth) {
  std::unique_ptr<GcGeCurve2d> moved = transformed(composite, matrix);
  if (!moved) return nullptr;
  GcArray<vertex> vertices;
  if (!collectVertices(*moved, vertices) || vertices.isEmpty()) return nullptr;
  bool closed = moved->isClosed();
  if (!closed) vertices.append({endOf(*moved), 0.0});
  return polylineChain(props, vertices, closed, source, startWidth, endWidth, constantWidth);
}

resbuf_16* polyline(const entProps& props, const GcGePoint2dArray& points, bool closed,
                    const GcGeMatrix2d& matrix) {
  if (points.length() < 2) return nullptr;
  GcArray<vertex> vertices;
  for (const GcGePoint2d& p : points) vertices.append({matrix * p, 0.0});
  return polylineChain(props, vertices, closed, nullptr, 0.0, 0.0, 0.0);
}

resbuf_16* curve(const entProps& props, const GcGeCurve2d& curve, const GcGeMatrix2d& matrix,
                 const resbuf_16* source) {
  switch (curve.type()) {
  case GcGe::kLineSeg2d:
    return line(props, static_cast<const GcGeLineSeg2d&>(curve), matrix, source);
  case GcGe::kCircArc2d:
    return arc(props, static_cast<const GcGeCircArc2d&>(curve), matrix, source);
  case GcGe::kEllipArc2d:
    return ellipse(props, static_cast<const GcGeEllipArc2d&>(curve), matrix, source);
  case GcGe::kCompositeCrv2d:
    return polyline(props, static_cast<const GcGeCompositeCurve2d&>(curve), matrix, source);
  case GcGe::kRay2d:
  case GcGe::kLine2d: {
    const auto& linear = static_cast<const GcGeLinearEnt2d&>(curve);
    GcGePoint2d base = matrix * linear.pointOnLine();
    GcGeVector2d dir = (matrix * linear.paramVector()).normal();
    if (dir.isZeroLength()) return nullptr;
    return build(curve.type() == GcGe::kRay2d ? "RAY" : "XLINE", props, [&](chainWriter& w) {
      w.point(10, base);
      w.point(11, dir.x, dir.y);
    });
  }
  default:
    return nullptr;
  }
}

resbuf_16* solid(const entProps& props, const GcGeCompositeCurve2d& outline,
                 const GcGeMatrix2d& matrix) {
  int n = outline.numCurves();
  if ((n != 3 && n != 4) || !outline.isClosed()) return nullptr;
  GcGePoint2d corner[4];
  for (int i = 0; i < n; ++i) {
    const GcGeCurve2d* piece = outline.curveAt(i);
    if (piece->type() != GcGe::kLineSeg2d) return nullptr;
    corner[i] = matrix * static_cast<const GcGeLineSeg2d*>(piece)->startPoint();
  }
  if (n == 3) corner[3] = corner[2];
  return build("SOLID", props, [&](chainWriter& w) {
    w.point(10, corner[0]);
    w.point(11, corner[1]);
    w.point(12, corner[3]);
    w.point(13, corner[2]);
  });
}

}  // namespace entBuilder2D
