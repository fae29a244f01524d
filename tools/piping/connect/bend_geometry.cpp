#include "piping/connect/bend_geometry.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeRay2d.h"
#include "gcge/GcGeTol.h"

namespace {

// Distances within this of the radius count as tangent.
constexpr double kTangentTolerance = 0.001;

GcGeVector2d unit(GcGeVector2d vector) {
  vector.normalize();
  return vector;
}

GcGeVector2d quarterTurn(const GcGeVector2d& vector) { return vector.perpVector(); }

bool tangentWithin(double distance, double radius) {
  return std::fabs(distance - radius) < kTangentTolerance;
}

// The tangency of one candidate centre with the four rays on the second
// part.
struct tangency {
  GcGePoint2d onFirst, onSecond;  // T0, T1
  bool first = false, second = false, fromMeetingFirst = false, fromMeetingSecond = false;
  bool kept() const {
    return (first && second) || (fromMeetingFirst && second) || (fromMeetingSecond && first);
  }
};

}  // namespace

bool rayMeetsAxis(const GcGePoint2d& rayPoint, const GcGeVector2d& rayVector,
                  const GcGePoint2d& axisPoint, const GcGeVector2d& axisVector,
                  GcGePoint2d& meeting) {
  GcGeRay2d ray(rayPoint, rayVector);
  GcGeLine2d axis(axisPoint, axisVector);
  return ray.intersectWith(axis, meeting);
}

bool fittingBendRadius(const GcGePoint2d& attachedPoint, const GcGeVector2d& attachedVector,
                       const GcGePoint2d& freePoint, const GcGeVector2d& freeVector,
                       double& radius) {
  GcGeLine2d attached(attachedPoint, quarterTurn(attachedVector));
  GcGeLine2d free(freePoint, quarterTurn(freeVector));
  GcGePoint2d centre;
  if (!attached.intersectWith(free, centre))
    return false;
  radius = centre.distanceTo(freePoint);
  return true;
}

bool layOutBend(const bendInput& in, bendLayout& out) {
  const double radius = in.radius;
  const GcGePoint2d& meeting = in.meeting;

  // Candidate centres: on the two bisectors of the ray and the axis at X,
  // a radius away from the axis on either side.
  double theta = (in.freeVector.angle() + in.axisVector.angle()) / 2.0;
  GcGeLine2d bisectors[] = {
      GcGeLine2d(meeting, GcGeVector2d(1.0, 0.0).rotateBy(theta)),
      GcGeLine2d(meeting, GcGeVector2d(0.0, 1.0).rotateBy(theta))};
  GcGeVector2d side = quarterTurn(unit(in.axisVector));
  GcGeLine2d parallels[] = {GcGeLine2d(meeting + side * radius, in.axisVector),
                            GcGeLine2d(meeting - side * radius, in.axisVector)};
  std::vector<GcGePoint2d> candidates;
  for (const GcGeLine2d& bisector : bisectors)
    for (const GcGeLine2d& parallel : parallels) {
      GcGePoint2d centre;
      if (parallel.intersectWith(bisector, centre))
        candidates.push_back(centre);
    }

  // Tangent to the segment from the free end to X.
  GcGeLineSeg2d toMeeting(in.freePoint, meeting);
  std::erase_if(candidates, [&](const GcGePoint2d& c) {
    return std::fabs(c.distanceTo(toMeeting.closestPointTo(c)) - radius) > kTangentTolerance;
  });

  // Tangent to the second part: a pipe along its ends, another part along
  // its picked end's axis both ways; and the same rays from X.
  GcGeRay2d onFirst, onSecond;
  if (in.secondIsPipe) {
    onFirst.set(in.pointB, in.pointA);
    onSecond.set(in.pointA, in.pointB);
  } else {
    onFirst.set(in.axisPoint, -in.axisVector);
    onSecond.set(in.axisPoint, in.axisVector);
  }
  GcGeRay2d fromMeetingFirst(meeting, onFirst.direction());
  GcGeRay2d fromMeetingSecond(meeting, onSecond.direction());
  auto tangencyOf = [&](const GcGePoint2d& c) {
    tangency t;
    t.onFirst = onFirst.closestPointTo(c);
    t.onSecond = onSecond.closestPointTo(c);
    t.first = tangentWithin(c.distanceTo(t.onFirst), radius);
    t.second = tangentWithin(c.distanceTo(t.onSecond), radius);
    t.fromMeetingFirst = tangentWithin(c.distanceTo(fromMeetingFirst.closestPointTo(c)), radius);
    t.fromMeetingSecond = tangentWithin(c.distanceTo(fromMeetingSecond.closestPointTo(c)), radius);
    return t;
  };
  std::erase_if(candidates, [&](const GcGePoint2d& c) { return !tangencyOf(c).kept(); });
  if (candidates.empty())
    return false;

  // The last candidate is the bend.
  const GcGePoint2d& centre = candidates.back();
  tangency last = tangencyOf(centre);
  out.centre = centre;
  out.start = toMeeting.closestPointTo(centre);
  out.end = last.first ? last.onFirst : last.onSecond;

  // The end of the second part that the second piece runs to.
  const GcGePoint2d& a = in.pointA;
  const GcGePoint2d& b = in.pointB;
  if (last.first && last.second) {
    GcGeTol ends(in.unitsPerMetre * 1e-6, in.unitsPerMetre * 1e-6);
    GcGeRay2d towardA(out.end, a - b), towardB(out.end, b - a);
    if (out.end.isEqualTo(b, ends)) {
      out.remainingEnd = a;
      out.pieceVector = towardB.direction();
    } else if (out.end.isEqualTo(a, ends)) {
      out.remainingEnd = b;
      out.pieceVector = towardA.direction();
    } else if ((last.fromMeetingFirst ? towardA : towardB).isOn(a, GcGeTol())) {
      out.remainingEnd = a;
      out.pieceVector = towardB.direction();
    } else {
      out.remainingEnd = b;
      out.pieceVector = towardA.direction();
    }
  } else if (b.distanceTo(meeting) < a.distanceTo(meeting)) {
    out.remainingEnd = in.secondIsPipe ? a : b;
    out.pieceVector = in.vectorB;
  } else {
    out.remainingEnd = in.secondIsPipe ? b : a;
    out.pieceVector = in.vectorA;
  }

  // The counter-clockwise arc from V to T2, or its complement when that is
  // the shorter way.
  constexpr double kTurn = 2.0 * std::numbers::pi;
  double sweep = (out.end - centre).angle() - (out.start - centre).angle();
  if (sweep < 0.0)
    sweep += kTurn;
  out.sweep = sweep > std::numbers::pi ? kTurn - sweep : sweep;
  return true;
}
