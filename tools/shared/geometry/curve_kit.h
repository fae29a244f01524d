// Small facts about single curves that the geometry operations share:
// ends, directions, the pieces of a composite, signed areas and the
// crossings of a +x ray. Simple pieces are line segments, circular and
// elliptical arcs.
#pragma once

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"

#include <vector>

namespace geo {

inline constexpr double kPi = 3.141592653589793238462643383280;

bool isSimplePiece(const GcGeCurve2d& c);
bool isBounded(const GcGeCurve2d& c);
void paramRange(const GcGeCurve2d& c, double& lower, double& upper);
GcGePoint2d startOf(const GcGeCurve2d& c);
GcGePoint2d endOf(const GcGeCurve2d& c);
GcGePoint2d midOf(const GcGeCurve2d& c);
// Unit tangents in the direction of travel at the start and the end.
GcGeVector2d startDir(const GcGeCurve2d& c);
GcGeVector2d endDir(const GcGeCurve2d& c);
// The point at the middle of the length and the unit tangent there.
void midPointAndDir(const GcGeCurve2d& c, GcGePoint2d& point, GcGeVector2d& dir);

// The simple pieces of a curve, nested composites flattened; the pointers
// stay the curve's. A simple curve gives itself.
void collectPieces(const GcGeCurve2d& c, std::vector<const GcGeCurve2d*>& pieces);

// Half the integral of x dy - y dx along a bounded curve: summed over a
// closed loop it is the loop's area, positive for a counter-clockwise one.
// Exact for segments and circular arcs.
double areaTerm(const GcGeCurve2d& c);
double signedArea(const GcGeCurve2d& loop);

// Crossings of the ray from p along +x with a piece (a composite's pieces
// summed). A piece end counts when the piece lies above the ray's height on
// one side of it only, so that a loop's vertex counts once and a contact
// from one side not at all; the ray runs a quarter of the equal-point
// tolerance above p, so that the two pieces at a vertex agree on its side.
int rayCrossings(const GcGeCurve2d& piece, const GcGePoint2d& p);

// A circular arc's world angle at its start and its signed sweep (positive
// counter-clockwise).
void arcWorldSweep(const GcGeCircArc2d& arc, double& startAngle, double& sweep);

} // namespace geo
