// Trimmed offsets of composite curves: each piece is offset on its own,
// then neighbours are trimmed where they cross and the gaps at outer
// corners are closed by an arc round the corner, a chamfer or extension.
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"

#include "numeric.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct Work {
  GcGeCurve2d* curve; // a segment or a circular arc, owned here
  int source;         // index of its source piece, -1 for a closing piece
};

GcGePoint2d startOf(const GcGeCurve2d* c) {
  GcGePoint2d p;
  c->hasStartPoint(p);
  return p;
}

GcGePoint2d endOf(const GcGeCurve2d* c) {
  GcGePoint2d p;
  c->hasEndPoint(p);
  return p;
}

GcGeVector2d startTangent(const GcGeCurve2d* c) {
  GcGeInterval r;
  c->getInterval(r);
  return c->evalDeriv(r.lowerBound(), 1).normal();
}

GcGeVector2d endTangent(const GcGeCurve2d* c) {
  GcGeInterval r;
  c->getInterval(r);
  return c->evalDeriv(r.upperBound(), 1).normal();
}

// The unbounded carrier of a segment (its line) or an arc (its circle).
std::unique_ptr<GcGeCurve2d> carrierOf(const GcGeCurve2d* c) {
  if (c->type() == GcGe::kLineSeg2d) {
    const auto* s = static_cast<const GcGeLineSeg2d*>(c);
    return std::make_unique<GcGeLine2d>(s->startPoint(), s->endPoint());
  }
  const auto* a = static_cast<const GcGeCircArc2d*>(c);
  return std::make_unique<GcGeCircArc2d>(a->center(), a->radius());
}

// The common point of the two carriers nearest to `near`; false when the
// carriers do not meet.
bool carrierMeeting(const GcGeCurve2d* a, const GcGeCurve2d* b, const GcGePoint2d& near,
                    const GcGeTol& tol, GcGePoint2d& meeting) {
  auto ca = carrierOf(a), cb = carrierOf(b);
  GcGeCurveCurveInt2d hits(*ca, *cb, tol);
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < hits.numIntPoints(); ++i) {
    double d = hits.intPoint(i).distanceTo(near);
    if (d < best) {
      best = d;
      meeting = hits.intPoint(i);
    }
  }
  return best < std::numeric_limits<double>::infinity();
}

// Moves the end (atEnd) or the start of a segment or arc to a point on its
// carrier. False when the piece would turn over or vanish.
bool moveEndTo(GcGeCurve2d* c, const GcGePoint2d& x, bool atEnd, const GcGeTol& tol) {
  if (c->type() == GcGe::kLineSeg2d) {
    auto* s = static_cast<GcGeLineSeg2d*>(c);
    GcGeVector2d dir = s->endPoint() - s->startPoint();
    GcGePoint2d from = atEnd ? s->startPoint() : x, to = atEnd ? x : s->endPoint();
    if ((to - from).dotProduct(dir) <= tol.equalPoint() * dir.length())
      return false;
    s->set(from, to);
    return true;
  }
  auto* a = static_cast<GcGeCircArc2d*>(c);
  double start = a->startAng(), end = a->endAng();
  double phi = a->angleParamOf(x); // in [start, start + 2 pi)
  if (atEnd) {
    // The representation nearest the old end.
    if (phi - end > gcge::kPi)
      phi -= gcge::kTwoPi;
    end = phi;
  } else {
    double old = start;
    phi = gcge::angleFrom(phi, old - gcge::kPi);
    start = phi;
  }
  if ((end - start) * a->radius() <= tol.equalPoint() || end - start > gcge::kTwoPi)
    return false;
  a->setAngles(start, end);
  return true;
}

GcGeCurve2d* closingPiece(const GcGePoint2d& from, const GcGePoint2d& to, const GcGePoint2d& corner,
                          double distance, GcGe::OffsetCrvExtType ext, const GcGeTol& tol) {
  // A corner that is not equally far from both ends (after a piece was
  // used up) cannot be rounded by one arc: a chamfer keeps the chain whole.
  double ra0 = from.distanceTo(corner), rb0 = to.distanceTo(corner);
  if (ext == GcGe::kChamfer || std::fabs(ra0 - rb0) > tol.equalPoint())
    return new GcGeLineSeg2d(from, to);
  // Round the corner: clockwise for a left offset, whose gaps open at
  // right turns.
  bool clockwise = distance > 0.0;
  GcGeVector2d ra = from - corner, rb = to - corner;
  double sweep = ra.angleTo(rb);
  if (clockwise)
    sweep = -sweep;
  if (sweep <= 0.0)
    sweep += gcge::kTwoPi;
  return new GcGeCircArc2d(corner, 0.5 * (ra.length() + rb.length()), 0.0, sweep, ra, clockwise);
}

} // namespace

