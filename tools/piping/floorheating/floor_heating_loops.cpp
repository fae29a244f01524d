#include "piping/floorheating/floor_heating_loops.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeInterval.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/geometry/offset.h"
#include "shared/geometry/point_in.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSixty = kPi / 3.0;
constexpr double kHundredTwenty = 2.0 * kPi / 3.0;

// The joints of the offsets: neighbours extended until they meet, else an
// arc round the corner; the loops stay closed.
constexpr int kPathJoints = kOffsetExtend | kOffsetArc;
constexpr int kLoopJoints = kPathJoints | kOffsetKeepClosed;

GcGeVector2d directionAt(const GcGeCurve2d& curve, bool atEnd) {
  GcGeInterval range;
  curve.getInterval(range);
  return curve.evalDeriv(atEnd ? range.upperBound() : range.lowerBound(), 1);
}

GcGePoint2d middleOf(const GcGeCurve2d& curve) {
  GcGeInterval range;
  curve.getInterval(range);
  return curve.evalPoint((range.lowerBound() + range.upperBound()) / 2.0);
}

// An open composite that owns copies of the pieces.
std::unique_ptr<GcGeCompositeCurve2d> copiedComposite(const GcGeCurve2dPtrArray& pieces, int count) {
  auto composite = std::make_unique<GcGeCompositeCurve2d>();
  for (int i = 0; i < count; ++i) composite->append(pieces[i]->copy());
  return composite;
}

}  // namespace

std::unique_ptr<GcGeCompositeCurve2d> floorHeatingLeadIn(const GcGeCurve2dPtrArray& outline, double& d1,
                                                         double a, double& d3) {
  if (outline.isEmpty()) return nullptr;
  const GcGeCurve2d& closing = *outline[outline.length() - 1];
  GcGePoint2d closingStart, closingEnd;
  if (!closing.hasEndPoint(closingEnd) || !closing.hasStartPoint(closingStart)) return nullptr;
  const double s = std::fabs(d1), o = std::fabs(d3);

  // The angle between the first and the closing edge, within [0, pi].
  double m = directionAt(*outline[0], false).angleTo(directionAt(closing, false));
  while (m < 0.0) m += 2.0 * kPi;
  while (m > kPi) m -= kPi;
  const double cut = s + (s + o) * std::sin(m) - std::sqrt(3.0) * o;

  // The closing edge shortened by cut (lengthened when cut is negative).
  GcGeVector2d along = closingEnd - closingStart;
  const double closingLength = along.length();
  along.normalize();
  const GcGePoint2d shortenedEnd = closingStart + along * (closingLength - cut);

  // The side into which the tail turns.
  GcGeVector2d turn = directionAt(closing, true);
  if (turn.isZeroLength()) return nullptr;
  turn.rotateBy(-kHundredTwenty);
  turn.normalize();
  const GcGePoint2d probe = middleOf(closing) + turn * (0.01 * a);
  if (pointInCurves(probe, outline) != 1) {
    turn.rotateBy(-kHundredTwenty);
    d1 = -d1;
    d3 = -d3;
  }

  // The edges, the shortened closing edge, the tail.
  std::unique_ptr<GcGeCompositeCurve2d> path = copiedComposite(outline, outline.length() - 1);
  path->append(new GcGeLineSeg2d(closingStart, shortenedEnd));
  const double tail = (2.0 * s * std::cos(kSixty) + a + 2.0 * s) / std::sin(kSixty);
  path->append(new GcGeLineSeg2d(shortenedEnd, shortenedEnd + turn * tail));
  return path;
}

bool floorHeatingLoops(const GcGeCurve2dPtrArray& outline, GcGeCurve2dPtrArray& out, double d1,
                       double a, double d3, int kind) {
  std::unique_ptr<GcGeCompositeCurve2d> path = floorHeatingLeadIn(outline, d1, a, d3);
  if (!path) return false;

  if (kind == 0 || kind == 1) {
    GcGeCurve2d* first = nullptr;
    offsetCurve(*path, first, &d3, kPathJoints);
    if (!first) return false;
    out.append(first);
    if (kind == 0) {
      GcGeCurve2d* second = nullptr;
      offsetCurve(*first, second, &d1, kPathJoints);
      if (!second) return false;
      out.append(second);
    }
  } else if (kind == 2) {
    std::unique_ptr<GcGeCompositeCurve2d> loop = copiedComposite(outline, outline.length());
    const double inner = d1 + d3;
    GcGeCurve2d* outer = nullptr;
    offsetCurve(*loop, outer, &d3, kLoopJoints);
    if (!outer) return false;
    out.append(outer);
    GcGeCurve2d* hole = nullptr;
    offsetCurve(*loop, hole, &inner, kLoopJoints);
    if (!hole) return false;
    out.append(hole);
  }
  return true;
}
