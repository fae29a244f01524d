#include "shared/preview/clip_geometry.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "gcge/GcGeRay2d.h"

namespace {

// Sets the global tolerance for a scope and puts the old one back on every
// way out.
class GlobalTolerance {
 public:
  GlobalTolerance(double equalPoint, double equalVector) : saved_(GcGeContext::gTol) {
    GcGeContext::gTol = GcGeTol(equalPoint, equalVector);
  }
  ~GlobalTolerance() { GcGeContext::gTol = saved_; }
  GlobalTolerance(const GlobalTolerance&) = delete;
  GlobalTolerance& operator=(const GlobalTolerance&) = delete;

 private:
  GcGeTol saved_;
};

bool isComposite(const GcGeEntity2d& e) { return e.type() == GcGe::kCompositeCrv2d; }

const GcGeCompositeCurve2d& asComposite(const GcGeCurve2d& c) { return static_cast<const GcGeCompositeCurve2d&>(c); }

// The pieces of a curve as owned copies: the members of a composite, else
// the curve itself.
std::vector<GcGeCurve2d*> piecesOf(const GcGeCurve2d& c) {
  std::vector<GcGeCurve2d*> pieces;
  if (isComposite(c)) {
    const GcGeCompositeCurve2d& composite = asComposite(c);
    for (int i = 0; i < composite.numCurves(); ++i) pieces.push_back(composite.curveAt(i)->copy());
  } else {
    pieces.push_back(c.copy());
  }
  return pieces;
}

// A copy as a composite curve that owns its pieces.
GcGeCompositeCurve2d* compositeCopy(const GcGeCurve2d& c) {
  if (isComposite(c)) return asComposite(c).copy();
  auto* composite = new GcGeCompositeCurve2d;
  composite->append(c.copy(), true);
  return composite;
}

double lengthOf(const GcGeCurve2d& c) {
  GcGeInterval range;
  c.getInterval(range);
  if (!range.isBounded()) return 1e300;
  return c.length(range.lowerBound(), range.upperBound());
}


// A point of the curve away from the overlaps with the other curve (the
// overlap ranges on this curve given), else the curve's start point; false
// when the curve has no start point.
bool samplePoint(const GcGeCurve2d& c, std::vector<GcGeInterval> overlaps, GcGePoint2d& p) {
  if (overlaps.empty()) return c.hasStartPoint(p);
  std::sort(overlaps.begin(), overlaps.end(),
            [](const GcGeInterval& a, const GcGeInterval& b) { return a.lowerBound() < b.lowerBound(); });
  GcGeInterval range;
  c.getInterval(range);
  double lo = range.lowerBound(), hi = range.upperBound();
  double o1 = overlaps[0].lowerBound(), o2 = overlaps[0].upperBound();
  double t;
  if (o1 > lo) t = (lo + o1) / 2;
  else if (overlaps.size() == 1) t = (o2 + hi) / 2;
  else t = (o2 + overlaps[1].lowerBound()) / 2;
  p = c.evalPoint(t);
  return true;
}

// Cuts the pieces at each point that lies on them.
void splitAt(std::vector<GcGeCurve2d*>& pieces, const std::vector<GcGePoint2d>& points) {
  for (const GcGePoint2d& point : points) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      double t = 0;
      if (!pieces[i]->isOn(point, t)) continue;
      GcGeCurve2d *first = nullptr, *second = nullptr;
      pieces[i]->getSplitCurves(t, first, second);
      if (first && second) {
        delete pieces[i];
        pieces[i] = first;
        pieces.insert(pieces.begin() + std::ptrdiff_t(i) + 1, second);
        ++i;  // go on after the second half
      } else {
        delete first;
        delete second;
      }
    }
  }
}

// Keeps the pieces whose middle lies inside the other curve.
void keepInside(std::vector<GcGeCurve2d*>& pieces, const GcGeCurve2d& other) {
  std::vector<GcGeCurve2d*> kept;
  for (GcGeCurve2d* piece : pieces) {
    GcGeInterval range;
    piece->getInterval(range);
    bool inside = range.isBounded() &&
                  previewPointInCurve(piece->evalPoint((range.lowerBound() + range.upperBound()) / 2), other);
    if (inside) kept.push_back(piece);
    else delete piece;
  }
  pieces = std::move(kept);
}

bool startAndEnd(const GcGeCurve2d& c, GcGePoint2d& s, GcGePoint2d& e) { return c.hasStartPoint(s) && c.hasEndPoint(e); }

