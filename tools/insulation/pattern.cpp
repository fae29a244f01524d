#include "insulation/pattern.h"

#include <cmath>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"

namespace insulation {

void scalePoints(GcGePoint2d* out, const GcGePoint2d* in, int count, const double& xScale, const double& yScale) {
  for (int i = 0; i < count; ++i) out[i] = GcGePoint2d(in[i].x * xScale, in[i].y * yScale);
}

// Lines

bool segmentLine::emit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out) const {
  const GcGePoint2d ends[2] = {start, end};
  GcGePoint2d scaled[2];
  scalePoints(scaled, ends, 2, xScale, yScale);
  out.append(new GcGeLineSeg2d(scaled[0], scaled[1]));
  return true;
}

GcGeBoundBlock2d segmentLine::bounds() const { return GcGeBoundBlock2d(start, end); }

// Arcs

namespace {

// The arc through the three points, made counter-clockwise.
GcGeCircArc2d counterClockwiseArc(const GcGePoint2d& start, const GcGePoint2d& through, const GcGePoint2d& end) {
  GcGeCircArc2d arc(start, through, end);
  if (arc.isClockWise()) arc.reverseParam();
  return arc;
}

}  // namespace

bool segmentArc::emit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out) const {
  GcGeCircArc2d arc = counterClockwiseArc(start, through, end);
  const GcGePoint2d c = arc.center();
  const double r = arc.radius();
  // Angles from the x axis: the arc's own parameters turned by its
  // reference direction.
  const double turn = arc.refVec().angle();
  const double from = arc.startAng() + turn;
  const double to = arc.endAng() + turn;
  // The circle scaled along the axes: x = xScale (c.x + r cos t),
  // y = yScale (c.y + r sin t).
  out.append(new GcGeEllipArc2d(GcGePoint2d(c.x * xScale, c.y * yScale), GcGeVector2d(r * xScale, 0.0),
                                GcGeVector2d(0.0, r * yScale), r * std::fabs(xScale), r * std::fabs(yScale), from,
                                to));
  return true;
}

GcGeBoundBlock2d segmentArc::bounds() const {
  GcGeBoundBlock2d box(start, end);
  GcGeCircArc2d arc(start, through, end);
  const GcGePoint2d c = arc.center();
  const double r = arc.radius();
  const GcGePoint2d extremes[4] = {c + GcGeVector2d(r, 0), c - GcGeVector2d(r, 0), c + GcGeVector2d(0, r),
                                   c - GcGeVector2d(0, r)};
  for (const GcGePoint2d& p : extremes)
    if (arc.isOn(p, GcGeContext::gTol)) box.extend(p);
  return box;
}

// Solid lines

void segmentSolidLine::corners(GcGePoint2d out[4]) const {
  const GcGeVector2d n = (end - start).normal().perpVector() * 0.5;
  out[0] = start + n * startWidth;
  out[1] = start - n * startWidth;
  out[2] = end - n * endWidth;
  out[3] = end + n * endWidth;
}

bool segmentSolidLine::emit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out) const {
  GcGePoint2d c[4];
  corners(c);
  scalePoints(c, c, 4, xScale, yScale);
  auto* outline = new GcGeCompositeCurve2d;
  for (int i = 0; i < 4; ++i) outline->append(new GcGeLineSeg2d(c[i], c[(i + 1) % 4]));
  out.append(outline);
  return true;
}

GcGeBoundBlock2d segmentSolidLine::bounds() const {
  GcGePoint2d c[4];
  corners(c);
  GcGeBoundBlock2d box(c[0], c[1]);
  box.extend(c[2]);
  box.extend(c[3]);
  return box;
}

// The pattern

pattern::pattern(const pattern& other) : name(other.name), description(other.description), period(other.period) {
  segments.reserve(other.segments.size());
  for (const auto& each : other.segments) segments.emplace_back(each->clone());
}

pattern& pattern::operator=(const pattern& other) {
  if (this != &other) {
    pattern copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void pattern::clear() {
  name.clear();
  description.clear();
  period = 0;
  segments.clear();
}

bool pattern::emitUnit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out,
                       double& unitLength) const {
  unitLength = period * xScale;
  const int first = out.length();
  bool all = true;
  for (const auto& each : segments) all = each->emit(xScale, yScale, out) && all;
  const GcGeMatrix2d centre = GcGeMatrix2d::translation(GcGeVector2d(-unitLength / 2, 0));
  for (int i = first; i < out.length(); ++i) out[i]->transformBy(centre);
  return all;
}

}  // namespace insulation
