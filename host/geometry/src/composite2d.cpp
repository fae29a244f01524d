#include "gcge/GcGeCompositeCurve2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

GcGeCompositeCurve2d::GcGeCompositeCurve2d() = default;

GcGeCompositeCurve2d::GcGeCompositeCurve2d(const GcGeCurve2dPtrArray& curveList) {
  setCurveList(curveList);
}

GcGeCompositeCurve2d::GcGeCompositeCurve2d(const GcGeCurve2dPtrArray& curveList,
                                           const GcGeIntArray& isOwnerOfCurves) {
  setCurveList(curveList, isOwnerOfCurves);
}

GcGeCompositeCurve2d::GcGeCompositeCurve2d(const GcGeCompositeCurve2d& other) : GcGeCurve2d(other) {
  *this = other;
}

GcGeCompositeCurve2d& GcGeCompositeCurve2d::operator=(const GcGeCompositeCurve2d& other) {
  if (this == &other)
    return *this;
  std::vector<Piece> copies;
  copies.reserve(other.m_pieces.size());
  for (const Piece& p : other.m_pieces)
    copies.push_back({p.curve->copy(), true});
  clear();
  m_pieces = std::move(copies);
  updateStarts();
  return *this;
}

GcGeCompositeCurve2d::~GcGeCompositeCurve2d() { clear(); }

void GcGeCompositeCurve2d::clear() {
  for (Piece& p : m_pieces)
    if (p.owned)
      delete p.curve;
  m_pieces.clear();
  m_starts.assign(1, 0.0);
}

void GcGeCompositeCurve2d::updateStarts() {
  m_starts.assign(1, 0.0);
  for (const Piece& p : m_pieces)
    m_starts.push_back(m_starts.back() + p.curve->length());
}

void GcGeCompositeCurve2d::getCurveList(GcGeCurve2dPtrArray& curveList) const {
  curveList.removeAll();
  for (const Piece& p : m_pieces)
    curveList.append(p.curve);
}

GcGeCompositeCurve2d& GcGeCompositeCurve2d::setCurveList(const GcGeCurve2dPtrArray& curveList) {
  GcGeIntArray owned;
  for (int i = 0; i < curveList.length(); ++i)
    owned.append(1);
  return setCurveList(curveList, owned);
}

GcGeCompositeCurve2d& GcGeCompositeCurve2d::setCurveList(const GcGeCurve2dPtrArray& curveList,
                                                         const GcGeIntArray& isOwnerOfCurves) {
  // The new list may hold pieces of the old one: keep those alive.
  std::vector<Piece> next;
  for (int i = 0; i < curveList.length(); ++i)
    if (curveList[i])
      next.push_back({curveList[i], i < isOwnerOfCurves.length() && isOwnerOfCurves[i] != 0});
  for (Piece& p : m_pieces) {
    bool kept = std::any_of(next.begin(), next.end(), [&](const Piece& n) { return n.curve == p.curve; });
    if (p.owned && !kept)
      delete p.curve;
  }
  m_pieces = std::move(next);
  updateStarts();
  return *this;
}

GcGeCompositeCurve2d& GcGeCompositeCurve2d::append(GcGeCurve2d* curve, bool owned) {
  if (curve) {
    m_pieces.push_back({curve, owned});
    m_starts.push_back(m_starts.back() + curve->length());
  }
  return *this;
}

GcGeCompositeCurve2d& GcGeCompositeCurve2d::ownPieces() {
  for (Piece& p : m_pieces)
    if (!p.owned) {
      p.curve = p.curve->copy();
      p.owned = true;
    }
  return *this;
}

int GcGeCompositeCurve2d::pieceAt(double param) const {
  if (m_pieces.empty())
    return -1;
  int n = numCurves();
  auto it = std::upper_bound(m_starts.begin(), m_starts.begin() + n, param);
  int i = static_cast<int>(it - m_starts.begin()) - 1;
  return std::clamp(i, 0, n - 1);
}

void GcGeCompositeCurve2d::pieceInterval(int i, double& lower, double& upper) const {
  GcGeInterval range;
  m_pieces[i].curve->getInterval(range);
  lower = range.lowerBound();
  upper = range.upperBound();
}

double GcGeCompositeCurve2d::globalToLocalParam(double param, int& segNum) const {
  segNum = pieceAt(param);
  if (segNum < 0)
    return param;
  double lo, hi;
  pieceInterval(segNum, lo, hi);
  double len = m_starts[segNum + 1] - m_starts[segNum];
  if (len <= 0.0)
    return param <= m_starts[segNum] ? lo : hi;
  return lo + (param - m_starts[segNum]) * (hi - lo) / len;
}

