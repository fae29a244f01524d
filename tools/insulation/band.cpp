// A whole band: the side, the three guide curves, the insulation (units or
// a line-type middle line), the bounds and the closing lines, written into
// the binary builder through the function table.
#include "insulation/band.h"

#include <cmath>
#include <memory>

#include "app/unique_block_name.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "insulation/pattern.h"
#include "shared/entities/ent_builders.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/offset.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace insulation {

namespace {

// Block names as the builder hands them back.
constexpr int kBlockNameSize = 256;

// An array of curves the band owns while it is built.
struct ownedCurves {
  GcGeCurve2dPtrArray items;
  ownedCurves() = default;
  ownedCurves(const ownedCurves&) = delete;
  ownedCurves& operator=(const ownedCurves&) = delete;
  ~ownedCurves() { deleteCurves(items); }
};

std::unique_ptr<GcGeCurve2d> offsetBy(const GcGeCurve2d* curve, double distance) {
  if (!curve) return nullptr;
  GcGeCurve2d* result = nullptr;
  offsetCurve(*curve, result, &distance, kBandOffsetJoints);
  return std::unique_ptr<GcGeCurve2d>(result);
}

// The simple pieces of a curve as owned curves (a simple curve gives a copy
// of itself).
void splitIntoPieces(const GcGeCurve2d& curve, ownedCurves& pieces) {
  pieces.items.append(curve.copy());
  explodeCurves(pieces.items);
}

// Queues one entity chain and frees it.
void make(const Export2D* table, resbuf_16* entity) {
  if (!entity) return;
  export2d::alt_entmake_bin(table, entity);
  rbFree(entity);
}

// Adds one entity chain to the block being defined and frees it.
void addToBlock(const Export2D* table, resbuf_16* entity) {
  if (!entity) return;
  export2d::blkmakeBinEntity(table, entity);
  rbFree(entity);
}

// Appends a copy of `xdata` to the end of an entity chain.
void appendXData(resbuf_16* entity, const resbuf_16* xdata) {
  if (entity && xdata) *rbTail(&entity) = rbCopy(xdata);
}

// Starts an anonymous block at the origin; its name goes into `name`.
void beginAnonymousBlock(const Export2D* table, char (&name)[kBlockNameSize]) {
  uniqueBlockName(name);
  export2d::blkmakeBinBegin(table, name, 1, 0.0, 0.0, 0.0);
}

// A bound: its pieces (zero-length ones dropped, the rest joined into
// chains unless each piece is to stand alone), each with the properties
// and, when given, a copy of the mark after its data.
void makeBound(const Export2D* table, GcGeCurve2dPtrArray& pieces, const entProps& props, bool join,
               const resbuf_16* mark) {
  removeZeroLengthCurves(pieces);
  if (join) chainCurves(pieces, 0);
  for (const GcGeCurve2d* piece : pieces) {
    resbuf_16* entity = entBuilder2D::curve(props, *piece);
    appendXData(entity, mark);
    make(table, entity);
  }
}

}  // namespace

int bandSide(const GcGeCurve2d& path, bool atStart, const GcGePoint2d& sidePoint) {
  GcGeInterval range;
  path.getInterval(range);
  const double step = path.length() * 0.00001;
  GcGePoint2d p0, p1, at;
  if (atStart) {
    p0 = path.evalPoint(range.lowerBound());
    p1 = path.evalPoint(path.paramAtLength(range.lowerBound(), step, true));
    at = p0;
  } else {
    p0 = path.evalPoint(path.paramAtLength(range.upperBound(), step, false));
    p1 = path.evalPoint(range.upperBound());
    at = p1;
  }
  const GcGeVector2d normal = (p1 - p0).perpVector();
  return normal.dotProduct(sidePoint - at) > 0 ? 1 : -1;
}

resbuf_16* unitCurveEntity(const entProps& props, const GcGeCurve2d& curve) {
  if (curve.type() == GcGe::kCompositeCrv2d) {
    const auto& outline = static_cast<const GcGeCompositeCurve2d&>(curve);
    if (resbuf_16* solid = entBuilder2D::solid(props, outline)) return solid;
    if (resbuf_16* hatch = entBuilder2D::solidHatch(props, outline)) return hatch;
    return entBuilder2D::polyline(props, outline);
  }
  return entBuilder2D::curve(props, curve);
}

resbuf_16* closingLineMark() {
  return rbList(nullptr, 1001, "VL_LT_ELEM", 1000, "00", 1001, "VL_WW", 1000, "CLOP1", kRbEnd);
}

