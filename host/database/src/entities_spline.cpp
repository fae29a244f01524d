// Splines: NURBS and fit data as the SPLINE groups hold them, and the curve
// of the control points (knots and weights) for points, derivatives and
// lengths.
#include <cmath>

#include "entity_util.h"
#include "schema.h"

using namespace vl::db;

namespace {

constexpr const char* kSpline = "AcDbSpline";

struct Nurbs {
  int degree = 3;
  std::vector<double> knots;
  std::vector<double> weights;  // empty: all 1
  std::vector<GcGePoint3d> points;

  bool valid() const {
    return degree >= 1 && points.size() >= static_cast<std::size_t>(degree + 1) &&
           knots.size() == points.size() + degree + 1;
  }
  double start() const { return knots[degree]; }
  double end() const { return knots[points.size()]; }
  double weight(std::size_t i) const { return i < weights.size() ? weights[i] : 1.0; }

  // Basis values and first derivatives of every control point at u.
  void basis(double u, std::vector<double>& n, std::vector<double>& dn) const {
    const std::size_t count = points.size();
    const std::size_t m = knots.size() - 1;
    std::vector<double> b(m, 0.0);
    // The span holding u; u at the end belongs to the last non-empty span.
    std::size_t span = degree;
    for (std::size_t i = degree; i < count; ++i)
      if (u >= knots[i] && u < knots[i + 1]) span = i;
    if (u >= end()) {
      span = count - 1;
      while (span > static_cast<std::size_t>(degree) && knots[span] == knots[span + 1]) --span;
    }
    b[span] = 1.0;
    std::vector<double> lower;
    for (int k = 1; k <= degree; ++k) {
      if (k == degree) lower = b;
      std::vector<double> next(m, 0.0);
      for (std::size_t i = 0; i + k < m; ++i) {
        double v = 0;
        double d1 = knots[i + k] - knots[i];
        double d2 = knots[i + k + 1] - knots[i + 1];
        if (d1 > 0) v += (u - knots[i]) / d1 * b[i];
        if (d2 > 0 && i + 1 < m) v += (knots[i + k + 1] - u) / d2 * b[i + 1];
        next[i] = v;
      }
      b = std::move(next);
    }
    if (degree == 0) lower = b;
    n.assign(count, 0.0);
    dn.assign(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
      n[i] = b[i];
      double d = 0;
      double d1 = knots[i + degree] - knots[i];
      double d2 = knots[i + degree + 1] - knots[i + 1];
      if (d1 > 0) d += degree / d1 * lower[i];
      if (d2 > 0 && i + 1 < lower.size()) d -= degree / d2 * lower[i + 1];
      dn[i] = d;
    }
  }

  void evaluate(double u, GcGePoint3d& p, GcGeVector3d& d) const {
    std::vector<double> n, dn;
    basis(u, n, dn);
    GcGeVector3d a, da;
    double w = 0, dw = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      double wi = weight(i);
      GcGeVector3d pi = points[i].asVector();
      a += pi * (n[i] * wi);
      da += pi * (dn[i] * wi);
      w += n[i] * wi;
      dw += dn[i] * wi;
    }
    if (w == 0) w = 1;
    GcGeVector3d c = a / w;
    p.set(c.x, c.y, c.z);
    d = (da - c * dw) / w;
  }
};

Nurbs nurbsOf(const GroupList& g) {
  Nurbs s;
  s.degree = static_cast<int>(intIn(g, kSpline, 71, 3));
  int start = g.markerIndex(kSpline);
  for (int i = start + 1; i < g.size() && g[i].code() != 100; ++i) {
    switch (g[i].code()) {
    case 40: s.knots.push_back(g[i].asReal()); break;
    case 41: s.weights.push_back(g[i].asReal()); break;
    case 10: s.points.emplace_back(g[i].asPoint()[0], g[i].asPoint()[1], g[i].asPoint()[2]); break;
    default: break;
    }
  }
  return s;
}

void removeCodes(GroupList& g, std::initializer_list<int> codes) {
  std::erase_if(g.items, [&](const Group& x) {
    for (int c : codes)
      if (x.code() == c) return true;
    return false;
  });
}

// Appends after the section's last group.
void appendIn(GroupList& g, Group value) {
  int end = g.sectionEnd(kSpline);
  g.items.insert(g.items.begin() + end, std::move(value));
}

}  // namespace

GCRX_DEFINE_MEMBERS(GcDbSpline, GcDbCurve, u"SPLINE", &make<GcDbSpline>)

GcDbSpline::GcDbSpline() {
  if (bareConstruction()) return;
  m_data = initialSections("SPLINE");
  m_data.items.push_back(Group::int16(70, 8));
  m_data.items.push_back(Group::int16(71, 3));
  m_data.items.push_back(Group::int16(72, 0));
  m_data.items.push_back(Group::int16(73, 0));
  m_data.items.push_back(Group::int16(74, 0));
}

