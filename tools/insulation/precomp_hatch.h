// The hatch pattern generator's core: families of parallel dashed lines
// along directions of the tile's repetition lattice, so that their line
// spacing and dash period are lattice periods and the pattern repeats
// exactly.
//
// The lattice is the points m (W, 0) + k R for integers m, k, with the row
// vector R = A + B (tile A = (W, H), row shift B). The angle table holds,
// per bucket of 1/resolution degree from 0 to 180, the lattice vector of
// rows 1 .. n whose direction lies nearest to the bucket's angle; a motif
// segment is turned about its midpoint onto its bucket's direction.
#pragma once

#include <cstdint>
#include <vector>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

namespace insulation {

// One line family: lines at `angle` degrees through `origin`, the next
// line at `offset` (x along the direction, y to its left), the dash list
// (positive a dash, negative a gap, 0 a dot; empty a continuous line).
struct hatchLine {
  double angle = 0;
  GcGePoint2d origin;
  GcGeVector2d offset;
  std::vector<double> dashes;
};

// One bucket of the angle table: the direction (radians) of the lattice
// vector kept for it and its row (-1: empty).
struct angleEntry {
  double angle = 0;
  std::int32_t row = -1;
};

class precompHatch {
 public:
  // Segments this long or shorter are dots.
  static constexpr double kDotLength = 1.1920928955078125e-07;
  // Within half a degree of horizontal a direction counts as horizontal.
  static constexpr double kHorizontalTolerance = 0.008726646259971648;

  // Builds the angle table for the lattice. Refuses (0, nothing changed) a
  // tile width or height that is not positive, a row vector whose vertical
  // component H + By is not positive (a downward row vector would point
  // into directions the table has no buckets for), no rows or a resolution
  // of 0. Otherwise keeps the constants, the tile and the row shift
  // normalised into [0, W), and answers how many buckets the exploration
  // left empty (filled from their neighbours).
  int precomputeAngles(const GcGeVector2d& tile, const GcGeVector2d& rowShift, unsigned rows, unsigned resolution);
  // The nearest nominal angle's bucket of an angle in [0, pi] (radians).
  int bucketOf(double angle) const;
  double bucketAngle(unsigned bucket) const { return bucket * bucketWidth_; }

  // Appends the families of one motif segment (pattern frame). Without a
  // table nothing is appended.
  void addSegment(GcGePoint2d p1, GcGePoint2d p2, double horizontalTolerance = kHorizontalTolerance);
  void clearFamilies() { families.clear(); }
  bool hasTable() const { return !table.empty(); }

  GcGeVector2d tile() const { return tile_; }
  GcGeVector2d rowShift() const { return shift_; }
  GcGeVector2d rowVector() const { return tile_ + shift_; }
  unsigned resolution() const { return resolution_; }

  std::vector<hatchLine> families;
  std::vector<angleEntry> table;

 private:
  unsigned resolution_ = 0;
  double bucketsPerRadian_ = 0;
  double halfBucket_ = 0;
  double bucketWidth_ = 0;
  GcGeVector2d tile_{0, 0};
  GcGeVector2d shift_{0, 0};
};

}  // namespace insulation
