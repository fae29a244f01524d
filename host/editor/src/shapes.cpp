// Selection geometry.
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gcdb/gcads.h"

namespace vl::editor {
namespace {

constexpr double kTau = 2 * M_PI;
constexpr double kEps = 1e-9;

const gds_resbuf* find(const gds_resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}
double realOf(const gds_resbuf* l, int code, double def) {
  const gds_resbuf* rb = find(l, code);
  return rb ? rb->resval.rreal : def;
}
P2 pointOf(const gds_resbuf* l, int code) {
  const gds_resbuf* rb = find(l, code);
  return rb ? P2{rb->resval.rpoint[0], rb->resval.rpoint[1]} : P2{0, 0};
}
std::u16string textOf(const gds_resbuf* l, int code) {
  const gds_resbuf* rb = find(l, code);
  return rb && rb->resval.rstring ? rb->resval.rstring : u"";
}

double norm(double a) {
  a = std::fmod(a, kTau);
  return a < 0 ? a + kTau : a;
}
// The angle lies on the arc's sweep.
bool onSweep(const Piece& p, double a) {
  double sweep = norm(p.a1 - p.a0);
  if (sweep < kEps) sweep = kTau;
  return norm(a - p.a0) <= sweep + kEps;
}

Piece segment(P2 a, P2 b) {
  Piece p;
  p.a = a;
  p.b = b;
  return p;
}
Piece arc(P2 c, double r, double a0, double a1) {
  Piece p;
  p.arc = true;
  p.c = c;
  p.r = r;
  p.a0 = a0;
  p.a1 = a1;
  return p;
}

P2 arcPoint(const Piece& p, double a) { return {p.c.x + p.r * std::cos(a), p.c.y + p.r * std::sin(a)}; }

// A piece of a polyline with a bulge (tangent of a quarter of the included
// angle, positive counter-clockwise).
Piece bulged(P2 a, P2 b, double bulge) {
  if (std::fabs(bulge) < 1e-12) return segment(a, b);
  double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
  double theta = 4 * std::atan(bulge);
  double r = chord / (2 * std::sin(std::fabs(theta) / 2));
  double h = r * std::cos(theta / 2);  // signed distance of the centre from the chord
  P2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  double nx = -dy / chord, ny = dx / chord;  // left normal
  double s = bulge > 0 ? 1 : -1;
  P2 c{mid.x + s * nx * h, mid.y + s * ny * h};
  double aa = std::atan2(a.y - c.y, a.x - c.x), ab = std::atan2(b.y - c.y, b.x - c.x);
  return bulge > 0 ? arc(c, std::fabs(r), aa, ab) : arc(c, std::fabs(r), ab, aa);
}

void bounds(const Shape& s, P2& lo, P2& hi) {
  lo = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  hi = {-lo.x, -lo.y};
  auto grow = [&](P2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (const Piece& p : s) {
    if (!p.arc) {
      grow(p.a);
      grow(p.b);
      continue;
    }
    grow(arcPoint(p, p.a0));
    grow(arcPoint(p, p.a1));
    for (int q = 0; q < 4; ++q)
      if (onSweep(p, q * M_PI / 2)) grow(arcPoint(p, q * M_PI / 2));
  }
}

// A rotated, scaled box: the text's rectangle from its insertion point.
void placedBox(Shape& s, P2 origin, double w, double h, double rot, double y0) {
  P2 corners[4] = {{0, y0}, {w, y0}, {w, y0 + h}, {0, y0 + h}};
  P2 out[4];
  for (int i = 0; i < 4; ++i)
    out[i] = {origin.x + corners[i].x * std::cos(rot) - corners[i].y * std::sin(rot),
              origin.y + corners[i].x * std::sin(rot) + corners[i].y * std::cos(rot)};
  for (int i = 0; i < 4; ++i) s.push_back(segment(out[i], out[(i + 1) % 4]));
}

bool insertShape(const gds_resbuf* l, Shape& s, int depth) {
  if (depth > 8) return false;
  std::u16string block = textOf(l, 2);
  gds_resbuf* rec = gcdbTblSearch(u"BLOCK", block.c_str(), 0);
  if (!rec) return false;
  const gds_resbuf* first = find(rec, -2);
  gds_name e;
  bool have = first != nullptr;
  if (have) gds_name_set(first->resval.rlname, e);
  gcutRelRb(rec);
  Shape inner;
  for (int guard = 0; have && guard < 100000; ++guard) {
    gds_resbuf* el = gcdbEntGet(e);
    if (!el) break;
    Shape part;
    std::u16string type = textOf(el, 0);
    bool ok = type == u"INSERT" ? insertShape(el, part, depth + 1) : shapeOf(el, part);
    gcutRelRb(el);
    if (ok) inner.insert(inner.end(), part.begin(), part.end());
    gds_name next;
    if (gcdbEntNext(e, next) != RTNORM) break;
    gds_name_set(next, e);
  }
  if (inner.empty()) return false;
  P2 lo, hi;
  bounds(inner, lo, hi);
  P2 at = pointOf(l, 10);
  double sx = realOf(l, 41, 1), sy = realOf(l, 42, 1), rot = realOf(l, 50, 0);
  P2 c[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  P2 out[4];
  for (int i = 0; i < 4; ++i) {
    double x = c[i].x * sx, y = c[i].y * sy;
    out[i] = {at.x + x * std::cos(rot) - y * std::sin(rot), at.y + x * std::sin(rot) + y * std::cos(rot)};
  }
  for (int i = 0; i < 4; ++i) s.push_back(segment(out[i], out[(i + 1) % 4]));
  return true;
}

double cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool segmentsMeet(P2 a, P2 b, P2 c, P2 d) {
  double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  auto within = [](P2 p, P2 q, P2 r) {
    return std::min(p.x, q.x) - kEps <= r.x && r.x <= std::max(p.x, q.x) + kEps &&
           std::min(p.y, q.y) - kEps <= r.y && r.y <= std::max(p.y, q.y) + kEps;
  };
  if (((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) &&
      ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps)))
    return true;
  if (std::fabs(d1) <= kEps && within(c, d, a)) return true;
  if (std::fabs(d2) <= kEps && within(c, d, b)) return true;
  if (std::fabs(d3) <= kEps && within(a, b, c)) return true;
  if (std::fabs(d4) <= kEps && within(a, b, d)) return true;
  return false;
}

bool arcMeetsSegment(const Piece& p, P2 a, P2 b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double fx = a.x - p.c.x, fy = a.y - p.c.y;
  double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - p.r * p.r;
  if (A < kEps * kEps) return false;
  double disc = B * B - 4 * A * C;
  if (disc < -kEps) return false;
  disc = std::sqrt(std::max(0.0, disc));
  for (double t : {(-B - disc) / (2 * A), (-B + disc) / (2 * A)}) {
    if (t < -kEps || t > 1 + kEps) continue;
    double x = a.x + t * dx, y = a.y + t * dy;
    if (onSweep(p, std::atan2(y - p.c.y, x - p.c.x))) return true;
  }
  return false;
}

bool pieceMeetsSegment(const Piece& p, P2 a, P2 b) {
  return p.arc ? arcMeetsSegment(p, a, b) : segmentsMeet(p.a, p.b, a, b);
}

bool pointInPolygon(P2 p, const std::vector<P2>& poly) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

P2 samplePoint(const Piece& p) { return p.arc ? arcPoint(p, p.a0) : p.a; }

bool overEdges(const Shape& shape, const std::vector<P2>& points, bool closed) {
  std::size_t n = points.size();
  for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    P2 a = points[i], b = points[(i + 1) % n];
    for (const Piece& p : shape)
      if (pieceMeetsSegment(p, a, b)) return true;
  }
  return false;
}

double distToSegment(P2 p, P2 a, P2 b) {
  double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
  double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

}  // namespace

bool shapeOf(const gds_resbuf* l, Shape& s) {
  std::u16string type = textOf(l, 0);
  if (type == u"LINE") {
    s.push_back(segment(pointOf(l, 10), pointOf(l, 11)));
  } else if (type == u"POINT") {
    P2 p = pointOf(l, 10);
    s.push_back(segment(p, p));
  } else if (type == u"CIRCLE") {
    s.push_back(arc(pointOf(l, 10), realOf(l, 40, 0), 0, kTau));
  } else if (type == u"ARC") {
    s.push_back(arc(pointOf(l, 10), realOf(l, 40, 0), realOf(l, 50, 0), realOf(l, 51, 0)));
  } else if (type == u"LWPOLYLINE") {
    std::vector<P2> v;
    std::vector<double> bulge;
    for (const gds_resbuf* rb = l; rb; rb = rb->rbnext) {
      if (rb->restype == 10) {
        v.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
        bulge.push_back(0);
      } else if (rb->restype == 42 && !bulge.empty()) {
        bulge.back() = rb->resval.rreal;
      }
    }
    const gds_resbuf* flags = find(l, 70);
    bool closed = flags && (flags->resval.rint & 1);
    for (std::size_t i = 0; i + 1 < v.size(); ++i) s.push_back(bulged(v[i], v[i + 1], bulge[i]));
    if (closed && v.size() > 1) s.push_back(bulged(v.back(), v.front(), bulge.back()));
    if (v.size() == 1) s.push_back(segment(v[0], v[0]));
  } else if (type == u"TEXT" || type == u"ATTRIB" || type == u"MTEXT") {
    double h = realOf(l, 40, 1), wf = type == u"MTEXT" ? 1.0 : realOf(l, 41, 1);
    std::u16string text = textOf(l, 1);
    // Characters take about their height times the width factor.
    double w = type == u"MTEXT" && find(l, 41) ? realOf(l, 41, 0) : h * wf * static_cast<double>(text.size());
    double rot = realOf(l, 50, 0);
    if (type == u"MTEXT") {
      const gds_resbuf* dir = find(l, 11);
      if (dir) rot = std::atan2(dir->resval.rpoint[1], dir->resval.rpoint[0]);
      placedBox(s, pointOf(l, 10), w, h, rot, -h);  // top-left attachment
    } else {
      placedBox(s, pointOf(l, 10), w, h, rot, 0);
    }
  } else if (type == u"INSERT") {
    return insertShape(l, s, 0);
  } else {
    return false;
  }
  return !s.empty();
}

bool insidePolygon(const Shape& shape, const std::vector<P2>& polygon) {
  if (polygon.size() < 3 || shape.empty()) return false;
  for (const Piece& p : shape)
    if (!pointInPolygon(samplePoint(p), polygon)) return false;
  return !overEdges(shape, polygon, true);
}

bool crossesPolygon(const Shape& shape, const std::vector<P2>& polygon) {
  if (polygon.size() < 3 || shape.empty()) return false;
  if (overEdges(shape, polygon, true)) return true;
  for (const Piece& p : shape)
    if (pointInPolygon(samplePoint(p), polygon)) return true;
  return false;
}

bool crossesFence(const Shape& shape, const std::vector<P2>& fence) {
  return fence.size() >= 2 && overEdges(shape, fence, false);
}

double distanceTo(const Shape& shape, P2 q) {
  double best = std::numeric_limits<double>::max();
  for (const Piece& p : shape) {
    if (!p.arc) {
      best = std::min(best, distToSegment(q, p.a, p.b));
      continue;
    }
    double a = std::atan2(q.y - p.c.y, q.x - p.c.x);
    if (onSweep(p, a)) best = std::min(best, std::fabs(std::hypot(q.x - p.c.x, q.y - p.c.y) - p.r));
    for (double e : {p.a0, p.a1}) {
      P2 ep = arcPoint(p, e);
      best = std::min(best, std::hypot(q.x - ep.x, q.y - ep.y));
    }
  }
  return best;
}

}  // namespace vl::editor
