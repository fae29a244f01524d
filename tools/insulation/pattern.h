// Insulation patterns: the small drawing (the unit) that an insulation band
// repeats along its path.
//
// Pattern coordinates are normalised: x runs along the path, y across the
// band. One unit spans x from 0 to the pattern's period; y = 0 is the middle
// of the band and the useful y range is -0.5 to +0.5. A band of thickness T
// scales the unit by T across and by T times its length factor along.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeScale2d.h"

struct Export2D;
struct entProps;
struct resbuf_16;

namespace insulation {

// Where one whole unit goes along a band: the unit's origin, its scale and
// its rotation in radians.
struct placement {
  GcGePoint2d point;
  GcGeScale2d scale{1.0, 1.0};
  double rotation = 0;
};
using placementArray = std::vector<placement>;

// One drawing element of a pattern unit, in pattern units.
class segment {
 public:
  enum kindCode { kLine = 0, kArc = 1, kSolidLine = 2, kSolidArc = 3 };

  virtual ~segment() = default;
  virtual int kind() const = 0;
  // Appends the element as a new host curve, scaled, to `out` (the array's
  // owner frees it).
  virtual bool emit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out) const = 0;
  // The element's box in pattern units.
  virtual GcGeBoundBlock2d bounds() const = 0;
  // A new element of the same class and values; the caller owns it.
  virtual segment* clone() const = 0;

 protected:
  segment() = default;
  segment(const segment&) = default;
  segment& operator=(const segment&) = default;
};

// A line from start to end.
class segmentLine : public segment {
 public:
  segmentLine(const GcGePoint2d& from, const GcGePoint2d& to) : start(from), end(to) {}
  int kind() const override { return kLine; }
  bool emit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out) const override;
  GcGeBoundBlock2d bounds() const override;
  segment* clone() const override { return new segmentLine(*this); }

  GcGePoint2d start;
  GcGePoint2d end;
};

// A circular arc from start through `through` to end. Emitted under unequal
// scales it becomes an elliptical arc.
class segmentArc : public segment {
 public:
  segmentArc(const GcGePoint2d& from, const GcGePoint2d& by, const GcGePoint2d& to)
      : start(from), through(by), end(to) {}
  int kind() const override { return kArc; }
  bool emit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out) const override;
  GcGeBoundBlock2d bounds() const override;
  segment* clone() const override { return new segmentArc(*this); }

  GcGePoint2d start;
  GcGePoint2d through;
  GcGePoint2d end;
};

// A line drawn as a filled quadrilateral: full widths at its ends, centred
// on the line.
class segmentSolidLine : public segmentLine {
 public:
  segmentSolidLine(const GcGePoint2d& from, const GcGePoint2d& to, double widthAtStart, double widthAtEnd)
      : segmentLine(from, to), startWidth(widthAtStart), endWidth(widthAtEnd) {}
  int kind() const override { return kSolidLine; }
  // A closed composite of the four sides c0-c1, c1-c2, c2-c3, c3-c0.
  bool emit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out) const override;
  GcGeBoundBlock2d bounds() const override;
  segment* clone() const override { return new segmentSolidLine(*this); }

  // c0 and c1 beside the start (left, right), c2 and c3 beside the end
  // (right, left), unscaled.
  void corners(GcGePoint2d out[4]) const;

  double startWidth;
  double endWidth;
};

// A wide arc. The pattern text never makes one; it copies itself, has an
// empty box and emits nothing (emit answers false).
class segmentSolidArc : public segmentArc {
 public:
  segmentSolidArc(const GcGePoint2d& from, const GcGePoint2d& by, const GcGePoint2d& to, double widthAtStart,
                  double widthAtEnd)
      : segmentArc(from, by, to), startWidth(widthAtStart), endWidth(widthAtEnd) {}
  int kind() const override { return kSolidArc; }
  bool emit(const double&, const double&, GcGeCurve2dPtrArray&) const override { return false; }
  GcGeBoundBlock2d bounds() const override { return {}; }
  segment* clone() const override { return new segmentSolidArc(*this); }

  double startWidth;
  double endWidth;
};

// Longest name or description a pattern keeps, in bytes.
inline constexpr std::size_t kPatternTextLimit = 1023;

// One pattern: its elements in the order of the records that made them, a
// name, a description (possibly empty) and the unit's length.
class pattern {
 public:
  pattern() = default;
  // Copies take clones of the elements.
  pattern(const pattern& other);
  pattern& operator=(const pattern& other);
  pattern(pattern&&) noexcept = default;
  pattern& operator=(pattern&&) noexcept = default;
  ~pattern() = default;

  // Empties the name and description, sets the period to 0 and deletes
  // every element.
  void clear();

  // Appends the curves of one unit at the scales, centred on x = 0 (the
  // unit spans -unitLength/2 to +unitLength/2), and gives the unit's length
  // (period * xScale). False when some element could not be emitted; every
  // element is asked all the same.
  bool emitUnit(const double& xScale, const double& yScale, GcGeCurve2dPtrArray& out, double& unitLength) const;

  // Lays a band of thickness T = `thickness` along `path` (a line segment,
  // circular arc or composite of both, world coordinates) into the binary
  // builder the caller has started: the pattern's units (pattern mode,
  // linetypeName null) or the middle line drawn in that line type, then
  // the bounds and closing lines that outputFlags ask for (band.h). The
  // band lies on the side of sidePoint, judged at the path's start
  // (sideAtStart) or end. xScale is the unit's scale along the path
  // (T times the length factor). Every entity in the drawing takes the
  // properties of its kind (insulation, near and far bound, closing
  // lines); entities inside blocks are by-block. A non-null closingMark
  // (XData from its 1001 group on) is appended to the far-bound entities
  // and makes the closing lines carry the closing mark. A null table
  // makes every output a no-op.
  // Returns kBandBuilt (0), or kBandNotBuilt (1) with nothing written: no
  // usable offset, pieces that do not correspond, a thickness that is not
  // positive or, in pattern mode, a unit length (period * xScale) that is
  // not positive.
  int layBand(const GcGeCurve2d& path, bool sideAtStart, const GcGePoint2d& sidePoint,
              const entProps& nearProps, const entProps& farProps, const entProps& insulationProps,
              const entProps& closeProps, double xScale, double thickness, int outputFlags,
              const Export2D* table, const char* linetypeName, double ltScale, double ltCenterOffset,
              double ltWidth, int styleFlags, const resbuf_16* closingMark) const;

  // Lays the units along one piece triple of a band (three line segments,
  // or three concentric circular arcs): whole units go to `whole`, units
  // that overhang the piece's boundary (far piece, near piece and the
  // lines that join their ends) are clipped to it and their pieces
  // appended to `clipped` (owned by the caller). False, nothing laid, for
  // pieces of mixed or other kinds or a unit length that is not positive.
  bool layPiece(const GcGeCurve2d& middlePiece, const GcGeCurve2d& farPiece, const GcGeCurve2d& nearPiece,
                const double& xScale, const double& yScale, GcGeCurve2dPtrArray& clipped,
                placementArray& whole) const;

  std::vector<std::unique_ptr<segment>> segments;
  std::string name;         // code page 1250, at most kPatternTextLimit bytes
  std::string description;  // likewise
  double period = 0;
};

// The patterns of a library in library order; a pattern's position is its
// number in the settings.
using patternList = std::vector<pattern>;

// out[i] = (in[i].x * xScale, in[i].y * yScale); out and in may be the same.
void scalePoints(GcGePoint2d* out, const GcGePoint2d* in, int count, const double& xScale, const double& yScale);

}  // namespace insulation
