// The clip geometry of the previews: the clip frame of a scene, the tight
// extents of a curve, the ray-parity test and the clip of a curve against a
// closed boundary (as open pieces or as the loops of the common region).
//
// "The global tolerance" is the bridge's GcGeContext::gTol, which is also
// the module's working tolerance (geTolScope).
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "shared/geometry/box2d.h"

// The visible window in the coordinates of what is being painted (world,
// or a block's own under its reference): a closed loop of four edges over
// the mapped window corners, their bounding box and the tessellation
// deviation in those units.
//
// The loop runs left, bottom, right, top: upper-left, lower-left,
// lower-right, upper-right and back (counter-clockwise when fromWorld keeps
// orientation); corners are named from the world window before mapping.
// The loop refers to the frame's own edges without owning them, so a copy
// rebuilds its loop over its own edges.
class previewView {
 public:
  // Identity matrices, the edges of the unit square, an empty box,
  // deviation 0.
  previewView();
  previewView(const previewView& other);
  previewView& operator=(const previewView& other);
  ~previewView();

  GcGeMatrix2d toWorld;    // frame coordinates to world
  GcGeMatrix2d fromWorld;  // world to frame coordinates
  GcGeCompositeCurve2d loop;
  GcGeLineSeg2d leftEdge;    // upper-left to lower-left corner
  GcGeLineSeg2d rightEdge;   // lower-right to upper-right corner
  GcGeLineSeg2d topEdge;     // upper-right to upper-left corner
  GcGeLineSeg2d bottomEdge;  // lower-left to lower-right corner
  box2d box;                 // the four mapped corners' bounding box
  double deviation = 0;

  // Rebuilds edges, loop, box and deviation from the world window and the
  // world deviation (null keeps the deviation) through the current
  // fromWorld.
  void setFrame(const box2d& window, const double* worldDeviation);

 private:
  void rebuildLoop();
};

// Sets (or with `accumulate` widens) the box to the tight bounding box of
// the curve: its lowest, leftmost, highest and rightmost points, not its
// control data. A point entity is its point; an unbounded curve empties the
// box whatever `accumulate` says. The global tolerance it changes for the
// search comes back on every path.
void previewCurveExtents(const GcGeEntity2d& curve, box2d& box, bool accumulate);

// Whether p lies inside the closed boundary: the parity of the crossings of
// the ray from p along +X (along +Y when the +X ray runs along a piece of
// the boundary), overlaps counting once and tangential contacts not at all.
bool previewPointInCurve(const GcGePoint2d& p, const GcGeCurve2d& boundary);

// Appends newly made curves to `out` (the caller deletes them): with
// keepOpenPieces the pieces of the curve inside the boundary, without it
// the closed loops (composite curves) that bound the region common to the
// closed curve and the boundary. Zero-length members of a composite curve
// are dropped from it in place first.
void previewClipCurve(GcGeCurve2d& curve, const GcGeCurve2d& boundary, GcGeCurve2dPtrArray& out,
                      bool keepOpenPieces);
