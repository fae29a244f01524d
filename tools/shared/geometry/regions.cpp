#include "shared/geometry/regions.h"

#include "shared/geometry/curve_kit.h"
#include "shared/geometry/faces.h"
#include "shared/geometry/piece_index.h"
#include "shared/geometry/split.h"

#include "gcge/GcGeCompositeCurve2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Cut parameters on the pieces of two sets where they meet.
void cutsBetween(const std::vector<const GcGeCurve2d*>& a, const std::vector<const GcGeCurve2d*>& b,
                 std::vector<std::vector<double>>& cutsA, std::vector<std::vector<double>>& cutsB) {
  cutsA.assign(a.size(), {});
  cutsB.assign(b.size(), {});
  std::vector<geo::BoxedPiece> boxesA = geo::boxedPieces(a), boxesB = geo::boxedPieces(b);
  geo::forEachTouchingPair(boxesA, boxesB, false, GcGeContext::gTol.equalPoint(), [&](int i, int j) {
    geo::meetingParams(*a[i], *b[j], true, cutsA[i], cutsB[j]);
  });
}

// A distance off a boundary that the place of a point can tell apart from
// being on it.
double sideStep(const std::vector<const GcGeCurve2d*>& a, const std::vector<const GcGeCurve2d*>& b) {
  GcGeBoundBlock2d box;
  bool first = true;
  for (const auto* set : {&a, &b})
    for (const GcGeCurve2d* p : *set) {
      if (first)
        box = p->boundBlock();
      else
        box.extend(p->boundBlock());
      first = false;
    }
  double extent = box.diagonal().length();
  return std::max(100.0 * GcGeContext::gTol.equalPoint(), 1e-9 * extent);
}

bool inResult(RegionOperation op, bool inA, bool inB) {
  switch (op) {
  case kRegionUnion: return inA || inB;
  case kRegionIntersection: return inA && inB;
  default: return inA && !inB;
  }
}

} // namespace

namespace {

// The pieces of one region, loop by loop, with the loop each belongs to.
struct RegionPieces {
  std::vector<const GcGeCurve2d*> pieces;
  std::vector<int> loopOf;
  int loops = 0;
};

RegionPieces regionPieces(const GcGeCurve2dPtrArray& loops) {
  RegionPieces r;
  const double eps = GcGeContext::gTol.equalPoint();
  for (const GcGeCurve2d* loop : loops) {
    if (!loop)
      continue;
    std::vector<const GcGeCurve2d*> all;
    geo::collectPieces(*loop, all);
    for (const GcGeCurve2d* p : all)
      if (geo::isBounded(*p) && p->length() > eps) {
        r.pieces.push_back(p);
        r.loopOf.push_back(r.loops);
      }
    ++r.loops;
  }
  return r;
}

// For every loop: whether its own region lies on its left, tried at the
// middle of its longest piece.
std::vector<bool> regionOnLeft(const RegionPieces& r, const geo::PlaceIndex& own, double step) {
  std::vector<const GcGeCurve2d*> longest(r.loops, nullptr);
  for (size_t i = 0; i < r.pieces.size(); ++i) {
    const GcGeCurve2d*& l = longest[r.loopOf[i]];
    if (!l || r.pieces[i]->length() > l->length())
      l = r.pieces[i];
  }
  std::vector<bool> onLeft(r.loops, false);
  for (int k = 0; k < r.loops; ++k) {
    if (!longest[k])
      continue;
    GcGePoint2d mid;
    GcGeVector2d dir;
    geo::midPointAndDir(*longest[k], mid, dir);
    onLeft[k] = own.place(mid + GcGeVector2d(-dir.y, dir.x) * step) != 0;
  }
  return onLeft;
}

bool nearEnd(const GcGeCurve2d& piece, const std::vector<double>& cuts, bool atStart) {
  double lo, hi;
  geo::paramRange(piece, lo, hi);
  double eps = GcGeContext::gTol.equalPoint();
  for (double t : cuts)
    if (atStart ? piece.length(lo, std::max(lo, t)) <= eps : piece.length(std::min(t, hi), hi) <= eps)
      return true;
  return false;
}

} // namespace

