// Selection geometry on the bridge's curves.
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gcdb/gcads.h"
#include "gcge/GcGeCurveCurveInt2d.h"

namespace vl::editor {

Piece Piece::segment(P2 a, P2 b) {
  Piece p;
  p.a = a;
  p.b = b;
  p.line.set(GcGePoint2d(a.x, a.y), GcGePoint2d(b.x, b.y));
  return p;
}

Piece Piece::arcOf(P2 c, double r, double a0, double a1) {
  Piece p;
  p.arc = true;
  p.c = c;
  p.r = r;
  p.a0 = a0;
  p.a1 = a1;
  constexpr double kTau = 2 * M_PI;
  double sweep = std::fmod(a1 - a0, kTau);
  if (sweep < 0) sweep += kTau;
  if (sweep < 1e-9) sweep = kTau;
  p.circle.set(GcGePoint2d(c.x, c.y), r, a0, a0 + sweep);
  return p;
}

const GcGeCurve2d& Piece::curve() const {
  if (arc) return circle;
  return line;
}

bool Piece::isPoint() const { return !arc && a.x == b.x && a.y == b.y; }

namespace {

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

GcGePoint2d toGe(P2 p) { return GcGePoint2d(p.x, p.y); }

// A piece of a polyline with a bulge (tangent of a quarter of the included
// angle, positive counter-clockwise). The record keeps arcs counter-clockwise,
// so a clockwise piece runs from its end to its start.
Piece bulged(P2 a, P2 b, double bulge) {
  if (std::fabs(bulge) < 1e-12 || (a.x == b.x && a.y == b.y)) return Piece::segment(a, b);
  GcGeCircArc2d arc(toGe(a), toGe(b), bulge);
  GcGePoint2d c = arc.center();
  double aa = std::atan2(a.y - c.y, a.x - c.x), ab = std::atan2(b.y - c.y, b.x - c.x);
  P2 centre{c.x, c.y};
  return bulge > 0 ? Piece::arcOf(centre, arc.radius(), aa, ab) : Piece::arcOf(centre, arc.radius(), ab, aa);
}

// A rotated, scaled box: the text's rectangle from its insertion point.
void placedBox(Shape& s, P2 origin, double w, double h, double rot, double y0) {
  P2 corners[4] = {{0, y0}, {w, y0}, {w, y0 + h}, {0, y0 + h}};
  P2 out[4];
  for (int i = 0; i < 4; ++i)
    out[i] = {origin.x + corners[i].x * std::cos(rot) - corners[i].y * std::sin(rot),
              origin.y + corners[i].x * std::sin(rot) + corners[i].y * std::cos(rot)};
  for (int i = 0; i < 4; ++i) s.push_back(Piece::segment(out[i], out[(i + 1) % 4]));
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
  GcGeBoundBlock2d box = extentsOf(inner);
  GcGePoint2d lo = box.getMinPoint(), hi = box.getMaxPoint();
  P2 at = pointOf(l, 10);
  double sx = realOf(l, 41, 1), sy = realOf(l, 42, 1), rot = realOf(l, 50, 0);
  P2 c[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  P2 out[4];
  for (int i = 0; i < 4; ++i) {
    double x = c[i].x * sx, y = c[i].y * sy;
    out[i] = {at.x + x * std::cos(rot) - y * std::sin(rot), at.y + x * std::sin(rot) + y * std::cos(rot)};
  }
  for (int i = 0; i < 4; ++i) s.push_back(Piece::segment(out[i], out[(i + 1) % 4]));
  return true;
}

// The pieces meet: touch, cross or overlap. A piece that is a single point
// meets what it lies on.
bool piecesMeet(const Piece& p, const Piece& q) {
  if (p.isPoint()) return q.curve().isOn(toGe(p.a));
  if (q.isPoint()) return p.curve().isOn(toGe(q.a));
  if (p.curve().boundBlock().isDisjoint(q.curve().boundBlock())) return false;
  GcGeCurveCurveInt2d meet(p.curve(), q.curve());
  return meet.numIntPoints() > 0 || meet.overlapCount() > 0;
}

std::vector<Piece> edgesOf(const std::vector<P2>& points, bool closed) {
  std::vector<Piece> edges;
  std::size_t n = points.size();
  for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) edges.push_back(Piece::segment(points[i], points[(i + 1) % n]));
  return edges;
}

GcGeBoundBlock2d boxOf(const std::vector<P2>& points) {
  GcGeBoundBlock2d box(toGe(points.front()), toGe(points.front()));
  for (P2 p : points) box.extend(toGe(p));
  return box;
}

bool overEdges(const Shape& shape, const std::vector<Piece>& edges) {
  for (const Piece& edge : edges)
    for (const Piece& p : shape)
      if (piecesMeet(p, edge)) return true;
  return false;
}

bool pointInPolygon(const GcGePoint2d& p, const std::vector<P2>& poly) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

GcGePoint2d startOf(const Piece& p) {
  GcGeInterval range;
  p.curve().getInterval(range);
  return p.curve().evalPoint(range.lowerBound());
}

}  // namespace

bool shapeOf(const gds_resbuf* l, Shape& s) {
  std::u16string type = textOf(l, 0);
  if (type == u"LINE") {
    s.push_back(Piece::segment(pointOf(l, 10), pointOf(l, 11)));
  } else if (type == u"POINT") {
    P2 p = pointOf(l, 10);
    s.push_back(Piece::segment(p, p));
  } else if (type == u"CIRCLE") {
    s.push_back(Piece::arcOf(pointOf(l, 10), realOf(l, 40, 0), 0, 2 * M_PI));
  } else if (type == u"ARC") {
    s.push_back(Piece::arcOf(pointOf(l, 10), realOf(l, 40, 0), realOf(l, 50, 0), realOf(l, 51, 0)));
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
    if (v.size() == 1) s.push_back(Piece::segment(v[0], v[0]));
  } else if (type == u"ELLIPSE") {
    // Chords through points of the arc, close enough for picking and
    // selecting.
    P2 c = pointOf(l, 10), major = pointOf(l, 11);
    double ratio = realOf(l, 40, 1), t0 = realOf(l, 41, 0), t1 = realOf(l, 42, 2 * M_PI);
    if (t1 <= t0) t1 += 2 * M_PI;
    constexpr int kChords = 64;
    auto at = [&](double t) {
      return P2{c.x + std::cos(t) * major.x - std::sin(t) * ratio * major.y,
                c.y + std::cos(t) * major.y + std::sin(t) * ratio * major.x};
    };
    for (int i = 0; i < kChords; ++i)
      s.push_back(Piece::segment(at(t0 + (t1 - t0) * i / kChords), at(t0 + (t1 - t0) * (i + 1) / kChords)));
  } else if (type == u"RAY" || type == u"XLINE") {
    // Unbounded lines reach far beyond any drawing.
    constexpr double kFar = 1e9;
    P2 a = pointOf(l, 10), d = pointOf(l, 11);
    double length = std::hypot(d.x, d.y);
    if (length == 0) return false;
    P2 far{a.x + d.x / length * kFar, a.y + d.y / length * kFar};
    P2 from = type == u"RAY" ? a : P2{a.x - d.x / length * kFar, a.y - d.y / length * kFar};
    s.push_back(Piece::segment(from, far));
  } else if (type == u"LEADER") {
    // Its vertices (the arrow-head's end first), joined by straight pieces.
    std::vector<P2> v;
    for (const gds_resbuf* rb = l; rb; rb = rb->rbnext)
      if (rb->restype == 10) v.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
    if (v.empty()) return false;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) s.push_back(Piece::segment(v[i], v[i + 1]));
    if (v.size() == 1) s.push_back(Piece::segment(v[0], v[0]));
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
  } else if (type == u"POLYLINE") {
    // An old-style polyline: straight pieces between the VERTEX entities
    // that follow it.
    const gds_resbuf* self = find(l, -1);
    if (!self) return false;
    gds_name e;
    gds_name_set(self->resval.rlname, e);
    std::vector<P2> v;
    for (int guard = 0; guard < 1000000; ++guard) {
      gds_name next;
      if (gcdbEntNext(e, next) != RTNORM) break;
      gds_resbuf* vertex = gcdbEntGet(next);
      const bool isVertex = vertex && textOf(vertex, 0) == u"VERTEX";
      if (isVertex) v.push_back(pointOf(vertex, 10));
      gcutRelRb(vertex);
      if (!isVertex) break;
      gds_name_set(next, e);
    }
    for (std::size_t i = 1; i < v.size(); ++i) s.push_back(Piece::segment(v[i - 1], v[i]));
    const gds_resbuf* flags = find(l, 70);
    if (flags && (flags->resval.rint & 1) && v.size() > 2) s.push_back(Piece::segment(v.back(), v.front()));
    if (v.size() == 1) s.push_back(Piece::segment(v[0], v[0]));
  } else if (type == u"DIMENSION") {
    // By the lines between its definition points: the measured points
    // (13, 14), the dimension line point (10) and the text (11).
    const int order[] = {13, 14, 10, 11};
    std::vector<P2> at;
    for (int code : order)
      if (find(l, code)) at.push_back(pointOf(l, code));
    for (std::size_t i = 1; i < at.size(); ++i) s.push_back(Piece::segment(at[i - 1], at[i]));
  } else {
    return false;
  }
  return !s.empty();
}

