// Closed forms for straight curves and circular arcs, and for straight
// curves against ellipses (an affine map turns the ellipse into the unit
// circle); bounded numerical searches for ellipses against other conics.
#include "intersect.h"

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLinearEnt2d.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gcge {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A straight carrier: point + t * vector over [lo, hi] (infinite bounds
// allowed).
struct Straight {
  GcGePoint2d p;
  GcGeVector2d v;
  double lo, hi;

  GcGePoint2d at(double t) const { return p + v * t; }
  double paramOf(const GcGePoint2d& x) const {
    double l2 = v.lengthSqrd();
    return l2 > 0.0 ? (x - p).dotProduct(v) / l2 : 0.0;
  }
};

// A conic arc: centre + A cos t + B sin t over [lo, hi], hi - lo <= 2 pi.
struct Conic {
  GcGePoint2d c;
  GcGeVector2d A, B;
  double lo, hi;
  bool circle; // A and B perpendicular and equally long
  // Inverse of the matrix [A B]: maps a point to the unit-circle frame.
  double m00, m01, m10, m11;

  GcGePoint2d at(double t) const { return c + A * std::cos(t) + B * std::sin(t); }
  GcGeVector2d tangent(double t) const { return A * -std::sin(t) + B * std::cos(t); }
  GcGeVector2d toUnit(const GcGePoint2d& x) const {
    GcGeVector2d d = x - c;
    return {m00 * d.x + m01 * d.y, m10 * d.x + m11 * d.y};
  }
  // Parameter of a point's direction on the full conic, in [lo, lo + 2 pi).
  double angleOf(const GcGePoint2d& x) const {
    GcGeVector2d q = toUnit(x);
    return angleFrom(std::atan2(q.y, q.x), lo);
  }
  bool full(const GcGeTol& tol) const {
    return (kTwoPi - (hi - lo)) * std::max(A.length(), B.length()) <= tol.equalPoint();
  }
  // The implicit function: negative inside, 0 on the conic.
  double implicit(const GcGePoint2d& x) const { return toUnit(x).lengthSqrd() - 1.0; }
};

bool makeStraight(const GcGeCurve2d& c, Straight& s) {
  if (!c.isKindOf(GcGe::kLinearEnt2d))
    return false;
  const auto& l = static_cast<const GcGeLinearEnt2d&>(c);
  GcGeInterval r;
  l.getInterval(r);
  s = {l.pointOnLine(), l.paramVector(), r.isBoundedBelow() ? r.lowerBound() : -kInf,
       r.isBoundedAbove() ? r.upperBound() : kInf};
  return true;
}

bool makeConic(const GcGeCurve2d& c, Conic& k) {
  if (c.type() == GcGe::kCircArc2d) {
    const auto& a = static_cast<const GcGeCircArc2d&>(c);
    GcGeVector2d side = a.refVec().perpVector();
    if (a.isClockWise())
      side = -side;
    k.c = a.center();
    k.A = a.refVec() * a.radius();
    k.B = side * a.radius();
    k.lo = a.startAng();
    k.hi = a.endAng();
    k.circle = true;
  } else if (c.type() == GcGe::kEllipArc2d) {
    const auto& e = static_cast<const GcGeEllipArc2d&>(c);
    k.c = e.center();
    k.A = e.majorAxis() * e.majorRadius();
    k.B = e.minorAxis() * e.minorRadius();
    k.lo = e.startAng();
    k.hi = e.endAng();
    k.circle = false;
  } else {
    return false;
  }
  double det = k.A.x * k.B.y - k.B.x * k.A.y;
  if (det == 0.0)
    return false;
  k.m00 = k.B.y / det;
  k.m01 = -k.B.x / det;
  k.m10 = -k.A.y / det;
  k.m11 = k.A.x / det;
  return true;
}

// Accepts a parameter of a straight carrier when its point lies on the
// bounded part within the tolerance; clamps it onto the part.
bool acceptStraight(const Straight& s, double& t, const GcGeTol& tol) {
  double len = s.v.length();
  double slack = len > 0.0 ? tol.equalPoint() / len : 0.0;
  if (t < s.lo - slack || t > s.hi + slack)
    return false;
  t = std::clamp(t, s.lo, s.hi);
  return true;
}

// The same for a conic, given the point: the parameter of its direction,
// or an end within the tolerance.
bool acceptConic(const Conic& k, const GcGePoint2d& x, double& t, const GcGeTol& tol) {
  t = k.angleOf(x);
  if (t <= k.hi)
    return true;
  double toEnd = x.distanceTo(k.at(k.hi)), toStart = x.distanceTo(k.at(k.lo));
  if (std::min(toEnd, toStart) > tol.equalPoint())
    return false;
  t = toEnd <= toStart ? k.hi : k.lo;
  return true;
}

void addHit(std::vector<RawHit>& hits, const GcGePoint2d& p, double t1, double t2, bool tangential) {
  hits.push_back({p, t1, t2, tangential});
}

// --- straight / straight

void straightStraight(const Straight& a, const Straight& b, const GcGeTol& tol,
                      std::vector<RawHit>& hits, std::vector<RawOverlap>& overlaps) {
  double la = a.v.length(), lb = b.v.length();
  double eps = tol.equalPoint();
  if (la == 0.0 || lb == 0.0) {
    // A degenerate segment is a point.
    const Straight& line = la == 0.0 ? b : a;
    GcGePoint2d x = la == 0.0 ? a.p : b.p;
    double t = line.paramOf(x);
    if (!acceptStraight(line, t, tol) || line.at(t).distanceTo(x) > eps)
      return;
    if (la == 0.0)
      addHit(hits, x, a.lo, t, false);
    else
      addHit(hits, x, t, b.lo, false);
    return;
  }
  GcGeVector2d w = b.p - a.p;
  double cross = a.v.crossProduct(b.v);
  if (std::fabs(cross) <= tol.equalVector() * la * lb) {
    if (std::fabs(a.v.crossProduct(w)) / la > eps)
      return; // parallel, apart
    // On one line: b's range in a's parameter.
    bool same = a.v.dotProduct(b.v) > 0.0;
    auto mapB = [&](double s) {
      if (std::isinf(s))
        return (s > 0) == same ? kInf : -kInf;
      return a.paramOf(b.at(s));
    };
    double blo = mapB(b.lo), bhi = mapB(b.hi);
    if (blo > bhi)
      std::swap(blo, bhi);
    double lo = std::max(a.lo, blo), hi = std::min(a.hi, bhi);
    double gap = (lo - hi) * la; // positive: apart by that distance
    if (gap > eps)
      return;
    auto toB = [&](double t) { return b.paramOf(a.at(t)); };
    if (std::isfinite(lo) && std::isfinite(hi) && (hi - lo) * la <= eps) {
      double t = 0.5 * (lo + hi);
      double s = toB(t);
      acceptStraight(b, s, tol);
      addHit(hits, a.at(t), std::clamp(t, a.lo, a.hi), s, true);
      return;
    }
    double s1 = std::isfinite(lo) ? toB(lo) : (same ? -kInf : kInf);
    double s2 = std::isfinite(hi) ? toB(hi) : (same ? kInf : -kInf);
    overlaps.push_back({lo, hi, std::min(s1, s2), std::max(s1, s2), same});
    return;
  }
  double t = w.crossProduct(b.v) / cross;
  double s = w.crossProduct(a.v) / cross;
  if (!acceptStraight(a, t, tol) || !acceptStraight(b, s, tol))
    return;
  // A parameter clamped onto an end must still meet the other curve.
  if (a.at(t).distanceTo(b.at(s)) > eps)
    return;
  addHit(hits, a.at(t), t, s, false);
}

// --- straight / conic

void straightConic(const Straight& s, const Conic& k, const GcGeTol& tol, bool swapped,
                   std::vector<RawHit>& hits) {
  double len = s.v.length();
  if (len == 0.0)
    return;
  double eps = tol.equalPoint();
  auto emit = [&](const GcGePoint2d& x, double ts, double tk, bool tangential) {
    if (swapped)
      addHit(hits, x, tk, ts, tangential);
    else
      addHit(hits, x, ts, tk, tangential);
  };
  GcGeVector2d n = s.v.perpVector() / len;
  // The extreme points of the conic across the line, and the nearer one.
  double te = std::atan2(n.dotProduct(k.B), n.dotProduct(k.A));
  double depthA = n.dotProduct(k.at(te) - s.p), depthB = n.dotProduct(k.at(te + kPi) - s.p);
  double tangentParam = std::fabs(depthA) <= std::fabs(depthB) ? te : te + kPi;
  double tangentDepth = std::min(std::fabs(depthA), std::fabs(depthB));
  if (depthA * depthB > 0.0 && tangentDepth > eps)
    return; // wholly on one side
  if (tangentDepth <= eps) {
    GcGePoint2d x = k.at(tangentParam);
    double ts = s.paramOf(x), tk;
    if (acceptStraight(s, ts, tol) && acceptConic(k, x, tk, tol))
      emit(x, ts, tk, true);
    return;
  }
  // Two crossings: solve in the unit-circle frame.
  GcGeVector2d q0 = k.toUnit(s.p);
  GcGeVector2d e = k.toUnit(s.p + s.v) - q0;
  double ee = e.lengthSqrd(), qe = q0.dotProduct(e), qq = q0.lengthSqrd();
  double disc = qe * qe - ee * (qq - 1.0);
  if (disc < 0.0)
    disc = 0.0;
  double root = std::sqrt(disc);
  // Stable quadratic roots.
  double big = qe >= 0.0 ? -qe - root : -qe + root;
  double r1 = big / ee, r2 = big != 0.0 ? (qq - 1.0) / big : -qe / ee;
  for (double ts : {std::min(r1, r2), std::max(r1, r2)}) {
    GcGePoint2d x = s.at(ts);
    double t = ts, tk;
    if (!acceptStraight(s, t, tol))
      continue;
    if (t != ts && s.at(t).distanceTo(k.at(k.angleOf(s.at(t)))) > eps)
      continue;
    x = s.at(t);
    if (acceptConic(k, x, tk, tol))
      emit(x, t, tk, false);
  }
}

// --- periodic overlaps of two parameterisations of one curve

// t2 = sigma * t1 + k (mod 2 pi). Adds the overlaps, or point contacts for
// overlaps no longer than the tolerance.
void periodicOverlaps(const Conic& a, const Conic& b, double sigma, double k, const GcGeTol& tol,
                      std::vector<RawHit>& hits, std::vector<RawOverlap>& overlaps) {
  double scale = std::max(a.A.length(), a.B.length());
  double mFrom, mTo;
  if (sigma > 0) {
    mFrom = std::floor((a.lo - b.hi + k) / kTwoPi) - 1;
    mTo = std::ceil((a.hi - b.lo + k) / kTwoPi) + 1;
  } else {
    mFrom = std::floor((k - b.hi - a.hi) / kTwoPi) - 1;
    mTo = std::ceil((k - b.lo - a.lo) / kTwoPi) + 1;
  }
  for (double m = mFrom; m <= mTo; m += 1.0) {
    double lo, hi;
    if (sigma > 0) {
      lo = b.lo + kTwoPi * m - k;
      hi = b.hi + kTwoPi * m - k;
    } else {
      lo = k - b.hi - kTwoPi * m;
      hi = k - b.lo - kTwoPi * m;
    }
    lo = std::max(lo, a.lo);
    hi = std::min(hi, a.hi);
    if ((lo - hi) * scale > tol.equalPoint())
      continue;
    auto image = [&](double t) { return sigma * t + k - kTwoPi * m; };
    double s1 = image(lo), s2 = image(hi);
    if ((hi - lo) * scale <= tol.equalPoint()) {
      double t = 0.5 * (lo + hi);
      double s = std::clamp(image(std::clamp(t, a.lo, a.hi)), b.lo, b.hi);
      hits.push_back({a.at(std::clamp(t, a.lo, a.hi)), std::clamp(t, a.lo, a.hi), s, true});
      continue;
    }
    overlaps.push_back({lo, hi, std::min(s1, s2), std::max(s1, s2), sigma > 0});
  }
}

// --- circle / circle

void circleCircle(const Conic& a, const Conic& b, const GcGeTol& tol, std::vector<RawHit>& hits,
                  std::vector<RawOverlap>& overlaps) {
  double eps = tol.equalPoint();
  double r1 = a.A.length(), r2 = b.A.length();
  GcGeVector2d between = b.c - a.c;
  double d = between.length();
  if (d <= eps) {
    if (std::fabs(r1 - r2) > eps)
      return; // concentric
    // One circle: relate the two angle parameters.
    double s1 = a.A.crossProduct(a.B) > 0 ? 1.0 : -1.0, s2 = b.A.crossProduct(b.B) > 0 ? 1.0 : -1.0;
    double ref1 = a.A.angle(), ref2 = b.A.angle();
    periodicOverlaps(a, b, s1 * s2, s2 * (ref1 - ref2), tol, hits, overlaps);
    return;
  }
  if (d > r1 + r2 + eps || d < std::fabs(r1 - r2) - eps)
    return;
  GcGeVector2d u = between / d;
  std::vector<GcGePoint2d> points;
  bool tangent = std::fabs(d - (r1 + r2)) <= eps || std::fabs(d - std::fabs(r1 - r2)) <= eps;
  double x = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  double h = std::sqrt(std::max(0.0, r1 * r1 - x * x));
  if (!tangent && 2.0 * h <= eps)
    tangent = true;
  if (tangent) {
    // The contact lies on the line of centres, on the side the circles share.
    GcGePoint2d p1 = a.c + u * (x >= 0.0 ? r1 : -r1);
    GcGePoint2d candidates[2] = {b.c + u * r2, b.c - u * r2};
    GcGePoint2d p2 = candidates[0].distanceTo(p1) <= candidates[1].distanceTo(p1) ? candidates[0] : candidates[1];
    points.push_back(p1 + (p2 - p1) * 0.5);
  } else {
    GcGePoint2d foot = a.c + u * x;
    points.push_back(foot + u.perpVector() * h);
    points.push_back(foot - u.perpVector() * h);
  }
  for (const GcGePoint2d& p : points) {
    double t1, t2;
    if (acceptConic(a, p, t1, tol) && acceptConic(b, p, t2, tol))
      addHit(hits, p, t1, t2, tangent);
  }
}

// --- conic / conic, numerically

// Distance from a point to the full conic (not only the arc).
double distanceToFullConic(const Conic& k, const GcGePoint2d& x) {
  double fmin;
  auto f = [&](double t) { return (k.at(t) - x).lengthSqrd(); };
  double t0 = k.angleOf(x); // a good start in the unit-circle frame
  double t = findMinimum(f, t0 - 0.75 * kPi, t0 + 0.75 * kPi, fmin);
  (void)t;
  return std::sqrt(fmin);
}

void conicConic(const Conic& a, const Conic& b, const GcGeTol& tol, std::vector<RawHit>& hits,
                std::vector<RawOverlap>& overlaps) {
  double eps = tol.equalPoint();
  // One conic? Compare a few points of the whole of a with b.
  bool same = true;
  for (int i = 0; i < 8 && same; ++i)
    same = distanceToFullConic(b, a.at(a.lo + kTwoPi * (i + 0.37) / 8.0)) <= eps;
  if (same) {
    double t0 = a.lo;
    double s0 = b.angleOf(a.at(t0));
    double sigma = a.tangent(t0).dotProduct(b.tangent(s0)) >= 0.0 ? 1.0 : -1.0;
    periodicOverlaps(a, b, sigma, s0 - sigma * t0, tol, hits, overlaps);
    return;
  }
  // Roots of g(t) = implicit of b along a. g is a trigonometric polynomial
  // of degree 2, so it has at most four roots and four extrema per turn;
  // the sampling is much finer than that.
  auto g = [&](double t) { return b.implicit(a.at(t)); };
  double span = a.hi - a.lo;
  int n = std::max(16, static_cast<int>(std::ceil(128.0 * span / kTwoPi)));
  std::vector<double> ts(n + 1), gs(n + 1);
  for (int i = 0; i <= n; ++i) {
    ts[i] = i == n ? a.hi : a.lo + span * i / n;
    gs[i] = g(ts[i]);
  }
  std::vector<std::pair<double, bool>> roots; // parameter on a, tangential
  for (int i = 0; i < n; ++i) {
    if (gs[i] == 0.0)
      roots.push_back({ts[i], false});
    else if ((gs[i] < 0.0) != (gs[i + 1] < 0.0) && gs[i + 1] != 0.0)
      roots.push_back({findRoot(g, ts[i], ts[i + 1], gs[i], gs[i + 1]), false});
  }
  if (gs[n] == 0.0)
    roots.push_back({ts[n], false});
  // Extrema of g close to 0 without a sign change: touching contacts, or
  // two crossings closer together than the sampling. An extremum is a
  // root of g', found to full precision (a minimum search would only give
  // the square root of it).
  auto gPrime = [&](double t) {
    GcGeVector2d q = b.toUnit(a.at(t));
    GcGeVector2d tangent = a.tangent(t);
    GcGeVector2d dq(b.m00 * tangent.x + b.m01 * tangent.y, b.m10 * tangent.x + b.m11 * tangent.y);
    return 2.0 * q.dotProduct(dq);
  };
  for (int i = 1; i < n; ++i) {
    double mag = std::fabs(gs[i]);
    if (gs[i] == 0.0 || !(mag <= std::fabs(gs[i - 1]) && mag <= std::fabs(gs[i + 1])))
      continue;
    if ((gs[i - 1] < 0.0) != (gs[i] < 0.0) || (gs[i + 1] < 0.0) != (gs[i] < 0.0))
      continue; // its roots were found above
    double d0 = gPrime(ts[i - 1]), d1 = gPrime(ts[i + 1]);
    double t;
    if ((d0 < 0.0) != (d1 < 0.0)) {
      t = findRoot(gPrime, ts[i - 1], ts[i + 1], d0, d1);
    } else {
      double sign = gs[i] < 0.0 ? -1.0 : 1.0, fmin;
      t = findMinimum([&](double u) { return sign * g(u); }, ts[i - 1], ts[i + 1], fmin);
    }
    double gt = g(t);
    if (gt != 0.0 && (gt < 0.0) != (gs[i] < 0.0)) {
      double r1 = findRoot(g, ts[i - 1], t, gs[i - 1], gt);
      double r2 = findRoot(g, t, ts[i + 1], gt, gs[i + 1]);
      if (a.at(r1).distanceTo(a.at(r2)) > eps) {
        roots.push_back({r1, false});
        roots.push_back({r2, false});
        continue;
      }
    }
    if (distanceToFullConic(b, a.at(t)) <= eps)
      roots.push_back({t, true});
  }
  std::sort(roots.begin(), roots.end());
  for (size_t i = 0; i < roots.size(); ++i) {
    double t1 = roots[i].first;
    bool tangential = roots[i].second;
    // Roots closer than the tolerance are one touching contact.
    while (i + 1 < roots.size() && a.at(roots[i + 1].first).distanceTo(a.at(t1)) <= eps) {
      if (roots[i + 1].second)
        t1 = roots[i + 1].first; // the extremum is the better place
      tangential = true;
      ++i;
    }
    GcGePoint2d p = a.at(t1);
    double t2;
    if (acceptConic(b, p, t2, tol))
      addHit(hits, p, t1, t2, tangential || tangentsParallel(a.tangent(t1), b.tangent(t2), tol));
  }
}

// Ends of either curve lying on the other: contacts that the solvers above
// may place a hair beyond an end.
void endContacts(const GcGeCurve2d& c1, const GcGeCurve2d& c2, const GcGeTol& tol,
                 std::vector<RawHit>& hits) {
  auto tryEnd = [&](const GcGeCurve2d& owner, const GcGeCurve2d& other, double t, bool first) {
    GcGePoint2d p = owner.evalPoint(t);
    double s = other.closestParam(p, tol);
    if (other.evalPoint(s).distanceTo(p) > tol.equalPoint())
      return;
    bool tangential = tangentsParallel(owner.evalDeriv(t, 1), other.evalDeriv(s, 1), tol);
    if (first)
      hits.push_back({p, t, s, tangential});
    else
      hits.push_back({p, s, t, tangential});
  };
  GcGeInterval r1, r2;
  c1.getInterval(r1);
  c2.getInterval(r2);
  if (r1.isBoundedBelow())
    tryEnd(c1, c2, r1.lowerBound(), true);
  if (r1.isBoundedAbove())
    tryEnd(c1, c2, r1.upperBound(), true);
  if (r2.isBoundedBelow())
    tryEnd(c2, c1, r2.lowerBound(), false);
  if (r2.isBoundedAbove())
    tryEnd(c2, c1, r2.upperBound(), false);
}

} // namespace

bool tangentsParallel(const GcGeVector2d& a, const GcGeVector2d& b, const GcGeTol& tol) {
  double la = a.length(), lb = b.length();
  if (la == 0.0 || lb == 0.0)
    return false;
  return std::fabs(a.crossProduct(b)) / (la * lb) <= std::max(tol.equalVector(), 1e-9);
}

void intersectSimple(const GcGeCurve2d& c1, const GcGeCurve2d& c2, const GcGeTol& tol,
                     std::vector<RawHit>& hits, std::vector<RawOverlap>& overlaps) {
  Straight s1, s2;
  Conic k1{}, k2{};
  bool straight1 = makeStraight(c1, s1), straight2 = makeStraight(c2, s2);
  bool conic1 = !straight1 && makeConic(c1, k1), conic2 = !straight2 && makeConic(c2, k2);
  size_t firstHit = hits.size();
  if (straight1 && straight2) {
    straightStraight(s1, s2, tol, hits, overlaps);
    return; // closed form, ends included
  }
  // The closed forms take ends within the tolerance themselves.
  if (straight1 && conic2) {
    straightConic(s1, k2, tol, false, hits);
    return;
  }
  if (conic1 && straight2) {
    straightConic(s2, k1, tol, true, hits);
    return;
  }
  if (!conic1 || !conic2)
    return; // a degenerate conic: nothing to intersect
  if (k1.circle && k2.circle) {
    circleCircle(k1, k2, tol, hits, overlaps);
    return;
  }
  conicConic(k1, k2, tol, hits, overlaps);
  if (!overlaps.empty())
    return;
  // Add end contacts that the search may place a hair beyond an end (each
  // counted once).
  std::vector<RawHit> ends;
  endContacts(c1, c2, tol, ends);
  for (const RawHit& e : ends) {
    bool known = false;
    for (size_t i = firstHit; i < hits.size() && !known; ++i)
      known = hits[i].point.distanceTo(e.point) <= 2.0 * tol.equalPoint();
    if (!known)
      hits.push_back(e);
  }
}

} // namespace gcge
