// Trimming the entities that cover an area (hatches, solids, images and
// wipeouts) and points. Areas are combined with the boundary's area by the
// geometry library, their loops staying exact lines and arcs.
#include <cmath>

#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/point_in.h"
#include "shared/geometry/regions.h"
#include "shared/ltent/lt_hatch.h"
#include "shared/ltent/lt_image.h"
#include "shared/ltent/lt_point_solid.h"
#include "shared/ltent/lt_trim_kit.h"

namespace {

// The loops of a region of four or fewer straight sides as a solid's
// outline; false otherwise.
bool solidOutline(const std::vector<const GcGeCurve2d*>& region, GcGeCompositeCurve2d& outline) {
  if (region.size() != 1)
    return false;
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(*region[0], pieces);
  if (pieces.size() < 3 || pieces.size() > 4)
    return false;
  for (const GcGeCurve2d* piece : pieces)
    if (piece->type() != GcGe::kLineSeg2d)
      return false;
  for (const GcGeCurve2d* piece : pieces)
    outline.append(piece->copy());
  return true;
}

// A region of straight sides without holes: an image's clip boundary.
bool straightOutline(const std::vector<const GcGeCurve2d*>& region) {
  if (region.size() != 1)
    return false;
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(*region[0], pieces);
  for (const GcGeCurve2d* piece : pieces)
    if (piece->type() != GcGe::kLineSeg2d)
      return false;
  return pieces.size() >= 3;
}

RegionOperation operationFor(bool unite, bool keepInside) {
  if (unite)
    return kRegionUnion;
  return keepInside ? kRegionIntersection : kRegionDifference;
}

}  // namespace

int ltHatch2D::trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside,
                      bool* removed, const GcGePoint2d*, const GcGeBoundBlock2d* boundBlock) {
  if (!lttrim::cutsRegions(boundary) || m_loops.isEmpty())
    return lttrim::keepWhole(*this, true, out, removed);
  if (!m_union && lttrim::clearOfBox(*this, boundBlock))
    return lttrim::keepWhole(*this, !keepInside, out, removed);

  GcGeCurve2dPtrArray first, second, loops;
  for (GcGeCompositeCurve2d* loop : m_loops)
    first.append(loop);
  second.append(const_cast<GcGeCurve2d*>(&boundary));
  combineRegionLoops(first, second, operationFor(m_union, keepInside), loops);

  double before = 0.0;
  for (const GcGeCurve2d* loop : first)
    before += geo::signedArea(*loop);
  if (removed)
    *removed = !m_union && std::fabs(std::fabs(before) - lttrim::loopsArea(loops)) >
                               GcGeContext::gTol.equalPoint() * (1.0 + std::fabs(before));
  int count = 0;
  for (const std::vector<const GcGeCurve2d*>& region : lttrim::regionsOf(loops)) {
    ltHatch2D* piece = new ltHatch2D(*this);
    piece->setLoops(region.data(), static_cast<int>(region.size()));
    piece->setUnion(false);
    out.append(piece);
    ++count;
  }
  deleteCurves(loops);
  return count;
}

void ltHatch2D::setLoops(const GcGeCurve2d* const* loops, int count) {
  clearLoops();
  for (int i = 0; i < count; ++i)
    if (loops[i])
      addLoop(*loops[i], i == 0 ? 1 : 0);
  m_modified = true;
}

int ltSolid2D::trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside,
                      bool* removed, const GcGePoint2d*, const GcGeBoundBlock2d* boundBlock) {
  if (!lttrim::cutsRegions(boundary) || m_outline.numCurves() == 0)
    return lttrim::keepWhole(*this, true, out, removed);
  if (lttrim::clearOfBox(*this, boundBlock))
    return lttrim::keepWhole(*this, !keepInside, out, removed);
  int relation = classifyCurve(m_outline, boundary);
  if (relation != kCurveCrossing)
    return lttrim::keepWhole(*this, lttrim::keptWhole(relation, keepInside), out, removed);

  // What remains of the solid: a solid again where it has four straight
  // sides or fewer, else a solid hatch.
  GcGeCurve2dPtrArray loops;
  combineRegions(m_outline, boundary, loops, keepInside ? 1 : 0);
  if (removed)
    *removed = true;
  int count = 0;
  for (const std::vector<const GcGeCurve2d*>& region : lttrim::regionsOf(loops)) {
    GcGeCompositeCurve2d outline;
    ltEnt2D* piece;
    if (solidOutline(region, outline))
      piece = new ltSolid2D(outline, m_data);
    else
      piece = new ltHatch2D(region.data(), static_cast<int>(region.size()), m_data);
    piece->setProps(m_props);
    out.append(piece);
    ++count;
  }
  deleteCurves(loops);
  return count;
}

int ltImage2D::trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside,
                      bool* removed, const GcGePoint2d*, const GcGeBoundBlock2d* boundBlock) {
  if (!lttrim::cutsRegions(boundary) || m_outline.numCurves() == 0)
    return lttrim::keepWhole(*this, true, out, removed);
  if (lttrim::clearOfBox(*this, boundBlock))
    return lttrim::keepWhole(*this, !keepInside, out, removed);
  int relation = classifyCurve(m_outline, boundary);
  if (relation != kCurveCrossing)
    return lttrim::keepWhole(*this, lttrim::keptWhole(relation, keepInside), out, removed);

  // A clip boundary is one polygon: each remaining part of straight sides
  // becomes an image clipped to it. A part with holes or arcs cannot be
  // shown that way, and the image then stays whole.
  GcGeCurve2dPtrArray loops;
  combineRegions(m_outline, boundary, loops, keepInside ? 1 : 0);
  std::vector<std::vector<const GcGeCurve2d*>> regions = lttrim::regionsOf(loops);
  bool clippable = !regions.empty();
  for (const std::vector<const GcGeCurve2d*>& region : regions)
    clippable = clippable && straightOutline(region);
  if (!clippable) {
    deleteCurves(loops);
    return lttrim::keepWhole(*this, true, out, removed);
  }
  if (removed)
    *removed = true;
  for (const std::vector<const GcGeCurve2d*>& region : regions) {
    ltImage2D* piece = static_cast<ltImage2D*>(clone());
    piece->setClip(*region[0]);
    out.append(piece);
  }
  deleteCurves(loops);
  return static_cast<int>(regions.size());
}

int ltPoint2D::trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside,
                      bool* removed, const GcGePoint2d*, const GcGeBoundBlock2d*) {
  if (!lttrim::cutsRegions(boundary))
    return lttrim::keepWhole(*this, true, out, removed);
  // A point on the boundary counts as inside.
  bool inside = pointInCurve(m_position, boundary) != 0;
  return lttrim::keepWhole(*this, inside == keepInside, out, removed);
}