GcGeBoundBlock2d extentsOf(const Shape& shape) {
  if (shape.empty()) return GcGeBoundBlock2d();
  GcGeBoundBlock2d box = shape.front().curve().boundBlock();
  for (const Piece& p : shape) box.extend(p.curve().boundBlock());
  return box;
}

bool insidePolygon(const Shape& shape, const std::vector<P2>& polygon) {
  if (polygon.size() < 3 || shape.empty()) return false;
  GcGeBoundBlock2d area = boxOf(polygon), box = extentsOf(shape);
  if (!area.contains(box.getMinPoint()) || !area.contains(box.getMaxPoint())) return false;
  for (const Piece& p : shape)
    if (!pointInPolygon(startOf(p), polygon)) return false;
  return !overEdges(shape, edgesOf(polygon, true));
}

bool crossesPolygon(const Shape& shape, const std::vector<P2>& polygon) {
  if (polygon.size() < 3 || shape.empty()) return false;
  if (boxOf(polygon).isDisjoint(extentsOf(shape))) return false;
  if (overEdges(shape, edgesOf(polygon, true))) return true;
  for (const Piece& p : shape)
    if (pointInPolygon(startOf(p), polygon)) return true;
  return false;
}

bool crossesFence(const Shape& shape, const std::vector<P2>& fence) {
  if (fence.size() < 2 || shape.empty()) return false;
  if (boxOf(fence).isDisjoint(extentsOf(shape))) return false;
  return overEdges(shape, edgesOf(fence, false));
}

double distanceTo(const Shape& shape, P2 q) {
  double best = std::numeric_limits<double>::max();
  for (const Piece& p : shape) best = std::min(best, p.curve().distanceTo(toGe(q)));
  return best;
}

}  // namespace vl::editor
