#include "shared/geometry/offset.h"

#include "shared/geometry/curve_kit.h"

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct Work {
  GcGeCurve2d* curve; // a segment or an arc, owned while joining
  int source;         // index of the source piece
};

enum class GapStyle { Extend, Arc, Chamfer };

struct JointPolicy {
  bool extend;
  bool arc;
};

std::unique_ptr<GcGeCurve2d> carrierOf(const GcGeCurve2d& c) {
  if (c.type() == GcGe::kLineSeg2d) {
    const auto& s = static_cast<const GcGeLineSeg2d&>(c);
    return std::make_unique<GcGeLine2d>(s.startPoint(), s.endPoint());
  }
  const auto& a = static_cast<const GcGeCircArc2d&>(c);
  return std::make_unique<GcGeCircArc2d>(a.center(), a.radius());
}

// The common point of the two pieces' carriers (lines, full circles)
// nearest to `near`.
bool carrierMeeting(const GcGeCurve2d& a, const GcGeCurve2d& b, const GcGePoint2d& near,
                    GcGePoint2d& meeting) {
  auto ca = carrierOf(a), cb = carrierOf(b);
  GcGeCurveCurveInt2d hits(*ca, *cb);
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

// Moves the end (atEnd) or the start of a segment or arc along its carrier
// to x. False, the piece unchanged, when it would turn over or vanish.
bool moveEndTo(GcGeCurve2d& c, const GcGePoint2d& x, bool atEnd) {
  const double eps = GcGeContext::gTol.equalPoint();
  if (c.type() == GcGe::kLineSeg2d) {
    auto& s = static_cast<GcGeLineSeg2d&>(c);
    GcGeVector2d dir = s.endPoint() - s.startPoint();
    GcGePoint2d from = atEnd ? s.startPoint() : x, to = atEnd ? x : s.endPoint();
    if ((to - from).dotProduct(dir) <= eps * dir.length())
      return false;
    s.set(from, to);
    return true;
  }
  auto& a = static_cast<GcGeCircArc2d&>(c);
  double start = a.startAng(), end = a.endAng();
  double phi = a.angleParamOf(x); // in [start, start + 2 pi)
  if (atEnd) {
    if (phi - end > geo::kPi)
      phi -= 2 * geo::kPi;
    end = phi;
  } else {
    while (phi - start > geo::kPi)
      phi -= 2 * geo::kPi;
    start = phi;
  }
  if ((end - start) * a.radius() <= eps || end - start > 2 * geo::kPi)
    return false;
  a.setAngles(start, end);
  return true;
}

// The arc from `from` leaving along dir that ends at `to`; a segment when
// the chord runs along dir.
GcGeCurve2d* tangentArc(const GcGePoint2d& from, const GcGeVector2d& dir, const GcGePoint2d& to) {
  GcGeVector2d chord = to - from;
  double phi = std::atan2(dir.crossProduct(chord), dir.dotProduct(chord));
  if (std::fabs(phi) < 1e-9 || std::fabs(phi) > geo::kPi - 1e-9)
    return new GcGeLineSeg2d(from, to);
  return new GcGeCircArc2d(from, to, std::tan(phi / 2));
}

// Joins the offsets in work: each joint either meets already, is cut back
// to the crossing, or has its gap closed. `corner` holds the source point
// before each work piece.
void joinPieces(std::vector<Work>& work, std::vector<GcGePoint2d>& corner, bool closed,
                JointPolicy policy) {
  const double eps = GcGeContext::gTol.equalPoint();
  size_t guard = 4 * work.size() + 8;
  for (size_t k = 1; k <= work.size() && guard > 0; ++k, --guard) {
    bool wraps = k == work.size();
    if (wraps && !closed)
      break;
    size_t ia = k - 1, ib = wraps ? 0 : k;
    if (ia == ib)
      break;
    GcGeCurve2d& a = *work[ia].curve;
    GcGeCurve2d& b = *work[ib].curve;
    GcGePoint2d pa = geo::endOf(a), pb = geo::startOf(b);
    if (pa.distanceTo(pb) <= eps)
      continue;
    GcGeVector2d ta = geo::endDir(a), tb = geo::startDir(b);
    bool gap = (pb - pa).dotProduct(ta + tb) > 0.0;
    if (!gap || policy.extend) {
      GcGePoint2d meet;
      GcGePoint2d near = gap ? corner[ib] : pa + (pb - pa) * 0.5;
      if (carrierMeeting(a, b, near, meet)) {
        std::unique_ptr<GcGeCurve2d> keepA(a.copy()), keepB(b.copy());
        bool okA = moveEndTo(a, meet, true), okB = okA && moveEndTo(b, meet, false);
        if (okA && okB)
          continue;
        if (!gap) {
          // A piece used up by its neighbours goes; the neighbours of the
          // gap it leaves are joined next.
          size_t gone = okA ? ib : ia, kept = okA ? ia : ib;
          delete work[kept].curve;
          work[kept].curve = (okA ? keepA : keepB).release();
          delete work[gone].curve;
          work.erase(work.begin() + gone);
          corner.erase(corner.begin() + gone);
          if (work.size() < 2)
            break;
          if (wraps && gone == 0)
            k = work.size() - 1;
          else
            k = gone == 0 ? 0 : gone - 1;
          continue;
        }
        // The extension does not work out: put both back.
        delete work[ia].curve;
        work[ia].curve = keepA.release();
        delete work[ib].curve;
        work[ib].curve = keepB.release();
      }
    }
    GcGeCurve2d* closing = gap && policy.arc ? tangentArc(pa, ta, pb) : new GcGeLineSeg2d(pa, pb);
    int source = work[ia].source;
    if (wraps) {
      work.push_back({closing, source});
      corner.push_back(pa);
      break;
    }
    work.insert(work.begin() + k, {closing, source});
    corner.insert(corner.begin() + k, pa);
    ++k;
  }
}

bool isLineOrArc(const GcGeCurve2d& c) {
  return c.type() == GcGe::kLineSeg2d || c.type() == GcGe::kCircArc2d;
}

// The offset of one segment or arc, or null when it shrinks to nothing.
GcGeCurve2d* offsetPiece(const GcGeCurve2d& piece, double distance) {
  if (distance == 0.0)
    return piece.copy();
  GcGeCurve2dPtrArray one;
  piece.getTrimmedOffset(distance, one);
  for (int i = 1; i < one.length(); ++i)
    delete one[i];
  return one.isEmpty() ? nullptr : one[0];
}

} // namespace

