// Closed outlines found among loose curves (the walls of a drawing drawn
// as lines and arcs), and small operations on composite contours.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurve2d.h"

#include <vector>

// One closed chain: curves of an array, by index, in the order of travel;
// reversed[i] tells that curve i is run from its end to its start.
struct contourChain {
  std::vector<int> curves;
  std::vector<bool> reversed;
  double area = 0.0; // signed: positive counter-clockwise
};
using contourChains = std::vector<contourChain>;

// Finds the closed chains of the curves: every cycle of curves meeting end
// to start (working equal-point tolerance), each closed curve on its own,
// a cycle being a chain whose curves are used once each. With flag bit 0 a
// curve may be run backwards (chains then come in both directions). The
// search stops at maxChains chains or when it has run budgetMs milliseconds
// (0: no limit), and follows chains of at most maxLength curves. True when
// chains were found and the search ended within the budget; false (chains
// emptied) otherwise.
bool chainContours(const GcGeCurve2dPtrArray& curves, contourChains& chains, int flag, int budgetMs,
                   int maxChains, int maxLength);
// Drops the chains that enclose no area and the repeats of a chain: a
// chain of the same area in the same place (its box) as one kept before,
// which is the same outline run the other way or through a wall drawn
// twice (mode 0; the only mode).
void removeDuplicateContours(const GcGeCurve2dPtrArray& curves, contourChains& chains, int mode = 0);
// Drops every chain that lies inside another chain (on it counts inside),
// so that only the outermost outlines stay.
void removeInnerContours(const GcGeCurve2dPtrArray& curves, contourChains& chains);
// out = a new composite of copies of the chain's curves in its order and
// direction (nested composites flattened); false, out null, for an empty
// chain or an index outside the array.
bool makeComposite(GcGeCompositeCurve2d*& out, const GcGeCurve2dPtrArray& curves, const contourChain& chain);

// Removes the pieces of the composite not longer than the working
// equal-point tolerance; answers how many went.
int cleanComposite(GcGeCompositeCurve2d& contour);
// The box of the composite, or (extend true) the box grown by it; false,
// the box unchanged, for a composite without pieces.
bool compositeBoundBlock(const GcGeCompositeCurve2d& contour, GcGeBoundBlock2d& box, bool extend);
GcGeBoundBlock2d compositeBoundBlock(const GcGeCompositeCurve2d& contour);

// The vertices of a closed contour (the starts of its pieces) that lie
// furthest left, right, down and up (the first of equals), and its
// orientation: counter-clockwise is true (judged by the enclosed area, so
// that arcs count as they bulge).
struct contourExtremesInfo {
  int left = -1, right = -1, bottom = -1, top = -1; // piece indexes
  bool counterClockwise = false;
};
bool contourExtremes(const GcGeCompositeCurve2d& contour, contourExtremesInfo& extremes);
bool contourExtremes(const GcGeCompositeCurve2d& contour);

// Cuts the pieces (owned) where they cross or touch one another, other
// than where neighbours join; each cut piece is replaced by its parts in
// order, and sources (parallel to pieces) repeats the piece's source for
// every part.
void splitSelfIntersections(GcGeCurve2dPtrArray& pieces, GcGeCurve2dPtrArray& sources);

// The area of the polygon through the points (shoelace, as a positive
// number); 0 for fewer than 3 points.
double getPointsArea(const GcGePoint2dArray& points);
