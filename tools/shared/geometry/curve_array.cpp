#include "shared/geometry/curve_array.h"

#include "shared/geometry/curve_kit.h"
#include "shared/geometry/point_hash.h"

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"

#include <cmath>
#include <vector>

void copyCurves(const GcGeCurve2dPtrArray& source, GcGeCurve2dPtrArray& target) {
  for (const GcGeCurve2d* c : source)
    if (c)
      target.append(c->copy());
}

void deleteCurves(GcGeCurve2dPtrArray& curves) {
  for (GcGeCurve2d* c : curves)
    delete c;
  curves.removeAll();
}

void ownCurveCopies(GcGeCurve2dPtrArray& curves, GcGeIntArray& ownedFlags) {
  while (ownedFlags.length() < curves.length())
    ownedFlags.append(0);
  for (int i = 0; i < curves.length(); ++i) {
    if (ownedFlags[i] != 0 || !curves[i])
      continue;
    curves[i] = curves[i]->copy();
    ownedFlags[i] = 1;
  }
}

void transformCurves(GcGeCurve2dPtrArray& curves, const GcGeMatrix2d& matrix) {
  for (GcGeCurve2d* c : curves)
    if (c && c->canTransformBy(matrix))
      c->transformBy(matrix);
}

bool explodeCurve(const GcGeCurve2d& curve, GcGeCurve2dPtrArray& pieces, GcGeIntArray& ownedFlags) {
  GcGeCurve2dPtrArray got;
  GcGeIntArray flags;
  if (!curve.explode(got, flags) || got.isEmpty())
    return false;
  for (int i = 0; i < got.length(); ++i) {
    pieces.append(got[i]);
    ownedFlags.append(i < flags.length() ? flags[i] : 0);
  }
  return true;
}

void explodeCurves(GcGeCurve2dPtrArray& curves) {
  GcGeCurve2dPtrArray result;
  for (GcGeCurve2d* c : curves) {
    if (!c)
      continue;
    if (c->type() != GcGe::kCompositeCrv2d) {
      result.append(c);
      continue;
    }
    std::vector<const GcGeCurve2d*> pieces;
    geo::collectPieces(*c, pieces);
    for (const GcGeCurve2d* p : pieces)
      result.append(p->copy());
    delete c;
  }
  curves = result;
}

void toCompositeCurves(GcGeCurve2dPtrArray& curves) {
  for (GcGeCurve2d*& c : curves) {
    if (!c || c->type() == GcGe::kCompositeCrv2d)
      continue;
    auto* comp = new GcGeCompositeCurve2d;
    comp->append(c);
    c = comp;
  }
}

void removeZeroLengthCurves(GcGeCurve2dPtrArray& curves) {
  const double eps = GcGeContext::gTol.equalPoint();
  GcGeCurve2dPtrArray kept;
  for (GcGeCurve2d* c : curves) {
    if (c && geo::isBounded(*c) && c->length() <= eps) {
      delete c;
      continue;
    }
    if (c)
      kept.append(c);
  }
  curves = kept;
}

void mergeCollinearSegments(GcGeCurve2dPtrArray& curves) {
  const GcGeTol& tol = GcGeContext::gTol;
  // Ends of the segments in a point hash; merging one pair may enable the
  // next, so every segment is retried until it finds no partner.
  geo::PointHash ends(tol.equalPoint());
  std::vector<GcGeLineSeg2d*> segs(curves.length(), nullptr);
  for (int i = 0; i < curves.length(); ++i) {
    if (!curves[i] || curves[i]->type() != GcGe::kLineSeg2d)
      continue;
    segs[i] = static_cast<GcGeLineSeg2d*>(curves[i]);
    ends.insert(segs[i]->startPoint(), 2 * i);
    ends.insert(segs[i]->endPoint(), 2 * i + 1);
  }
  // A segment other than self with an end at p, on the line of dir, that
  // goes on beyond p away from inner.
  auto partnerAt = [&](int self, const GcGePoint2d& p, const GcGePoint2d& inner,
                       const GcGeVector2d& dir, int& other, bool& otherAtStart) {
    other = -1;
    ends.forEachNear(p, [&](int key) {
      int j = key / 2;
      if (other >= 0 || j == self || !segs[j])
        return;
      GcGeLineSeg2d* s = segs[j];
      bool atStart = key % 2 == 0;
      GcGePoint2d here = atStart ? s->startPoint() : s->endPoint();
      if (!here.isEqualTo(p, tol))
        return;
      GcGeVector2d d = s->endPoint() - s->startPoint();
      if (d.length() <= tol.equalPoint() || !d.isParallelTo(dir, tol))
        return;
      GcGePoint2d far = atStart ? s->endPoint() : s->startPoint();
      if ((far - p).dotProduct(inner - p) >= 0.0)
        return;
      other = j;
      otherAtStart = atStart;
    });
  };
  for (int i = 0; i < (int)segs.size(); ++i) {
    while (segs[i]) {
      GcGeLineSeg2d* s = segs[i];
      GcGeVector2d dir = s->endPoint() - s->startPoint();
      if (dir.length() <= tol.equalPoint())
        break;
      bool merged = false;
      for (int side = 0; side < 2 && !merged; ++side) {
        GcGePoint2d p = side == 0 ? s->endPoint() : s->startPoint();
        GcGePoint2d inner = side == 0 ? s->startPoint() : s->endPoint();
        int j;
        bool atStart;
        partnerAt(i, p, inner, dir, j, atStart);
        if (j < 0)
          continue;
        GcGeLineSeg2d* o = segs[j];
        GcGePoint2d far = atStart ? o->endPoint() : o->startPoint();
        if (side == 0)
          s->set(s->startPoint(), far);
        else
          s->set(far, s->endPoint());
        ends.insert(side == 0 ? s->endPoint() : s->startPoint(), side == 0 ? 2 * i + 1 : 2 * i);
        delete o;
        segs[j] = nullptr;
        curves[j] = nullptr;
        merged = true;
      }
      if (!merged)
        break;
    }
  }
  GcGeCurve2dPtrArray kept;
  for (GcGeCurve2d* c : curves)
    if (c)
      kept.append(c);
  curves = kept;
}

bool curveBoundBlock(const GcGeCurve2d& curve, GcGeBoundBlock2d& box, bool extend) {
  if (!geo::isBounded(curve))
    return false;
  GcGeBoundBlock2d own = curve.boundBlock();
  if (extend)
    box.extend(own);
  else
    box = own;
  return true;
}

bool curvesBoundBlock(const GcGeCurve2dPtrArray& curves, GcGeBoundBlock2d& box, bool extend) {
  if (curves.isEmpty())
    return false;
  GcGeBoundBlock2d all = box;
  bool first = !extend;
  for (const GcGeCurve2d* c : curves) {
    if (!c || !curveBoundBlock(*c, all, !first))
      return false;
    first = false;
  }
  box = all;
  return true;
}

void intervalPoints(const GcGeInterval& range, const GcGePoint2d& a, const GcGePoint2d& b,
                    GcGePoint2d& atLower, GcGePoint2d& atUpper) {
  atLower = a + (b - a) * range.lowerBound();
  atUpper = a + (b - a) * range.upperBound();
}

curveEnds::curveEnds(const GcGeCurve2d& curve, const char* layerName)
    : start(geo::startOf(curve)), end(geo::endOf(curve)), layer(layerName),
      singleSegment(curve.type() == GcGe::kLineSeg2d) {}

int lineweightToPixels(int lineweight) {
  if (lineweight < 0 || lineweight > 211)
    return 1;
  int px = lineweight * 14 / 211;
  return px < 1 ? 1 : px;
}
