// Laying an insulation band along a path (insulation::pattern::layBand and
// layPiece, declared with the pattern): the flags that choose what a band
// draws, its results, and the entity conversions it uses.
//
// A band lies on one side of its path. Its near bound runs on the path,
// its far bound at the thickness T from it, its middle line halfway
// between; a piece is one line segment or circular arc of these curves,
// and the three curves have one piece per piece of the path.
#pragma once

#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"

namespace insulation {

// What layBand draws besides the insulation (outputFlags).
enum bandOutputFlags {
  kBandFarBound = 1,        // the far bound
  kBandNearBound = 2,       // the near bound
  kBandSeparateBounds = 4,  // bounds piece by piece, not joined into polylines
  kBandPieceBlocks = 8,     // each piece's insulation in an anonymous block of its own
  kBandEndClose = 16,       // a closing line across each end of the band
};

// How line-type mode draws the middle line (styleFlags).
enum bandStyleFlags {
  kBandLtPolylines = 1,  // joined into polylines
  kBandLtWide = 128,     // the polylines T wide (a line type whose definition has a "V")
};

// Results of layBand.
inline constexpr int kBandBuilt = 0;
inline constexpr int kBandNotBuilt = 1;

// The joints of the band's offsets: neighbours extended to meet, an arc
// where they cannot, a closed path kept closed.
inline constexpr int kBandOffsetJoints = 7;

// The side of the path the band takes: +1 when sidePoint lies less than a
// quarter turn from the path's left normal at its start (atStart) or end,
// else -1 (a point square to the path counts as -1). The normal is taken
// along the first (last) hundred-thousandth of the path's length.
int bandSide(const GcGeCurve2d& path, bool atStart, const GcGePoint2d& sidePoint);

// The entity of one curve of a pattern unit: a composite becomes a SOLID,
// else a solid HATCH, else a LWPOLYLINE; any other curve its own kind
// (LINE, ELLIPSE, ...). Null when none can be built. The caller frees it.
resbuf_16* unitCurveEntity(const entProps& props, const GcGeCurve2d& curve);

// The XData a band's closing lines carry: (1001 "VL_LT_ELEM") (1000 "00")
// (1001 "VL_WW") (1000 "CLOP1"). A new chain the caller frees.
resbuf_16* closingLineMark();

}  // namespace insulation