double GcGeCompositeCurve2d::localToGlobalParam(double param, int segNum) const {
  if (segNum < 0 || segNum >= numCurves())
    return param;
  double lo, hi;
  pieceInterval(segNum, lo, hi);
  double len = m_starts[segNum + 1] - m_starts[segNum];
  if (hi == lo)
    return m_starts[segNum];
  return m_starts[segNum] + (param - lo) * len / (hi - lo);
}

GcGePoint2d GcGeCompositeCurve2d::startPoint() const {
  return m_pieces.empty() ? GcGePoint2d::kOrigin : evalPoint(0.0);
}

GcGePoint2d GcGeCompositeCurve2d::endPoint() const {
  if (m_pieces.empty())
    return GcGePoint2d::kOrigin;
  double lo, hi;
  pieceInterval(numCurves() - 1, lo, hi);
  return m_pieces.back().curve->evalPoint(hi);
}

bool GcGeCompositeCurve2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kCompositeCrv2d || GcGeCurve2d::isKindOf(id);
}

bool GcGeCompositeCurve2d::isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol) const {
  if (other.type() != GcGe::kCompositeCrv2d)
    return false;
  const auto& o = static_cast<const GcGeCompositeCurve2d&>(other);
  if (o.numCurves() != numCurves())
    return false;
  for (int i = 0; i < numCurves(); ++i)
    if (!m_pieces[i].curve->isEqualTo(*o.m_pieces[i].curve, tol))
      return false;
  return true;
}

bool GcGeCompositeCurve2d::canTransformBy(const GcGeMatrix2d& m) const {
  return std::all_of(m_pieces.begin(), m_pieces.end(),
                     [&](const Piece& p) { return p.curve->canTransformBy(m); });
}

GcGeCompositeCurve2d& GcGeCompositeCurve2d::transformBy(const GcGeMatrix2d& m) {
  if (!canTransformBy(m))
    return *this;
  ownPieces();
  for (Piece& p : m_pieces)
    p.curve->transformBy(m);
  updateStarts();
  return *this;
}

void GcGeCompositeCurve2d::getInterval(GcGeInterval& range) const { range.set(0.0, m_starts.back()); }

bool GcGeCompositeCurve2d::setInterval(const GcGeInterval& range) {
  double eps = GcGeContext::gTol.equalPoint();
  if (!range.isBounded() || m_pieces.empty() || range.lowerBound() < -eps ||
      range.upperBound() > m_starts.back() + eps)
    return false;
  GcGeCurve2d* part = subCurve(std::max(0.0, range.lowerBound()), std::min(m_starts.back(), range.upperBound()));
  if (!part)
    return false;
  *this = *static_cast<GcGeCompositeCurve2d*>(part);
  delete part;
  return true;
}

GcGeCompositeCurve2d& GcGeCompositeCurve2d::gcReverseParam() {
  ownPieces();
  std::reverse(m_pieces.begin(), m_pieces.end());
  for (Piece& p : m_pieces)
    p.curve->gcReverseParam();
  updateStarts();
  return *this;
}

GcGePoint2d GcGeCompositeCurve2d::evalPoint(double param) const {
  int seg;
  double local = globalToLocalParam(param, seg);
  return seg < 0 ? GcGePoint2d::kOrigin : m_pieces[seg].curve->evalPoint(local);
}

GcGeVector2d GcGeCompositeCurve2d::evalDeriv(double param, int order) const {
  int seg;
  double local = globalToLocalParam(param, seg);
  if (seg < 0)
    return GcGeVector2d::kIdentity;
  GcGeVector2d d = m_pieces[seg].curve->evalDeriv(local, order);
  double lo, hi;
  pieceInterval(seg, lo, hi);
  double len = m_starts[seg + 1] - m_starts[seg];
  if (len <= 0.0)
    return d;
  double rate = (hi - lo) / len;
  return d * (order == 1 ? rate : rate * rate);
}

double GcGeCompositeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                           double tol) const {
  double sign = posParamDir ? 1.0 : -1.0;
  double t = datumParam + sign * length; // exact for segments and circular arcs
  for (int i = 0; i < 40; ++i) {
    double reached = lengthBetween(std::min(datumParam, t), std::max(datumParam, t)) - length;
    if (std::fabs(reached) <= std::max(tol * 1e-3, 1e-15 * length))
      break;
    double speed = evalDeriv(t, 1).length();
    if (speed <= 0.0)
      break;
    t -= sign * reached / speed;
  }
  return t;
}

