// HATCH entities of closed loops, solid or with the line families of a
// catalogue pattern.
//
// Loops are written as edge paths: a line edge per segment, an arc edge per
// circular arc, an ellipse edge per elliptical arc, in the loop's own order.
// A clockwise arc or ellipse edge (73 0) stores the complements 2 pi - a of
// the angles of its counter-clockwise form, end first, as drawing files do.
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "table/pattern_records.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/build_common.h"
#include "shared/entities/ent_builders.h"

using namespace vl::entities;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180.0;

// The stored pair of a counter-clockwise span [start, end] of an edge.
void edgeAngles(chainWriter& w, double start, double end, bool clockwise) {
  if (clockwise) {
    double s = normalizedAngle(kTwoPi - end);
    double e = s + (end - start);
    start = s;
    end = e;
  }
  w.real(50, start);
  w.real(51, end);
  w.integer(73, clockwise ? 0 : 1);
}

// The edges of one piece; false for a piece an edge path cannot hold.
bool writeEdges(chainWriter& w, const GcGeCurve2d& piece, int& count) {
  switch (piece.type()) {
  case GcGe::kLineSeg2d: {
    const auto& seg = static_cast<const GcGeLineSeg2d&>(piece);
    w.integer(72, 1);
    w.point(10, seg.startPoint());
    w.point(11, seg.endPoint());
    ++count;
    return true;
  }
  case GcGe::kCircArc2d: {
    const auto& arc = static_cast<const GcGeCircArc2d&>(piece);
    double sweep = arc.endAng() - arc.startAng();
    double from = arc.isClosed() ? 0.0
                                 : arc.worldAngleAt(arc.isClockWise() ? arc.endAng() : arc.startAng());
    w.integer(72, 2);
    w.point(10, arc.center());
    w.real(40, arc.radius());
    edgeAngles(w, from, from + sweep, arc.isClockWise() && !arc.isClosed());
    ++count;
    return true;
  }
  case GcGe::kEllipArc2d: {
    const auto& e = static_cast<const GcGeEllipArc2d&>(piece);
    ellipseForm f = ellipseFormOf(e);
    // Edge angles are the polar angles of the parameters in the ellipse's frame.
    auto angleOf = [&](double p) {
      return normalizedAngle(std::atan2(f.ratio * std::sin(p), std::cos(p)));
    };
    bool full = f.end - f.start >= kTwoPi - 1e-12;
    double start = full ? 0.0 : angleOf(f.start);
    double end = full ? kTwoPi : angleOf(f.end);
    if (end <= start) end += kTwoPi;
    bool clockwise = !full && e.majorAxis().crossProduct(e.minorAxis()) < 0.0;
    w.integer(72, 3);
    w.point(10, e.center());
    w.point(11, f.major.x, f.major.y);
    w.real(40, f.ratio);
    edgeAngles(w, start, end, clockwise);
    ++count;
    return true;
  }
  case GcGe::kCompositeCrv2d: {
    const auto& composite = static_cast<const GcGeCompositeCurve2d&>(piece);
    for (int i = 0; i < composite.numCurves(); ++i)
      if (!writeEdges(w, *composite.curveAt(i), count)) return false;
    return true;
  }
  default:
    return false;
  }
}

// One boundary path; false when the loop is open or holds a curve an edge
// path cannot.
bool writeLoop(chainWriter& w, const GcGeCurve2d& loop, const GcGeMatrix2d& matrix, bool first) {
  std::unique_ptr<GcGeCurve2d> moved(loop.copy());
  if (!matrix.isEqualTo(GcGeMatrix2d::kIdentity)) {
    if (!moved->canTransformBy(matrix)) return false;
    moved->transformBy(matrix);
  }
  if (!moved->isClosed()) return false;
  w.integer(92, first ? 1 : 0);
  // The edge count goes before the edges: write them into a chain of their
  // own and append it behind the count.
  resbuf_16* edges = nullptr;
  chainWriter e(&edges);
  int count = 0;
  bool ok = writeEdges(e, *moved, count) && e.ok();
  if (!ok || count == 0) {
    rbFree(e.finish(edges));
    return false;
  }
  w.integer(93, count);
  w.append(edges);
  w.integer(97, 0);
  return true;
}

