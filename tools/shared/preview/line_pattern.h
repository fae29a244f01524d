// A line type of the previews: dashes, gaps and dots in world units, laid
// along segments of tessellated curves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcArray.h"

class linePattern {
 public:
  // No pieces, total length 0, named "CONTINUOUS".
  linePattern();

  // A negative length is a gap (pen up) of -length, a non-negative one a
  // dash (pen down; 0 after a gap makes a dot). A piece of the same kind as
  // the last one lengthens it.
  void addDash(double length);
  // A copy of the name; null clears it.
  void setName(const char* name);
  // Null when cleared.
  const char* name() const { return hasName_ ? name_.c_str() : nullptr; }

  double totalLength() const { return total_; }
  int pieceCount() const { return int(pieces_.size()); }
  double pieceLength(int i) const { return pieces_[std::size_t(i)]; }
  bool isPenDown(int i) const { return penDown_[std::size_t(i)] != 0; }

  // Appends to `pairs` the start and end of each dash of the stretch p-q,
  // which runs from the distance s0 to s1 (s0 < s1) along its curve: the
  // pattern, scaled by *scale (1 when null), is laid from the curve's start,
  // so its phase runs on over consecutive segments. A dot gives a pair of
  // equal points. A segment of no length, a pattern without length or a
  // scale that is not positive adds nothing.
  void applyToSegment(const GcGePoint2d& p, const GcGePoint2d& q, double s0, double s1, const double* scale,
                      GcGePoint2dArray& pairs) const;

 private:
  double total_ = 0;
  std::vector<double> pieces_;
  std::vector<std::uint8_t> penDown_;
  std::string name_;
  bool hasName_ = true;
};