int GcDbSpline::degree() const { return static_cast<int>(intIn(m_data, kSpline, 71, 3)); }
bool GcDbSpline::isRational() const { return intIn(m_data, kSpline, 70) & 4; }
bool GcDbSpline::isPeriodic() const { return intIn(m_data, kSpline, 70) & 2; }
bool GcDbSpline::isClosed() const { return intIn(m_data, kSpline, 70) & 1; }

int GcDbSpline::numControlPoints() const {
  int n = 0;
  for (const Group& g : m_data.items) n += g.code() == 10;
  return n;
}

int GcDbSpline::numFitPoints() const {
  int n = 0;
  for (const Group& g : m_data.items) n += g.code() == 11;
  return n;
}

Gcad::ErrorStatus GcDbSpline::getNurbsData(int& deg, bool& rational, bool& closed, bool& periodic,
                                           GcGePoint3dArray& controlPoints, GcGeDoubleArray& knots,
                                           GcGeDoubleArray& weights, double& controlPtTol,
                                           double& knotTol) const {
  Nurbs s = nurbsOf(m_data);
  deg = s.degree;
  rational = isRational();
  closed = isClosed();
  periodic = isPeriodic();
  controlPoints.removeAll();
  knots.removeAll();
  weights.removeAll();
  for (const GcGePoint3d& p : s.points) controlPoints.append(p);
  for (double k : s.knots) knots.append(k);
  for (double w : s.weights) weights.append(w);
  knotTol = realIn(m_data, kSpline, 42, 1e-10);
  controlPtTol = realIn(m_data, kSpline, 43, 1e-10);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::setNurbsData(int deg, bool rational, bool closed, bool periodic,
                                           const GcGePoint3dArray& controlPoints,
                                           const GcGeDoubleArray& knots,
                                           const GcGeDoubleArray& weights, double controlPtTol,
                                           double knotTol) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (deg < 1) return Gcad::eInvalidInput;
  removeCodes(m_data, {40, 41, 10, 11, 12, 13, 42, 43, 44});
  int flags = static_cast<int>(intIn(m_data, kSpline, 70)) & 8;
  flags |= (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0);
  setInt16In(m_data, kSpline, 70, flags);
  setInt16In(m_data, kSpline, 71, deg);
  setInt16In(m_data, kSpline, 72, knots.length());
  setInt16In(m_data, kSpline, 73, controlPoints.length());
  setInt16In(m_data, kSpline, 74, 0);
  appendIn(m_data, Group::real(42, knotTol));
  appendIn(m_data, Group::real(43, controlPtTol));
  for (double k : knots) appendIn(m_data, Group::real(40, k));
  if (rational)
    for (double w : weights) appendIn(m_data, Group::real(41, w));
  for (const GcGePoint3d& p : controlPoints) appendIn(m_data, Group::point(10, p.x, p.y, p.z));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::getFitData(GcGePoint3dArray& fitPoints, int& deg, double& fitTolerance,
                                         bool& tangentsExist, GcGeVector3d& startTangent,
                                         GcGeVector3d& endTangent) const {
  fitPoints.removeAll();
  for (const Group& g : m_data.items)
    if (g.code() == 11) fitPoints.append(GcGePoint3d(g.asPoint()[0], g.asPoint()[1], g.asPoint()[2]));
  if (fitPoints.isEmpty()) return Gcad::eNotApplicable;
  deg = degree();
  fitTolerance = realIn(m_data, kSpline, 44, 1e-10);
  tangentsExist = m_data.findIn(kSpline, 12) >= 0 && m_data.findIn(kSpline, 13) >= 0;
  startTangent = vectorIn(m_data, kSpline, 12, GcGeVector3d());
  endTangent = vectorIn(m_data, kSpline, 13, GcGeVector3d());
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::setFitData(const GcGePoint3dArray& fitPoints, int deg,
                                         double fitTolerance, const GcGeVector3d& startTangent,
                                         const GcGeVector3d& endTangent) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  removeCodes(m_data, {11, 12, 13, 44});
  setInt16In(m_data, kSpline, 74, fitPoints.length());
  if (fitPoints.isEmpty()) {
    markModified();
    return Gcad::eOk;
  }
  appendIn(m_data, Group::real(44, fitTolerance));
  if (!startTangent.isZeroLength()) appendIn(m_data, Group::point(12, startTangent.x, startTangent.y, startTangent.z));
  if (!endTangent.isZeroLength()) appendIn(m_data, Group::point(13, endTangent.x, endTangent.y, endTangent.z));
  for (const GcGePoint3d& p : fitPoints) appendIn(m_data, Group::point(11, p.x, p.y, p.z));
  // Without control points the fit points become the control polygon of a
  // clamped uniform curve through the first and the last of them.
  if (numControlPoints() == 0 && fitPoints.length() >= 2) {
    int d = std::min(deg > 0 ? deg : 3, fitPoints.length() - 1);
    int n = fitPoints.length();
    GcGeDoubleArray knots;
    for (int i = 0; i <= d; ++i) knots.append(0.0);
    for (int i = 1; i < n - d; ++i) knots.append(static_cast<double>(i));
    for (int i = 0; i <= d; ++i) knots.append(static_cast<double>(n - d));
    GcGeDoubleArray weights;
    GcGePoint3dArray fit = fitPoints;
    GroupList keepFit;
    for (const Group& g : m_data.items)
      if (g.code() == 11 || g.code() == 12 || g.code() == 13 || g.code() == 44) keepFit.items.push_back(g);
    setNurbsData(d, false, isClosed(), false, fit, knots, weights);
    for (Group& g : keepFit.items) appendIn(m_data, std::move(g));
    setInt16In(m_data, kSpline, 74, n);
  }
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::getFitTangents(GcGeVector3d& startTangent, GcGeVector3d& endTangent) const {
  if (m_data.findIn(kSpline, 12) >= 0 && m_data.findIn(kSpline, 13) >= 0) {
    startTangent = vectorIn(m_data, kSpline, 12, GcGeVector3d());
    endTangent = vectorIn(m_data, kSpline, 13, GcGeVector3d());
    return Gcad::eOk;
  }
  Nurbs s = nurbsOf(m_data);
  if (!s.valid()) return Gcad::eNotApplicable;
  GcGePoint3d p;
  GcGeVector3d d0, d1;
  s.evaluate(s.start(), p, d0);
  s.evaluate(s.end(), p, d1);
  if (d0.isZeroLength() || d1.isZeroLength()) return Gcad::eNotApplicable;
  startTangent = d0.normal();
  endTangent = d1.normal();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::getStartParam(double& param) const {
  Nurbs s = nurbsOf(m_data);
  if (!s.valid()) return Gcad::eNotApplicable;
  param = s.start();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::getEndParam(double& param) const {
  Nurbs s = nurbsOf(m_data);
  if (!s.valid()) return Gcad::eNotApplicable;
  param = s.end();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::getPointAtParam(double param, GcGePoint3d& p) const {
  Nurbs s = nurbsOf(m_data);
  if (!s.valid() || param < s.start() - 1e-12 || param > s.end() + 1e-12) return Gcad::eInvalidInput;
  GcGeVector3d d;
  s.evaluate(param, p, d);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::getFirstDeriv(double param, GcGeVector3d& d) const {
  Nurbs s = nurbsOf(m_data);
  if (!s.valid() || param < s.start() - 1e-12 || param > s.end() + 1e-12) return Gcad::eInvalidInput;
  GcGePoint3d p;
  s.evaluate(param, p, d);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::getDistAtParam(double param, double& dist) const {
  Nurbs s = nurbsOf(m_data);
  if (!s.valid() || param < s.start() - 1e-12 || param > s.end() + 1e-12) return Gcad::eInvalidInput;
  // Gauss-Legendre over every knot span up to the parameter.
  static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
  static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665, 0.2369268850561891};
  dist = 0;
  for (std::size_t k = s.degree; k < s.points.size(); ++k) {
    double a = s.knots[k], b = std::min(s.knots[k + 1], param);
    if (b <= a) continue;
    const int pieces = 16;
    for (int piece = 0; piece < pieces; ++piece) {
      double lo = a + (b - a) * piece / pieces, hi = a + (b - a) * (piece + 1) / pieces;
      double mid = (lo + hi) / 2, half = (hi - lo) / 2;
      for (int i = 0; i < 5; ++i) {
        GcGePoint3d p;
        GcGeVector3d d;
        s.evaluate(mid + half * x[i], p, d);
        dist += w[i] * half * d.length();
      }
    }
    if (s.knots[k + 1] >= param) break;
  }
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSpline::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  for (Group& g : m_data.items) {
    if (g.type() != GroupType::Point) continue;
    const double* q = g.asPoint();
    int c = g.code();
    if (c == 10 || c == 11) {
      GcGePoint3d p = xform * GcGePoint3d(q[0], q[1], q[2]);
      g.setPoint(p.x, p.y, p.z);
    } else if (c == 12 || c == 13) {
      GcGeVector3d v = xform * GcGeVector3d(q[0], q[1], q[2]);
      g.setPoint(v.x, v.y, v.z);
    } else if (c == 210) {
      GcGeVector3d v = xform * GcGeVector3d(q[0], q[1], q[2]);
      if (v.length() > 0) v = v / v.length();
      g.setPoint(v.x, v.y, v.z);
    }
  }
  markModified();
  return Gcad::eOk;
}