void offsetCurve(const GcGeCurve2d& curve, GcGeCurve2d*& result, const double* distance, int flags) {
  result = nullptr;
  if (!distance)
    return;
  double d = *distance;
  if (d == 0.0) {
    result = curve.copy();
    return;
  }
  if (curve.type() != GcGe::kCompositeCrv2d) {
    if (curve.type() == GcGe::kEllipArc2d)
      return;
    GcGeCurve2dPtrArray one;
    curve.getTrimmedOffset(d, one);
    for (int i = 1; i < one.length(); ++i)
      delete one[i];
    result = one.isEmpty() ? nullptr : one[0];
    return;
  }
  const double eps = GcGeContext::gTol.equalPoint();
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(curve, pieces);
  std::vector<Work> work;
  std::vector<GcGePoint2d> corner;
  bool pendingCorner = false;
  GcGePoint2d pending;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const GcGeCurve2d& piece = *pieces[i];
    if (!isLineOrArc(piece)) {
      for (Work& w : work)
        delete w.curve;
      return;
    }
    if (piece.length() <= eps)
      continue;
    GcGeCurve2d* off = offsetPiece(piece, d);
    if (!off) {
      // The arc shrinks to its centre, which becomes the corner between
      // its neighbours.
      if (!pendingCorner)
        pending = static_cast<const GcGeCircArc2d&>(piece).center();
      pendingCorner = true;
      continue;
    }
    work.push_back({off, (int)i});
    corner.push_back(pendingCorner ? pending : geo::startOf(piece));
    pendingCorner = false;
  }
  if (work.empty())
    return;
  bool closed = (flags & kOffsetKeepClosed) && curve.isClosed() && work.size() > 1;
  if (closed && pendingCorner)
    corner[0] = pending;
  joinPieces(work, corner, closed, {(flags & kOffsetExtend) != 0, (flags & kOffsetArc) != 0});
  auto* comp = new GcGeCompositeCurve2d;
  for (Work& w : work)
    comp->append(w.curve);
  result = comp;
}

void offsetCurve(const GcGeCurve2d& curve, GcGeCurve2d** result, const double* distance, int flags) {
  if (result)
    offsetCurve(curve, *result, distance, flags);
}

bool offsetContour(const GcGeCurve2dPtrArray& curves, const GcGeDoubleArray& distances,
                   GcGeCurve2dPtrArray& offsets, GcGeCurve2dPtrArray& sources, int) {
  if (curves.isEmpty() || distances.length() < curves.length())
    return false;
  const double eps = GcGeContext::gTol.equalPoint();
  std::vector<Work> work;
  std::vector<GcGePoint2d> corner;
  auto fail = [&]() {
    for (Work& w : work)
      delete w.curve;
    return false;
  };
  for (int i = 0; i < curves.length(); ++i) {
    if (!curves[i])
      return fail();
    std::vector<const GcGeCurve2d*> pieces;
    geo::collectPieces(*curves[i], pieces);
    for (const GcGeCurve2d* piece : pieces) {
      if (!isLineOrArc(*piece))
        return fail();
      if (piece->length() <= eps)
        continue;
      GcGeCurve2d* off = offsetPiece(*piece, distances[i]);
      if (!off)
        return fail();
      work.push_back({off, i});
      corner.push_back(geo::startOf(*piece));
    }
  }
  if (work.empty())
    return false;
  GcGePoint2d first = geo::startOf(*curves[0]), last = geo::endOf(*curves[curves.length() - 1]);
  bool closed = work.size() > 1 && first.isEqualTo(last);
  joinPieces(work, corner, closed, {false, true});
  for (Work& w : work) {
    offsets.append(w.curve);
    sources.append(curves[w.source]);
  }
  return true;
}