bool GcGeCompositeCurve2d::explode(GcGeCurve2dPtrArray& explodedCurves,
                                   GcGeIntArray& newExplodedCurve) const {
  if (m_pieces.empty())
    return false;
  for (const Piece& p : m_pieces) {
    explodedCurves.append(p.curve);
    newExplodedCurve.append(0);
  }
  return true;
}

double GcGeCompositeCurve2d::closestParam(const GcGePoint2d& point, const GcGeTol& tol) const {
  double best = 0.0, bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < numCurves(); ++i) {
    const GcGeCurve2d* c = m_pieces[i].curve;
    double t = c->closestParam(point, tol);
    double d = c->evalPoint(t).distanceTo(point);
    if (d < bestDistance) {
      bestDistance = d;
      best = localToGlobalParam(t, i);
    }
  }
  return best;
}

double GcGeCompositeCurve2d::lengthBetween(double a, double b) const {
  if (m_pieces.empty())
    return 0.0;
  if (a > b)
    std::swap(a, b);
  int ia, ib;
  double la = globalToLocalParam(a, ia), lb = globalToLocalParam(b, ib);
  if (ia == ib)
    return m_pieces[ia].curve->lengthBetween(std::min(la, lb), std::max(la, lb));
  double lo, hi, sum = 0.0;
  pieceInterval(ia, lo, hi);
  sum += m_pieces[ia].curve->lengthBetween(la, std::max(la, hi));
  for (int i = ia + 1; i < ib; ++i)
    sum += m_starts[i + 1] - m_starts[i];
  pieceInterval(ib, lo, hi);
  sum += m_pieces[ib].curve->lengthBetween(std::min(lo, lb), lb);
  return sum;
}

GcGeBoundBlock2d GcGeCompositeCurve2d::boundsBetween(double a, double b) const {
  if (m_pieces.empty())
    return GcGeBoundBlock2d();
  int ia, ib;
  double la = globalToLocalParam(a, ia), lb = globalToLocalParam(b, ib);
  if (ia == ib)
    return m_pieces[ia].curve->boundsBetween(la, lb);
  double lo, hi;
  pieceInterval(ia, lo, hi);
  GcGeBoundBlock2d box = m_pieces[ia].curve->boundsBetween(la, std::max(la, hi));
  for (int i = ia + 1; i < ib; ++i)
    box.extend(m_pieces[i].curve->boundBlock());
  pieceInterval(ib, lo, hi);
  box.extend(m_pieces[ib].curve->boundsBetween(std::min(lo, lb), lb));
  return box;
}

GcGeCurve2d* GcGeCompositeCurve2d::subCurve(double a, double b) const {
  auto* part = new GcGeCompositeCurve2d;
  if (m_pieces.empty())
    return part;
  int ia, ib;
  double la = globalToLocalParam(a, ia), lb = globalToLocalParam(b, ib);
  // A bound that falls on the end of a piece would add an empty fragment.
  double eps = GcGeContext::gTol.equalPoint();
  for (int i = ia; i <= ib; ++i) {
    double lo, hi;
    pieceInterval(i, lo, hi);
    double from = i == ia ? la : lo, to = i == ib ? lb : hi;
    if (from == lo && to == hi) {
      part->append(m_pieces[i].curve->copy());
      continue;
    }
    if (to < from)
      to = from;
    if (ia != ib && m_pieces[i].curve->lengthBetween(from, to) <= eps)
      continue;
    if (GcGeCurve2d* fragment = m_pieces[i].curve->subCurve(from, to))
      part->append(fragment);
  }
  return part;
}

void GcGeCompositeCurve2d::sampleBetween(double a, double b, double approxEps, GcGePoint2dArray& points,
                                         GcGeDoubleArray& params, bool includeEnd) const {
  if (m_pieces.empty())
    return;
  int ia, ib;
  double la = globalToLocalParam(a, ia), lb = globalToLocalParam(b, ib);
  for (int i = ia; i <= ib; ++i) {
    double lo, hi;
    pieceInterval(i, lo, hi);
    double from = i == ia ? la : lo, to = i == ib ? lb : hi;
    if (to <= from && i != ib)
      continue;
    GcGePoint2dArray piecePoints;
    GcGeDoubleArray pieceParams;
    m_pieces[i].curve->getSamplePoints(from, to, approxEps, piecePoints, pieceParams);
    int count = piecePoints.length();
    bool last = i == ib;
    for (int k = 0; k < count; ++k) {
      if (k + 1 == count && !(last && includeEnd))
        break; // the next piece starts here
      points.append(piecePoints[k]);
      params.append(localToGlobalParam(pieceParams[k], i));
    }
  }
}