int combineRegionLoops(const GcGeCurve2dPtrArray& first, const GcGeCurve2dPtrArray& second,
                       RegionOperation operation, GcGeCurve2dPtrArray& out) {
  RegionPieces ra = regionPieces(first), rb = regionPieces(second);
  const std::vector<const GcGeCurve2d*>&a = ra.pieces, &b = rb.pieces;
  std::vector<std::vector<double>> cutsA, cutsB;
  cutsBetween(a, b, cutsA, cutsB);
  geo::PlaceIndex placeA(a), placeB(b);
  const double step = sideStep(a, b);
  std::vector<bool> leftA = regionOnLeft(ra, placeA, step), leftB = regionOnLeft(rb, placeB, step);
  auto inside = [](const geo::PlaceIndex& index, const GcGePoint2d& p) { return index.place(p) != 0; };

  std::vector<GcGeCurve2d*> kept;
  // Between two places where the regions meet, the parts of a loop lie all
  // on one side of the other region: its place is asked once per stretch.
  auto walk = [&](const RegionPieces& r, const std::vector<std::vector<double>>& cuts,
                  const std::vector<bool>& ownLeft, const geo::PlaceIndex& other, bool ofSecond) {
    int known = -1; // the other region's place for the present stretch
    for (size_t i = 0; i < r.pieces.size(); ++i) {
      const GcGeCurve2d& piece = *r.pieces[i];
      if (i == 0 || r.loopOf[i] != r.loopOf[i - 1] || nearEnd(piece, cuts[i], true))
        known = -1;
      std::vector<GcGeCurve2d*> parts = geo::cutAtParams(piece, cuts[i]);
      for (size_t k = 0; k < parts.size(); ++k) {
        GcGeCurve2d* part = parts[k];
        if (k > 0)
          known = -1;
        GcGePoint2d mid;
        GcGeVector2d dir;
        geo::midPointAndDir(*part, mid, dir);
        if (known < 0)
          known = other.place(mid);
        bool onLeft, onRight;
        if (known == 2) {
          // Along the other region's boundary: a stretch both share is
          // taken from the first region only, and both sides are asked.
          known = -1;
          if (ofSecond) {
            delete part;
            continue;
          }
          GcGeVector2d left(-dir.y * step, dir.x * step);
          onLeft = inResult(operation, inside(placeA, mid + left), inside(placeB, mid + left));
          onRight = inResult(operation, inside(placeA, mid - left), inside(placeB, mid - left));
        } else {
          bool own = ownLeft[r.loopOf[i]], in = known == 1;
          onLeft = ofSecond ? inResult(operation, in, own) : inResult(operation, own, in);
          onRight = ofSecond ? inResult(operation, in, !own) : inResult(operation, !own, in);
        }
        if (onLeft == onRight) {
          delete part;
          continue;
        }
        if (onRight)
          part->reverseParam();
        kept.push_back(part);
      }
      if (nearEnd(piece, cuts[i], false))
        known = -1;
    }
  };
  walk(ra, cutsA, leftA, placeB, false);
  walk(rb, cutsB, leftB, placeA, true);
  int before = out.length();
  geo::traceDirectedLoops(kept, out);
  return out.length() - before;
}

int combineRegions(const GcGeCurve2d& closedCurve, const GcGeCurve2d& boundary, GcGeCurve2dPtrArray& out,
                   int keepInside) {
  GcGeCurve2dPtrArray first, second;
  first.append(const_cast<GcGeCurve2d*>(&closedCurve));
  second.append(const_cast<GcGeCurve2d*>(&boundary));
  return combineRegionLoops(first, second, keepInside ? kRegionIntersection : kRegionDifference, out);
}

