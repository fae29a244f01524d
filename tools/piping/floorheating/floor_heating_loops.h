// The geometry of one floor heating circuit inside a room outline.
//
// The outline is its edges E0 ... En-1 in the order picked, the closing edge
// En-1 (from the last corner back to the first) last. The lead-in path runs
// along E0 ... En-2, then along the closing edge shortened by
//
//   cut = s + (s + o) sin m - sqrt(3) o
//
// (m the angle between the directions of E0 and the closing edge, brought
// into [0, pi]), and then turns into the room at 120 degrees from the
// closing edge for (3s + a) / sin 60: the two pipes leave the room's first
// corner side by side. Which way it turns, and so on which side the
// offsets lie, is found by a point just off the middle of the closing edge:
// at -120 degrees when that point is inside the outline, else at +120
// degrees with d1 and d3 negated. A positive offset distance lies to the
// left of the direction of travel.
#pragma once

#include <memory>

#include "gcge/GcArray.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurve2d.h"

// The lead-in path (copies of the edges but the closing one, the closing
// edge shortened by cut, the tail); d1 and d3 are negated in place when the
// tail turns at +120 degrees. Null when the closing edge has no end point
// or no direction at its end.
std::unique_ptr<GcGeCompositeCurve2d> floorHeatingLeadIn(const GcGeCurve2dPtrArray& outline, double& d1,
                                                         double a, double& d3);

// Kind 0 appends two open curves to out: the path offset by d3 and that
// curve offset again by d1; kind 1 the first of them only; kind 2 two
// closed loops, the outline offset by d3 and by d1 + d3. d1 is the signed
// pipe spacing s (or the band's width), d3 the signed distance o from the
// outline, a the straight run of the lead-in; the command passes -s, a, -o.
// False when the closing edge has no end point or direction, or an offset
// gives no curve; the curves appended before the failure stay in out, the
// caller's as on success.
bool floorHeatingLoops(const GcGeCurve2dPtrArray& outline, GcGeCurve2dPtrArray& out, double d1,
                       double a, double d3, int kind);