int pattern::layBand(const GcGeCurve2d& path, bool sideAtStart, const GcGePoint2d& sidePoint,
                     const entProps& nearProps, const entProps& farProps, const entProps& insulationProps,
                     const entProps& closeProps, double xScale, double thickness, int outputFlags,
                     const Export2D* table, const char* linetypeName, double ltScale, double ltCenterOffset,
                     double ltWidth, int styleFlags, const resbuf_16* closingMark) const {
  const bool patternMode = linetypeName == nullptr;
  const double t = thickness;
  // A thickness or (in pattern mode) a unit length that is not positive
  // gives no band: the units would never advance along the path.
  if (!(t > 0)) return kBandNotBuilt;
  if (patternMode && !(period * xScale > 0)) return kBandNotBuilt;

  // The side and the guide curves: far bound, near bound, middle line.
  const double s = bandSide(path, sideAtStart, sidePoint);
  std::unique_ptr<GcGeCurve2d> k = offsetBy(&path, t * s);
  if (!k) return kBandNotBuilt;
  std::unique_ptr<GcGeCurve2d> middleLine = offsetBy(k.get(), -t * s / 2);
  std::unique_ptr<GcGeCurve2d> nearBound = offsetBy(k.get(), -t * s);
  if (!nearBound) nearBound.reset(path.copy());
  std::unique_ptr<GcGeCurve2d> farBound = offsetBy(middleLine.get(), t * s / 2);
  if (!farBound) farBound.reset(k->copy());
  if (!patternMode) {
    // The line type's own middle goes onto the band's middle.
    double d = -t * s / 2;
    if (ltWidth >= 0.001) d += t / ltWidth * ltCenterOffset;
    middleLine = std::fabs(d) < 0.001 ? std::move(k) : offsetBy(k.get(), d);
  }
  if (!middleLine) return kBandNotBuilt;

  const GcGePoint2d farStart = geo::startOf(*farBound), farEnd = geo::endOf(*farBound);
  const GcGePoint2d nearStart = geo::startOf(*nearBound), nearEnd = geo::endOf(*nearBound);
  ownedCurves far, near, middle;
  splitIntoPieces(*farBound, far);
  splitIntoPieces(*nearBound, near);
  splitIntoPieces(*middleLine, middle);
  if (middle.items.isEmpty() || far.items.isEmpty() || near.items.isEmpty()) return kBandNotBuilt;
  if (patternMode && (far.items.length() != middle.items.length() || near.items.length() != middle.items.length()))
    return kBandNotBuilt;

  const entProps inBlock(true);
  if (patternMode) {
    // The unit block; whole units are its INSERTs.
    ownedCurves unit;
    double unitLength = 0;
    emitUnit(xScale, t, unit.items, unitLength);
    char unitBlock[kBlockNameSize];
    beginAnonymousBlock(table, unitBlock);
    for (const GcGeCurve2d* curve : unit.items) addToBlock(table, unitCurveEntity(inBlock, *curve));
    export2d::blkmakeBinEnd(table, unitBlock);

    for (int i = 0; i < middle.items.length(); ++i) {
      ownedCurves clipped;
      placementArray whole;
      layPiece(*middle.items[i], *far.items[i], *near.items[i], xScale, t, clipped.items, whole);
      if (outputFlags & kBandPieceBlocks) {
        const GcGePoint2d start = geo::startOf(*middle.items[i]);
        transformCurves(clipped.items, GcGeMatrix2d::translation(-start.asVector()));
        char pieceBlock[kBlockNameSize];
        beginAnonymousBlock(table, pieceBlock);
        for (const GcGeCurve2d* curve : clipped.items) addToBlock(table, unitCurveEntity(inBlock, *curve));
        for (const placement& each : whole)
          addToBlock(table, entBuilder2D::insert(inBlock, unitBlock, each.point - start.asVector(), each.scale,
                                                 each.rotation));
        export2d::blkmakeBinEnd(table, pieceBlock);
        make(table, entBuilder2D::insert(insulationProps, pieceBlock, start, GcGeScale2d(1.0, 1.0), 0.0));
      } else {
        for (const GcGeCurve2d* curve : clipped.items) make(table, unitCurveEntity(insulationProps, *curve));
        for (const placement& each : whole)
          make(table, entBuilder2D::insert(insulationProps, unitBlock, each.point, each.scale, each.rotation));
      }
    }
  } else {
    // The middle line drawn in the line type.
    const bool asPolylines = (styleFlags & kBandLtPolylines) != 0;
    if (asPolylines) chainCurves(middle.items, 1);
    entProps lineProps = insulationProps;
    lineProps.linetype = linetypeName;
    double width = 0;
    if (ltWidth >= 0.001) {
      lineProps.linetypeScale = t / (ltWidth * ltScale);
      width = (styleFlags & kBandLtWide) ? t : 0.0;
    } else {
      lineProps.linetypeScale = xScale / t;
      width = t;
    }
    for (const GcGeCurve2d* curve : middle.items) {
      if (!asPolylines) {
        make(table, entBuilder2D::curve(lineProps, *curve));
      } else if (curve->type() == GcGe::kCompositeCrv2d) {
        make(table, entBuilder2D::polyline(lineProps, static_cast<const GcGeCompositeCurve2d&>(*curve),
                                           GcGeMatrix2d::kIdentity, nullptr, width, width));
      } else {
        GcGeCompositeCurve2d wrapped;
        wrapped.append(const_cast<GcGeCurve2d*>(curve), false);
        make(table, entBuilder2D::polyline(lineProps, wrapped, GcGeMatrix2d::kIdentity, nullptr, width, width));
      }
    }
  }

  const bool joinBounds = (outputFlags & kBandSeparateBounds) == 0;
  if (outputFlags & kBandFarBound) makeBound(table, far.items, farProps, joinBounds, closingMark);
  if (outputFlags & kBandNearBound) makeBound(table, near.items, nearProps, joinBounds, nullptr);
  if (outputFlags & kBandEndClose) {
    resbuf_16* mark = closingMark ? closingLineMark() : nullptr;
    for (const auto& [from, to] : {std::pair{farStart, nearStart}, std::pair{farEnd, nearEnd}}) {
      resbuf_16* line = entBuilder2D::line(closeProps, from, to);
      appendXData(line, mark);
      make(table, line);
    }
    rbFree(mark);
  }
  return kBandBuilt;
}

}  // namespace insulation
