// Cutting curves where they meet other curves.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"

#include <vector>

// Appends to pieces the parts of curve cut at its intersections with other
// (crossings, contacts and the ends of shared stretches), in the curve's
// order and direction, as new curves; one copy when they do not meet.
void splitCurveByCurve(const GcGeCurve2d& curve, const GcGeCurve2d& other, GcGeCurve2dPtrArray& pieces);

// Cuts every curve of the array, in place, where it crosses another curve of
// the array; with cutAtContacts non-zero also where it only touches one
// (an end on another curve, a tangent contact, the ends of a shared
// stretch). Intersection points within the tolerance of a point of keep
// (may be null) are not cut. The pieces of one curve follow each other in
// its place.
void splitCurvesAtIntersections(GcGeCurve2dPtrArray& curves, int cutAtContacts,
                                const GcGePoint2dArray* keep);

namespace geo {

// Where two curves meet, as parameters on each: crossing points always,
// contact points and the ends of shared stretches when withContacts.
void meetingParams(const GcGeCurve2d& a, const GcGeCurve2d& b, bool withContacts,
                   std::vector<double>& onA, std::vector<double>& onB,
                   const GcGePoint2dArray* keep = nullptr);

// The parameters at which cutAtParams cuts, with the curve's own ends first
// and last.
std::vector<double> cutPlaces(const GcGeCurve2d& curve, std::vector<double> params);

// The parts of a bounded curve between the given parameters (in any order;
// those at the ends or within the tolerance of a neighbour are dropped), as
// new curves in order; one copy without cuts.
std::vector<GcGeCurve2d*> cutAtParams(const GcGeCurve2d& curve, std::vector<double> params);

} // namespace geo