// Joins the pieces end to start into loops; closed ones go to `out`.
void chainLoops(std::vector<GcGeCurve2d*> pieces, GcGeCurve2dPtrArray& out) {
  const GcGeTol& tol = GcGeContext::gTol;
  while (!pieces.empty()) {
    std::vector<GcGeCurve2d*> chain{pieces.front()};
    pieces.erase(pieces.begin());
    GcGePoint2d S, E;
    startAndEnd(*chain.front(), S, E);
    bool linked = true;
    while (linked) {
      linked = false;
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        GcGeCurve2d* piece = pieces[i];
        GcGePoint2d s, e;
        if (!startAndEnd(*piece, s, e)) continue;
        if (E.isEqualTo(s, tol)) {
          chain.push_back(piece);
          E = e;
        } else if (E.isEqualTo(e, tol)) {
          piece->reverseParam();
          chain.push_back(piece);
          E = s;
        } else if (S.isEqualTo(e, tol)) {
          chain.insert(chain.begin(), piece);
          S = s;
        } else if (S.isEqualTo(s, tol)) {
          piece->reverseParam();
          chain.insert(chain.begin(), piece);
          S = e;
        } else {
          continue;
        }
        pieces.erase(pieces.begin() + std::ptrdiff_t(i));
        linked = true;  // scan again from the first unchained piece
        break;
      }
    }
    auto* loop = new GcGeCompositeCurve2d;
    for (GcGeCurve2d* piece : chain) loop->append(piece, true);
    if (loop->isClosed(tol)) out.append(loop);
    else delete loop;
  }
}

}  // namespace

// The frame.

previewView::previewView()
    : leftEdge(GcGePoint2d(0, 1), GcGePoint2d(0, 0)),
      rightEdge(GcGePoint2d(1, 0), GcGePoint2d(1, 1)),
      topEdge(GcGePoint2d(1, 1), GcGePoint2d(0, 1)),
      bottomEdge(GcGePoint2d(0, 0), GcGePoint2d(1, 0)) {
  rebuildLoop();
}

previewView::previewView(const previewView& other)
    : toWorld(other.toWorld),
      fromWorld(other.fromWorld),
      leftEdge(other.leftEdge),
      rightEdge(other.rightEdge),
      topEdge(other.topEdge),
      bottomEdge(other.bottomEdge),
      box(other.box),
      deviation(other.deviation) {
  rebuildLoop();
}

previewView& previewView::operator=(const previewView& other) {
  if (this == &other) return *this;
  toWorld = other.toWorld;
  fromWorld = other.fromWorld;
  leftEdge = other.leftEdge;
  rightEdge = other.rightEdge;
  topEdge = other.topEdge;
  bottomEdge = other.bottomEdge;
  box = other.box;
  deviation = other.deviation;
  rebuildLoop();
  return *this;
}

previewView::~previewView() {
  // The loop borrows the edges: empty it before they go.
  loop.setCurveList(GcGeCurve2dPtrArray());
}

void previewView::rebuildLoop() {
  GcGeCurve2dPtrArray edges;
  edges.append(&leftEdge);
  edges.append(&bottomEdge);
  edges.append(&rightEdge);
  edges.append(&topEdge);
  GcGeIntArray owned;
  for (int i = 0; i < 4; ++i) owned.append(0);
  loop.setCurveList(edges, owned);
}

void previewView::setFrame(const box2d& window, const double* worldDeviation) {
  GcGePoint2d upperLeft = fromWorld * window.upperLeft();
  GcGePoint2d maximum = fromWorld * window.maxPoint;
  GcGePoint2d minimum = fromWorld * window.minPoint;
  GcGePoint2d lowerRight = fromWorld * window.lowerRight();
  box.setCorners(upperLeft, lowerRight);
  box.addPoint(minimum);
  box.addPoint(maximum);
  leftEdge.set(upperLeft, minimum);
  bottomEdge.set(minimum, lowerRight);
  rightEdge.set(lowerRight, maximum);
  topEdge.set(maximum, upperLeft);
  rebuildLoop();
  if (worldDeviation) {
    GcGeVector2d unit(1, 1);
    unit.normalize(GcGeContext::gTol);
    deviation = (fromWorld * unit).length() * *worldDeviation;
  }
}

// Tight extents.