void writePatternLines(chainWriter& w, const patternRecord& pattern, double angle, double scale) {
  w.integer(78, pattern.lineCount);
  double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree);
  auto turned = [&](double x, double y) { return GcGeVector2d(x * c - y * s, x * s + y * c); };
  for (int i = 0; i < pattern.lineCount; ++i) {
    const patternLine& line = *pattern.lines[i];
    GcGeVector2d base = turned(line.xOrigin, line.yOrigin) * scale;
    // The file's offset is along and across the line; the drawing's is in the plane.
    double lc = std::cos(line.angle * kDegree), ls = std::sin(line.angle * kDegree);
    GcGeVector2d offset =
        turned(line.xOffset * lc - line.yOffset * ls, line.xOffset * ls + line.yOffset * lc) * scale;
    w.real(53, (line.angle + angle) * kDegree);
    w.real(43, base.x);
    w.real(44, base.y);
    w.real(45, offset.x);
    w.real(46, offset.y);
    w.integer(79, line.dashCount);
    const double* dashes = patternDashes(&line);
    for (int d = 0; d < line.dashCount; ++d) w.real(49, dashes[d] * scale);
  }
}

resbuf_16* hatchChain(const entProps& props, const GcGeCurve2d* const* loops, int count,
                      const patternRecord* pattern, double angle, double scale, double recorded,
                      const GcGeMatrix2d& matrix) {
  if (!loops || count < 1) return nullptr;
  bool solid = !pattern || equalsNoCase(pattern->name, "SOLID");
  bool loopsOk = true;
  resbuf_16* chain = build("HATCH", props, [&](chainWriter& w) {
    w.str(100, "AcDbHatch");
    w.point(10, 0.0, 0.0, 0.0);
    w.point(210, 0.0, 0.0, 1.0);
    w.str(2, solid ? "SOLID" : pattern->name);
    w.integer(70, solid ? 1 : 0);
    w.integer(71, 0);
    w.integer(91, count);
    for (int i = 0; i < count && loopsOk; ++i)
      loopsOk = loops[i] && writeLoop(w, *loops[i], matrix, i == 0);
    w.integer(75, 0);
    w.integer(76, 1);
    if (!solid) {
      w.real(52, recorded * kDegree);
      w.real(41, scale);
      w.integer(77, 0);
      writePatternLines(w, *pattern, angle, scale);
    }
    w.integer(98, 0);
  });
  if (loopsOk) return chain;
  rbFree(chain);
  return nullptr;
}

}  // namespace

namespace entBuilder2D {

resbuf_16* solidHatch(const entProps& props, const GcGeCurve2d& loop, const GcGeMatrix2d& matrix) {
  const GcGeCurve2d* loops[] = {&loop};
  return hatchChain(props, loops, 1, nullptr, 0.0, 1.0, 0.0, matrix);
}

resbuf_16* hatch(const entProps& props, const GcGeCurve2d* const* loops, int count,
                 const GcGeMatrix2d& matrix) {
  return hatchChain(props, loops, count, nullptr, 0.0, 1.0, 0.0, matrix);
}

resbuf_16* patternHatch(const entProps& props, const GcGeCurve2d* const* loops, int count,
                        const patternRecord* pattern, double angleDegrees, const double* scale,
                        const GcGeMatrix2d& matrix, const double* recordedAngle) {
  return hatchChain(props, loops, count, pattern, angleDegrees, scale ? *scale : 1.0,
                    recordedAngle ? *recordedAngle : angleDegrees, matrix);
}

}  // namespace entBuilder2D
