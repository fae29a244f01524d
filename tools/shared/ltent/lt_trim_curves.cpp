// Trimming the curve entities: bounded curves by the geometry library,
// rays and lines through a segment that reaches past the boundary on both
// sides, and, with an open boundary, the piece at the pick point cut away.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "gcge/GcGeCompositeCurve2d.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/regions.h"
#include "shared/geometry/split.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_trim_kit.h"

namespace {

// One composite of the simple pieces of the curves (copied), in order.
GcGeCompositeCurve2d* flatComposite(std::initializer_list<const GcGeCurve2d*> curves) {
  auto* composite = new GcGeCompositeCurve2d;
  for (const GcGeCurve2d* curve : curves) {
    std::vector<const GcGeCurve2d*> pieces;
    geo::collectPieces(*curve, pieces);
    for (const GcGeCurve2d* piece : pieces)
      composite->append(piece->copy());
  }
  return composite;
}

bool samePoint(const GcGePoint2d& a, const GcGePoint2d& b) { return a.isEqualTo(b); }

// The pieces of the curve cut at the boundary with the piece nearest to the
// pick point taken out; false when the boundary does not cut the curve (the
// pieces are then empty). The two pieces at a closed curve's seam are one
// unless the boundary passes through the seam.
bool cutAtPick(const GcGeCurve2d& curve, const GcGeCurve2d& boundary, const GcGePoint2d& pick,
               GcGeCurve2dPtrArray& pieces) {
  GcGeCurve2dPtrArray parts;
  splitCurveByCurve(curve, boundary, parts);
  if (parts.length() < 2) {
    deleteCurves(parts);
    return false;
  }
  if (curve.isClosed() && !boundary.isOn(geo::startOf(curve))) {
    GcGeCurve2d* last = parts.last();
    GcGeCurve2d* joined = nullptr;
    if (curve.type() == GcGe::kCircArc2d) {
      double lo, hi;
      geo::paramRange(curve, lo, hi);
      joined = curve.subCurve(curve.paramOf(geo::startOf(*last)),
                              hi + (curve.paramOf(geo::endOf(*parts[0])) - lo));
    } else if (curve.type() == GcGe::kCompositeCrv2d) {
      joined = flatComposite({last, parts[0]});
    }
    if (joined) {
      delete last;
      delete parts[0];
      parts.removeLast();
      parts[0] = joined;
    }
  }
  int nearest = 0;
  double best = 0.0;
  for (int i = 0; i < parts.length(); ++i) {
    double d = parts[i]->distanceTo(pick);
    if (i == 0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  for (int i = 0; i < parts.length(); ++i) {
    if (i == nearest)
      delete parts[i];
    else
      pieces.append(parts[i]);
  }
  return true;
}

// The bounded curve trimmed by the closed boundary; true when it stays
// whole (pieces then empty), false when pieces (possibly none) remain.
bool cutByRegion(const GcGeCurve2d& curve, const GcGeCurve2d& boundary, bool keepInside,
                 GcGeCurve2dPtrArray& pieces) {
  trimCurveByBoundary(curve, boundary, pieces, keepInside ? 1 : 0);
  if (pieces.length() == 1 &&
      std::fabs(pieces[0]->length() - curve.length()) <= GcGeContext::gTol.equalPoint()) {
    deleteCurves(pieces);
    return true;
  }
  return false;
}

// A ray or a line: the part near the boundary as a segment reaching past the
// boundary's box, cut as a bounded curve; pieces that reach the segment's
// far ends go on as rays (the line whole when one piece reaches both).
bool cutStraight(const GcGeLinearEnt2d& line, const GcGeCurve2d& boundary, bool keepInside,
                 const GcGePoint2d* pick, GcGeCurve2dPtrArray& pieces) {
  GcGeBoundBlock2d box;
  if (!curveBoundBlock(boundary, box, false))
    return true;
  const GcGeVector2d v = line.paramVector();
  const double vv = v.dotProduct(v);
  if (vv <= 0.0)
    return true;
  const GcGePoint2d base = line.pointOnLine();
  GcGePoint2d lo = box.getMinPoint(), hi = box.getMaxPoint();
  const GcGePoint2d corners[4] = {lo, GcGePoint2d(hi.x, lo.y), hi, GcGePoint2d(lo.x, hi.y)};
  double tMin = 0.0, tMax = 0.0;
  for (int i = 0; i < 4; ++i) {
    double t = (corners[i] - base).dotProduct(v) / vv;
    if (i == 0 || t < tMin)
      tMin = t;
    if (i == 0 || t > tMax)
      tMax = t;
  }
  const double margin = (box.diagonal().length() + 1.0) / std::sqrt(vv);
  tMin -= margin;
  tMax += margin;
  const bool ray = line.type() == GcGe::kRay2d;
  if (ray) {
    if (tMax <= 0.0)
      return pick ? true : !keepInside;  // the boundary lies behind the ray
    tMin = 0.0;
  }
  GcGeLineSeg2d window(line.evalPoint(tMin), line.evalPoint(tMax));
  GcGeCurve2dPtrArray parts;
  bool whole;
  if (pick) {
    whole = !cutAtPick(window, boundary, *pick, parts);
  } else {
    whole = cutByRegion(window, boundary, keepInside, parts);
  }
  if (whole) {
    deleteCurves(parts);
    return true;
  }
  const GcGeVector2d dir = v / std::sqrt(vv);
  for (GcGeCurve2d* part : parts) {
    GcGePoint2d s = geo::startOf(*part), e = geo::endOf(*part);
    bool backward = !ray && samePoint(s, window.startPoint());
    bool forward = samePoint(e, window.endPoint());
    if (forward && (backward || (ray && samePoint(s, window.startPoint())))) {
      deleteCurves(parts);  // reaches both ends: nothing cut away
      deleteCurves(pieces);
      return true;
    }
    if (forward)
      pieces.append(new GcGeRay2d(s, dir));
    else if (backward)
      pieces.append(new GcGeRay2d(e, -dir));
    else {
      pieces.append(part);
      continue;
    }
    delete part;
  }
  return false;
}

// The part of a closed arc or ellipse from the start of the composite part
// over the seam to its end, as one curve of the arc's type; null when the
// curve cannot give it.
GcGeCurve2d* acrossSeam(const GcGeCurve2d& closed, const GcGeCurve2d& part) {
  if (closed.type() != GcGe::kCircArc2d && closed.type() != GcGe::kEllipArc2d)
    return nullptr;
  double lo, hi;
  geo::paramRange(closed, lo, hi);
  double from = closed.paramOf(geo::startOf(part));
  double to = closed.paramOf(geo::endOf(part));
  std::unique_ptr<GcGeCurve2d> arc(closed.subCurve(from, hi + (to - lo)));
  if (!arc || arc->type() != closed.type() ||
      std::fabs(arc->length() - part.length()) > GcGeContext::gTol.equalPoint() ||
      !geo::startOf(*arc).isEqualTo(geo::startOf(part)))
    return nullptr;
  return arc.release();
}

// A new entity of the curve's type over the template, the curve adopted.
ltEnt2D* entityOf(GcGeCurve2d* curve, const T_rb_container& data) {
  switch (curve->type()) {
  case GcGe::kLineSeg2d:
    return new ltAbscissa2D(static_cast<GcGeLineSeg2d*>(curve), data);
  case GcGe::kCircArc2d:
    return new ltArc2D(static_cast<GcGeCircArc2d*>(curve), data);
  case GcGe::kEllipArc2d:
    return new ltEllipse2D(static_cast<GcGeEllipArc2d*>(curve), data);
  case GcGe::kRay2d:
    return new ltRay2D(static_cast<GcGeRay2d*>(curve), data);
  case GcGe::kLine2d:
    return new ltLine2D(static_cast<GcGeLine2d*>(curve), data);
  case GcGe::kCompositeCrv2d:
    return new ltPolyline2D(static_cast<GcGeCompositeCurve2d*>(curve), data);
  default:
    delete curve;
    return nullptr;
  }
}

}  // namespace

int ltCurveEnt2D::trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside,
                         bool* removed, const GcGePoint2d* pickPoint,
                         const GcGeBoundBlock2d* boundBlock) {
  if (!m_curve)
    return lttrim::keepWhole(*this, true, out, removed);
  const bool region = lttrim::cutsRegions(boundary);
  if (!region && !pickPoint)
    return lttrim::keepWhole(*this, true, out, removed);  // nothing decides what goes
  if (region && lttrim::clearOfBox(*this, boundBlock))
    return lttrim::keepWhole(*this, !keepInside, out, removed);

  GcGeCurve2dPtrArray pieces;
  bool whole;
  if (!geo::isBounded(*m_curve))
    whole = cutStraight(static_cast<const GcGeLinearEnt2d&>(*m_curve), boundary, keepInside,
                        region ? nullptr : pickPoint, pieces);
  else if (region)
    whole = cutByRegion(*m_curve, boundary, keepInside, pieces);
  else
    whole = !cutAtPick(*m_curve, boundary, *pickPoint, pieces);
  if (whole)
    return lttrim::keepWhole(*this, true, out, removed);

  if (removed)
    *removed = true;
  const bool polyline = kind() == kLtPolyline;
  int count = 0;
  for (GcGeCurve2d* piece : pieces) {
    GcGeCurve2dPtrArray simple;
    if (polyline) {
      simple.append(flatComposite({piece}));  // nested parts across the seam flattened
      delete piece;
    } else if (!polyline && piece->type() == GcGe::kCompositeCrv2d) {
      // A closed curve's part across its seam: one arc again where the
      // curve can give it, else its pieces.
      if (GcGeCurve2d* arc = acrossSeam(*m_curve, *piece)) {
        simple.append(arc);
        delete piece;
      } else {
        simple.append(piece);
        explodeCurves(simple);
      }
    } else {
      simple.append(piece);
    }
    for (GcGeCurve2d* curve : simple)
      if (ltEnt2D* ent = entityOf(curve, m_data)) {
        ent->setProps(m_props);
        out.append(ent);
        ++count;
      }
  }
  return count;
}