void previewCurveExtents(const GcGeEntity2d& entity, box2d& box, bool accumulate) {
  GcGePoint2d P, Q;
  if (entity.isKindOf(GcGe::kPointEnt2d)) {
    P = Q = static_cast<const GcGePointEnt2d&>(entity).point2d();
  } else if (entity.type() == GcGe::kLineSeg2d) {
    const auto& segment = static_cast<const GcGeLineSeg2d&>(entity);
    P = segment.startPoint();
    Q = segment.endPoint();
  } else if (isComposite(entity)) {
    const auto& composite = static_cast<const GcGeCompositeCurve2d&>(entity);
    if (composite.numCurves() == 0) {
      if (!accumulate) box.invalidate();
      return;
    }
    box2d local;
    for (int i = 0; i < composite.numCurves(); ++i) previewCurveExtents(*composite.curveAt(i), local, i > 0);
    if (!local.isValid()) {
      box.invalidate();
      return;
    }
    P = local.minPoint;
    Q = local.maxPoint;
  } else {
    const auto* curve = dynamic_cast<const GcGeCurve2d*>(&entity);
    GcGeInterval range(1e-12);
    if (!curve) {
      box.invalidate();
      return;
    }
    curve->getInterval(range);
    if (!range.isBounded()) {
      box.invalidate();
      return;
    }
    GcGePoint2d lo, hi;
    curve->boundBlock().getMinMaxPoints(lo, hi);
    {
      GlobalTolerance fine(1e-10 * (hi - lo).length(), 0);
      GcGePoint2d onLine;
      GcGeLine2d lines[4] = {GcGeLine2d(lo, GcGeVector2d(1, 0)), GcGeLine2d(lo, GcGeVector2d(0, 1)),
                             GcGeLine2d(hi, GcGeVector2d(1, 0)), GcGeLine2d(hi, GcGeVector2d(0, 1))};
      box2d extremes;
      for (const GcGeLine2d& line : lines) extremes.addPoint(curve->closestPointTo(line, onLine));
      P = extremes.minPoint;
      Q = extremes.maxPoint;
    }
  }
  if (accumulate) {
    box.addPoint(P);
    box.addPoint(Q);
  } else {
    box.setCorners(P, Q);
  }
}

// Ray parity.

bool previewPointInCurve(const GcGePoint2d& p, const GcGeCurve2d& boundary) {
  GcGeRay2d ray(p, GcGeVector2d(1, 0));
  GcGeCurveCurveInt2d crossings(ray, boundary);
  if (crossings.overlapCount() > 0) {
    GcGeRay2d up(p, GcGeVector2d(0, 1));
    crossings.set(up, boundary);
  }
  int count = crossings.overlapCount();
  for (int i = 0; i < crossings.numIntPoints(); ++i)
    if (!crossings.isTangential(i)) ++count;
  return count % 2 == 1;
}

// Clipping.

void previewClipCurve(GcGeCurve2d& curve, const GcGeCurve2d& boundary, GcGeCurve2dPtrArray& out, bool keepOpenPieces) {
  const double eps = GcGeContext::gTol.equalPoint();
  // 1. Degenerate input: zero-length members leave a composite in place.
  if (isComposite(curve)) {
    auto& composite = static_cast<GcGeCompositeCurve2d&>(curve);
    GcGeCurve2dPtrArray remaining;
    bool removed = false;
    for (int i = 0; i < composite.numCurves(); ++i) {
      if (lengthOf(*composite.curveAt(i)) <= eps) removed = true;
      else remaining.append(composite.curveAt(i)->copy());
    }
    if (remaining.isEmpty()) return;
    if (removed) composite.setCurveList(remaining);  // takes the copies
    else
      for (int i = 0; i < remaining.length(); ++i) delete remaining[i];
  } else if (lengthOf(curve) <= eps) {
    return;
  }
  // 2. The boundary first, the curve second.
  GcGeCurveCurveInt2d crossings(boundary, curve);
  if (crossings.numIntPoints() > 0) {
    std::vector<GcGePoint2d> points;
    for (int i = 0; i < crossings.numIntPoints(); ++i) points.push_back(crossings.intPoint(i));
    std::vector<GcGeCurve2d*> pieces = piecesOf(curve), boundaryPieces;
    if (!keepOpenPieces) boundaryPieces = piecesOf(boundary);
    splitAt(pieces, points);
    keepInside(pieces, boundary);
    if (keepOpenPieces) {
      for (GcGeCurve2d* piece : pieces) out.append(piece);
      return;
    }
    splitAt(boundaryPieces, points);
    keepInside(boundaryPieces, curve);
    pieces.insert(pieces.end(), boundaryPieces.begin(), boundaryPieces.end());
    chainLoops(std::move(pieces), out);
    return;
  }
  // 4. No crossings: the curve lies wholly inside or outside.
  std::vector<GcGeInterval> onCurve, onBoundary;
  for (int i = 0; i < crossings.overlapCount(); ++i) {
    GcGeInterval rangeOnBoundary, rangeOnCurve;
    crossings.getOverlapRanges(i, rangeOnBoundary, rangeOnCurve);
    onCurve.push_back(rangeOnCurve);
    onBoundary.push_back(rangeOnBoundary);
  }
  GcGePoint2d p;
  if (!samplePoint(curve, onCurve, p)) return;
  if (previewPointInCurve(p, boundary)) {
    if (keepOpenPieces) {
      for (GcGeCurve2d* piece : piecesOf(curve)) out.append(piece);
    } else if (curve.isClosed()) {
      out.append(compositeCopy(curve));
    }
    return;
  }
  if (keepOpenPieces) return;
  GcGePoint2d q;
  if (!samplePoint(boundary, onBoundary, q)) return;
  // The boundary lies wholly inside the closed curve.
  if (previewPointInCurve(q, curve)) out.append(compositeCopy(boundary));
}
