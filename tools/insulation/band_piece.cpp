// The units of one band piece: whole units as placements, the units that
// overhang the piece's boundary clipped to it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "insulation/pattern.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/regions.h"

namespace insulation {

namespace {

constexpr double kTwoPi = 2 * geo::kPi;

// The closed outline of a piece: the far piece, across to the near piece's
// end, the near piece backwards, back to the far piece's start.
std::unique_ptr<GcGeCompositeCurve2d> pieceBoundary(const GcGeCurve2d& farPiece, const GcGeCurve2d& nearPiece) {
  const double eps = GcGeContext::gTol.equalPoint();
  const GcGePoint2d farStart = geo::startOf(farPiece), farEnd = geo::endOf(farPiece);
  const GcGePoint2d nearStart = geo::startOf(nearPiece), nearEnd = geo::endOf(nearPiece);
  auto boundary = std::make_unique<GcGeCompositeCurve2d>();
  boundary->append(farPiece.copy());
  if (farEnd.distanceTo(nearEnd) > eps) boundary->append(new GcGeLineSeg2d(farEnd, nearEnd));
  GcGeCurve2d* back = nearPiece.copy();
  back->reverseParam();
  boundary->append(back);
  if (nearStart.distanceTo(farStart) > eps) boundary->append(new GcGeLineSeg2d(nearStart, farStart));
  return boundary;
}

// One unit turned by `rotation` about its origin and moved to `centre`,
// clipped to the boundary: closed outlines as regions, other curves as
// curves; what lies inside is appended to `clipped`.
void clipUnit(const pattern& unit, const double& xScale, const double& yScale, const GcGePoint2d& centre,
              double rotation, const GcGeCurve2d& boundary, GcGeCurve2dPtrArray& clipped) {
  GcGeCurve2dPtrArray curves;
  double length = 0;
  unit.emitUnit(xScale, yScale, curves, length);
  const GcGeMatrix2d place = GcGeMatrix2d::translation(centre.asVector()) * GcGeMatrix2d::rotation(rotation);
  for (GcGeCurve2d* curve : curves) {
    curve->transformBy(place);
    if (curve->type() == GcGe::kCompositeCrv2d && curve->isClosed())
      combineRegions(*curve, boundary, clipped, 1);
    else
      trimCurveByBoundary(*curve, boundary, clipped, 1);
    delete curve;
  }
}

// The world angles of an arc run counter-clockwise: the start in [0, 2 pi)
// and the end after it.
void counterClockwiseAngles(const GcGeCircArc2d& arc, double& start, double& end) {
  double sweep = 0;
  geo::arcWorldSweep(arc, start, sweep);
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  start = std::fmod(start, kTwoPi);
  if (start < 0) start += kTwoPi;
  if (start >= kTwoPi) start = 0;
  end = start + sweep;
}

// Brings an arc's angles within half a turn of the reference start angle.
void alignAngles(double reference, double& start, double& end) {
  if (start - reference > geo::kPi) {
    start -= kTwoPi;
    end -= kTwoPi;
  } else if (reference - start > geo::kPi) {
    start += kTwoPi;
    end += kTwoPi;
  }
}

struct pieceSpan {
  double a0, a1;  // smallest and largest start
  double b0, b1;  // smallest and largest end
};

pieceSpan spanOf(const double starts[3], const double ends[3]) {
  return {std::min({starts[0], starts[1], starts[2]}), std::max({starts[0], starts[1], starts[2]}),
          std::min({ends[0], ends[1], ends[2]}), std::max({ends[0], ends[1], ends[2]})};
}

}  // namespace

bool pattern::layPiece(const GcGeCurve2d& middlePiece, const GcGeCurve2d& farPiece, const GcGeCurve2d& nearPiece,
                       const double& xScale, const double& yScale, GcGeCurve2dPtrArray& clipped,
                       placementArray& whole) const {
  const double unitLength = period * xScale;
  if (!(unitLength > 0)) return false;
  const double eps = GcGeContext::gTol.equalPoint();
  const GcGe::EntityId kind = middlePiece.type();
  if (farPiece.type() != kind || nearPiece.type() != kind) return false;

  if (kind == GcGe::kLineSeg2d) {
    const auto& middle = static_cast<const GcGeLineSeg2d&>(middlePiece);
    const GcGePoint2d origin = middle.startPoint();
    GcGeVector2d axis = middle.endPoint() - origin;
    const double middleLength = axis.length();
    if (middleLength <= eps) return false;
    axis /= middleLength;
    // Distances along the axis of the feet of the pieces' ends.
    auto along = [&](const GcGePoint2d& p) { return (p - origin).dotProduct(axis); };
    const double starts[3] = {0.0, along(geo::startOf(farPiece)), along(geo::startOf(nearPiece))};
    const double ends[3] = {middleLength, along(geo::endOf(farPiece)), along(geo::endOf(nearPiece))};
    const pieceSpan span = spanOf(starts, ends);
    const double rotation = (geo::endOf(farPiece) - geo::startOf(farPiece)).angle();
    const auto boundary = pieceBoundary(farPiece, nearPiece);
    // Positions within the tolerance of a piece end count as on it, so that
    // rounding neither cuts a unit that fits nor adds a sliver unit.
    for (long k = 0;; ++k) {
      const double t = span.a0 + k * unitLength;
      if (!(span.b1 - t > eps)) break;
      const GcGePoint2d centre = origin + axis * (t + unitLength / 2);
      if (span.a1 <= t + eps && t + unitLength <= span.b0 + eps)
        whole.push_back({centre, GcGeScale2d(1.0, 1.0), rotation});
      else
        clipUnit(*this, xScale, yScale, centre, rotation, *boundary, clipped);
    }
    return true;
  }

  if (kind == GcGe::kCircArc2d) {
    const auto& middle = static_cast<const GcGeCircArc2d&>(middlePiece);
    const double radius = middle.radius();
    if (!(radius > eps)) return false;
    // Units run counter-clockwise; on a clockwise piece they are turned
    // half a turn so that they keep facing the path's direction.
    const double extraRotation = middle.isClockWise() ? geo::kPi : 0.0;
    double starts[3], ends[3];
    counterClockwiseAngles(middle, starts[0], ends[0]);
    counterClockwiseAngles(static_cast<const GcGeCircArc2d&>(farPiece), starts[1], ends[1]);
    counterClockwiseAngles(static_cast<const GcGeCircArc2d&>(nearPiece), starts[2], ends[2]);
    alignAngles(starts[0], starts[1], ends[1]);
    alignAngles(starts[0], starts[2], ends[2]);
    const pieceSpan span = spanOf(starts, ends);
    const GcGePoint2d centre = middle.center();
    const double step = unitLength / radius;
    const double angleEps = eps / radius;
    const auto boundary = pieceBoundary(farPiece, nearPiece);
    auto onCircle = [&](double angle) {
      return centre + GcGeVector2d(std::cos(angle), std::sin(angle)) * radius;
    };
    for (long k = 0;; ++k) {
      const double theta = span.a0 + k * step;
      if (!(span.b1 - theta > angleEps)) break;
      // The unit lies along the chord, halfway between it and the arc.
      const GcGePoint2d p0 = onCircle(theta), p1 = onCircle(theta + step / 2), p2 = onCircle(theta + step);
      const GcGeVector2d chord = p2 - p0;
      const GcGePoint2d chordMiddle = p0 + chord / 2;
      const GcGePoint2d unitCentre = p1 + (chordMiddle - p1) / 2;
      const double rotation = chord.angle() + extraRotation;
      if (span.a1 <= theta + angleEps && theta + step <= span.b0 + angleEps)
        whole.push_back({unitCentre, GcGeScale2d(1.0, 1.0), rotation});
      else
        clipUnit(*this, xScale, yScale, unitCentre, rotation, *boundary, clipped);
    }
    return true;
  }
  return false;
}

}  // namespace insulation