bool GcGeCompositeCurve2d::getTrimmedOffsetPieces(double distance, GcGeCurve2dPtrArray& pieces,
                                                  GcGeIntArray& sourceIndex,
                                                  GcGe::OffsetCrvExtType extensionType,
                                                  const GcGeTol& tol) const {
  const double eps = tol.equalPoint();
  std::vector<Work> work;
  // Corner points of the source before each work piece (where it meets the
  // previous one); a vanished arc leaves its centre as the corner.
  std::vector<GcGePoint2d> cornerBefore;
  bool pendingCorner = false;
  GcGePoint2d pending;
  auto dropAll = [&]() {
    for (Work& w : work)
      delete w.curve;
    work.clear();
  };
  for (int i = 0; i < numCurves(); ++i) {
    const GcGeCurve2d* piece = m_pieces[i].curve;
    if (piece->type() != GcGe::kLineSeg2d && piece->type() != GcGe::kCircArc2d) {
      dropAll();
      return false;
    }
    if (piece->length() <= eps)
      continue;
    GcGeCurve2dPtrArray one;
    if (distance == 0.0)
      one.append(piece->copy());
    else
      piece->getTrimmedOffset(distance, one, extensionType, tol);
    if (one.isEmpty()) {
      // The arc shrinks to its centre.
      if (!pendingCorner) {
        pendingCorner = true;
        pending = static_cast<const GcGeCircArc2d*>(piece)->center();
      }
      continue;
    }
    work.push_back({one[0], i});
    cornerBefore.push_back(pendingCorner ? pending : startOf(piece));
    pendingCorner = false;
  }
  if (work.empty())
    return false;
  bool closed = isClosed(tol) && work.size() > 1;
  if (closed && pendingCorner)
    cornerBefore[0] = pending;

  // First pass: trim crossing neighbours (and extend them in extend mode)
  // until no piece is used up; remember the corners that stay open.
  // Corner k lies before work[k]; corner 0 is the closing corner of a
  // closed curve.
  std::vector<bool> gap;
  for (size_t passes = 0; passes <= 2 * work.size() + 2; ++passes) {
    gap.assign(work.size(), false);
    if (work.size() < 2)
      closed = false;
    bool usedUp = false;
    for (size_t k = 1; k <= work.size() && !usedUp; ++k) {
      bool wraps = k == work.size();
      if (wraps && !closed)
        break;
      size_t ia = k - 1, ib = wraps ? 0 : k;
      GcGeCurve2d* a = work[ia].curve;
      GcGeCurve2d* b = work[ib].curve;
      GcGePoint2d pa = endOf(a), pb = startOf(b);
      if (pa.distanceTo(pb) <= eps)
        continue;
      GcGeVector2d ta = endTangent(a), tb = startTangent(b);
      bool overlap = ta.crossProduct(tb) * distance > 0.0;
      GcGePoint2d meet;
      if ((overlap || extensionType == GcGe::kExtend) &&
          carrierMeeting(a, b, overlap ? pa + (pb - pa) * 0.5 : cornerBefore[ib], tol, meet)) {
        std::unique_ptr<GcGeCurve2d> keepA(a->copy()), keepB(b->copy());
        bool okA = moveEndTo(a, meet, true, tol), okB = moveEndTo(b, meet, false, tol);
        if (okA && okB)
          continue;
        // A piece is used up by its neighbours: drop it, put the other
        // back as it was and start the pass again.
        size_t gone = okA ? ib : ia, kept = okA ? ia : ib;
        delete work[kept].curve;
        work[kept].curve = (okA ? keepA : keepB).release();
        delete work[gone].curve;
        work.erase(work.begin() + gone);
        cornerBefore.erase(cornerBefore.begin() + gone);
        usedUp = true;
        continue;
      }
      gap[ib] = true;
    }
    if (!usedUp)
      break;
  }

  // Second pass: close the open corners. Crossing neighbours whose carriers
  // do not meet get a chamfer; an extension that finds no meeting point
  // falls back to a fillet.
  auto closing = [&](size_t ia, size_t ib) {
    GcGePoint2d pa = endOf(work[ia].curve), pb = startOf(work[ib].curve);
    bool overlap = endTangent(work[ia].curve).crossProduct(startTangent(work[ib].curve)) * distance > 0.0;
    GcGe::OffsetCrvExtType join = extensionType;
    if (overlap)
      join = GcGe::kChamfer;
    else if (extensionType == GcGe::kExtend)
      join = GcGe::kFillet;
    return Work{closingPiece(pa, pb, cornerBefore[ib], distance, join, tol), -1};
  };
  std::vector<Work> joined;
  for (size_t k = 0; k < work.size(); ++k) {
    if (k > 0 && gap[k])
      joined.push_back(closing(k - 1, k));
    joined.push_back(work[k]);
  }
  if (closed && gap[0])
    joined.push_back(closing(work.size() - 1, 0));
  work = std::move(joined);
  for (Work& w : work) {
    pieces.append(w.curve);
    sourceIndex.append(w.source);
  }
  return true;
}

void GcGeCompositeCurve2d::getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                                            GcGe::OffsetCrvExtType extensionType,
                                            const GcGeTol& tol) const {
  GcGeCurve2dPtrArray pieces;
  GcGeIntArray sources;
  if (!getTrimmedOffsetPieces(distance, pieces, sources, extensionType, tol))
    return;
  offsetCurveList.append(new GcGeCompositeCurve2d(pieces));
}