int trimCurveByBoundary(const GcGeCurve2d& curve, const GcGeCurve2d& boundary, GcGeCurve2dPtrArray& out,
                        int keepInside) {
  std::vector<const GcGeCurve2d*> pieces;
  geo::collectPieces(boundary, pieces);
  geo::PlaceIndex place(pieces);
  if (!geo::isBounded(curve)) {
    // Unbounded curves are kept or dropped whole by a point of theirs.
    bool in = place.place(curve.evalPoint(0.0)) != 0;
    if (in == (keepInside != 0)) {
      out.append(curve.copy());
      return 1;
    }
    return 0;
  }
  std::vector<double> onCurve, onBoundary;
  geo::meetingParams(curve, boundary, true, onCurve, onBoundary);
  std::vector<double> cuts = geo::cutPlaces(curve, onCurve);
  // Runs of kept parts become one curve over their parameters.
  std::vector<std::pair<double, double>> runs;
  double lo = cuts.front(), hi = cuts.back();
  for (size_t i = 1; i < cuts.size(); ++i) {
    std::unique_ptr<GcGeCurve2d> part(curve.subCurve(cuts[i - 1], cuts[i]));
    if (!part)
      continue;
    int where = place.place(geo::midOf(*part));
    if (keepInside ? where == 0 : where != 0)
      continue;
    if (!runs.empty() && runs.back().second == cuts[i - 1])
      runs.back().second = cuts[i];
    else
      runs.push_back({cuts[i - 1], cuts[i]});
  }
  int before = out.length();
  if (runs.size() == 1 && runs[0].first <= lo && runs[0].second >= hi) {
    out.append(curve.copy());
    return 1;
  }
  // The last run and the first meet at a closed curve's seam.
  bool wrap = runs.size() > 1 && curve.isClosed() && runs.front().first <= lo && runs.back().second >= hi;
  for (size_t i = wrap ? 1 : 0; i < runs.size(); ++i) {
    if (wrap && i + 1 == runs.size()) {
      if (curve.type() == GcGe::kCircArc2d) {
        out.append(curve.subCurve(runs[i].first, hi + (runs[0].second - lo)));
      } else {
        auto* joined = new GcGeCompositeCurve2d;
        joined->append(curve.subCurve(runs[i].first, hi));
        joined->append(curve.subCurve(lo, runs[0].second));
        out.append(joined);
      }
      continue;
    }
    out.append(curve.subCurve(runs[i].first, runs[i].second));
  }
  return out.length() - before;
}

bool cutClosedCurve(const GcGeCurve2d& cutter, const GcGeCurve2d& closedCurve, GcGeCurve2dPtrArray& parts) {
  if (!closedCurve.isClosed())
    return false;
  std::vector<const GcGeCurve2d*> loop, knife;
  geo::collectPieces(closedCurve, loop);
  geo::collectPieces(cutter, knife);
  std::vector<std::vector<double>> cutsLoop, cutsKnife;
  cutsBetween(loop, knife, cutsLoop, cutsKnife);
  geo::PlaceIndex place(loop);
  std::vector<GcGeCurve2d*> pieces;
  bool cuts = false;
  for (size_t i = 0; i < loop.size(); ++i)
    for (GcGeCurve2d* part : geo::cutAtParams(*loop[i], cutsLoop[i]))
      pieces.push_back(part);
  for (size_t j = 0; j < knife.size(); ++j) {
    if (!geo::isBounded(*knife[j]))
      continue;
    for (GcGeCurve2d* part : geo::cutAtParams(*knife[j], cutsKnife[j])) {
      if (place.place(geo::midOf(*part)) == 2) {
        delete part; // along the curve: divides nothing
        continue;
      }
      pieces.push_back(part);
      cuts = true;
    }
  }
  GcGeCurve2dPtrArray faces;
  if (cuts)
    geo::traceFaces(pieces, faces);
  for (GcGeCurve2d* p : pieces)
    delete p;
  if (faces.length() < 2) {
    for (GcGeCurve2d* f : faces)
      delete f;
    return false;
  }
  parts.append(faces);
  return true;
}
