// Drawing model space through the graphics stand-in.
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gcdb/gcads.h"
#include "gcdb/gds.h"
#include "platform/gdi.h"
#include "platform/gdi_testing.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vl::hostprog {

namespace {

struct Pt {
  double x, y;
};

// A 2D affine map: x' = a x + b y + e, y' = c x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Pt operator()(Pt p) const { return Pt{a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
  Affine then(const Affine& outer) const {  // outer after this
    return Affine{outer.a * a + outer.b * c, outer.a * b + outer.b * d, outer.c * a + outer.d * c,
                  outer.c * b + outer.d * d, outer.a * e + outer.b * f + outer.e, outer.c * e + outer.d * f + outer.f};
  }
  double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  double angle() const { return std::atan2(c, a); }
};

// What is drawn, in world coordinates.
struct Primitive {
  enum Kind { lines, fill, hatchFill, text, point } kind = lines;
  COLORREF color = 0;
  std::vector<Pt> points;
  std::vector<int> ringEnds;  // fills: one past each ring's last point
  bool closed = false;
  // Texts.
  std::u16string string;
  double height = 0, rotation = 0;
  int horizontal = 0;  // 0 left, 1 centre, 2 right
  int vertical = 0;    // 0 baseline, 1 bottom, 2 middle, 3 top
};

// The drawing's colour index palette: the named seven, greys, and the
// hues of 10 to 249 in 15 degree steps, each in five shades at two
// saturations.
COLORREF aciColor(int index) {
  switch (index) {
    case 1: return RGB(255, 0, 0);
    case 2: return RGB(255, 255, 0);
    case 3: return RGB(0, 255, 0);
    case 4: return RGB(0, 255, 255);
    case 5: return RGB(0, 0, 255);
    case 6: return RGB(255, 0, 255);
    case 7: return RGB(0, 0, 0);  // white on the screen, black on the paper the picture is
    case 8: return RGB(128, 128, 128);
    case 9: return RGB(192, 192, 192);
    default: break;
  }
  if (index >= 250 && index <= 255) {
    BYTE v = BYTE(51 + (index - 250) * 41);
    return RGB(v, v, v);
  }
  if (index < 10 || index > 249) return RGB(0, 0, 0);
  double hue = (index / 10 - 1) * 15.0;
  int shade = index % 10;
  static const double values[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  double v = values[shade / 2], s = shade % 2 ? 0.5 : 1.0;
  double h = hue / 60.0, chroma = v * s, x = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - chroma;
  double r = 0, g = 0, b = 0;
  if (h < 1) r = chroma, g = x;
  else if (h < 2) r = x, g = chroma;
  else if (h < 3) g = chroma, b = x;
  else if (h < 4) g = x, b = chroma;
  else if (h < 5) r = x, b = chroma;
  else r = chroma, b = x;
  return RGB(BYTE(std::lround((r + m) * 255)), BYTE(std::lround((g + m) * 255)), BYTE(std::lround((b + m) * 255)));
}

const gds_resbuf* group(const gds_resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}
double real(const gds_resbuf* l, int code, double fallback = 0) {
  const gds_resbuf* rb = group(l, code);
  return rb ? rb->resval.rreal : fallback;
}
int integer(const gds_resbuf* l, int code, int fallback = 0) {
  const gds_resbuf* rb = group(l, code);
  if (!rb) return fallback;
  return (code >= 90 && code <= 99) || (code >= 420 && code <= 429) ? int(rb->resval.rlong) : rb->resval.rint;
}
Pt point(const gds_resbuf* l, int code) {
  const gds_resbuf* rb = group(l, code);
  return rb ? Pt{rb->resval.rpoint[0], rb->resval.rpoint[1]} : Pt{0, 0};
}
std::u16string text(const gds_resbuf* l, int code) {
  const gds_resbuf* rb = group(l, code);
  return rb && rb->resval.rstring ? std::u16string(rb->resval.rstring) : std::u16string();
}

struct LayerLook {
  bool visible = true;
  COLORREF color = 0;
};

LayerLook layerLook(const std::u16string& name) {
  LayerLook look;
  gds_resbuf* record = gcdbTblSearch(u"LAYER", name.empty() ? u"0" : name.c_str(), 0);
  if (!record) return look;
  int color = integer(record, 62, 7);
  look.visible = color >= 0 && !(integer(record, 70) & 1);
  look.color = aciColor(std::abs(color));
  if (const gds_resbuf* rgb = group(record, 420)) look.color = COLORREF(((rgb->resval.rlong >> 16) & 0xFF) |
                                                                        (rgb->resval.rlong & 0xFF00) |
                                                                        ((rgb->resval.rlong & 0xFF) << 16));
  gcutRelRb(record);
  return look;
}

constexpr double kTau = 2 * M_PI;

// Points along an arc from a0 counter-clockwise to a1 (a full circle when
// they meet).
void arcPoints(std::vector<Pt>& out, Pt c, double r, double a0, double a1, const Affine& m) {
  double sweep = std::fmod(a1 - a0, kTau);
  if (sweep <= 1e-12) sweep += kTau;
  int steps = std::clamp(int(std::ceil(sweep / (M_PI / 180))), 8, 720);
  for (int i = 0; i <= steps; ++i) {
    double t = a0 + sweep * i / steps;
    out.push_back(m(Pt{c.x + r * std::cos(t), c.y + r * std::sin(t)}));
  }
}

// The piece from a to b of a polyline with a bulge.
void bulgePoints(std::vector<Pt>& out, Pt a, Pt b, double bulge, const Affine& m) {
  if (std::fabs(bulge) < 1e-12) {
    if (out.empty()) out.push_back(m(a));
    out.push_back(m(b));
    return;
  }
  double theta = 4 * std::atan(bulge);
  double chord = std::hypot(b.x - a.x, b.y - a.y);
  if (chord == 0) return;
  double r = chord / (2 * std::sin(std::fabs(theta) / 2));
  Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  double along = r * std::cos(theta / 2);  // from the chord's middle to the centre
  double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;
  double side = bulge > 0 ? 1 : -1;
  Pt c{mid.x + nx * along * side, mid.y + ny * along * side};
  double a0 = std::atan2(a.y - c.y, a.x - c.x);
  int steps = std::clamp(int(std::ceil(std::fabs(theta) / (M_PI / 180))), 2, 720);
  if (out.empty()) out.push_back(m(a));
  for (int i = 1; i <= steps; ++i) {
    double t = a0 + theta * i / steps;
    out.push_back(m(Pt{c.x + r * std::cos(t), c.y + r * std::sin(t)}));
  }
}

class Collector {
 public:
  std::vector<Primitive> primitives;

  void modelSpace() {
    gds_name e;
    if (gcdbEntNext(nullptr, e) != RTNORM) return;
    for (int guard = 0; guard < 10000000; ++guard) {
      gds_resbuf* list = gcdbEntGet(e);
      if (!list) break;
      bool paper = integer(list, 67) == 1;
      std::u16string type = text(list, 0);
      if (!paper) entity(list, Affine{}, aciColor(7), 0, e);
      gcutRelRb(list);
      gds_name next;
      if (gcdbEntNext(e, next) != RTNORM) break;
      gds_name_set(next, e);
    }
  }

 private:
  // The entity's colour: its own, its layer's, or the reference's.
  bool colorOf(const gds_resbuf* l, COLORREF byBlock, COLORREF& out) {
    LayerLook layer = layerLook(text(l, 8));
    if (!layer.visible || integer(l, 60) == 1) return false;
    if (const gds_resbuf* rgb = group(l, 420)) {
      std::int32_t v = rgb->resval.rlong;
      out = RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
      return true;
    }
    int index = integer(l, 62, 256);
    out = index == 256 ? layer.color : index == 0 ? byBlock : aciColor(std::abs(index));
    return true;
  }

  void add(Primitive p) {
    if (!p.points.empty()) primitives.push_back(std::move(p));
  }

  void entity(const gds_resbuf* l, const Affine& m, COLORREF byBlock, int depth, const gds_name self) {
    std::u16string type = text(l, 0);
    COLORREF color;
    if (type == u"SEQEND" || type == u"VERTEX" || type == u"ATTDEF" || !colorOf(l, byBlock, color)) return;
    Primitive p;
    p.color = color;
    if (type == u"LINE") {
      p.points = {m(point(l, 10)), m(point(l, 11))};
    } else if (type == u"CIRCLE") {
      arcPoints(p.points, point(l, 10), real(l, 40), 0, kTau, m);
    } else if (type == u"ARC") {
      arcPoints(p.points, point(l, 10), real(l, 40), real(l, 50), real(l, 51), m);
    } else if (type == u"ELLIPSE") {
      Pt c = point(l, 10), major = point(l, 11);
      double ratio = real(l, 40, 1), t0 = real(l, 41, 0), t1 = real(l, 42, kTau);
      double sweep = std::fmod(t1 - t0, kTau);
      if (sweep <= 1e-12) sweep += kTau;
      int steps = std::clamp(int(std::ceil(sweep / (M_PI / 180))), 8, 720);
      Pt minor{-major.y * ratio, major.x * ratio};
      for (int i = 0; i <= steps; ++i) {
        double t = t0 + sweep * i / steps;
        p.points.push_back(m(Pt{c.x + major.x * std::cos(t) + minor.x * std::sin(t),
                                c.y + major.y * std::cos(t) + minor.y * std::sin(t)}));
      }
    } else if (type == u"LWPOLYLINE" || type == u"LEADER") {
      std::vector<Pt> vertices;
      std::vector<double> bulges;
      for (const gds_resbuf* rb = l; rb; rb = rb->rbnext) {
        if (rb->restype == 10) {
          vertices.push_back(Pt{rb->resval.rpoint[0], rb->resval.rpoint[1]});
          bulges.push_back(0);
        } else if (rb->restype == 42 && !bulges.empty()) {
          bulges.back() = rb->resval.rreal;
        }
      }
      bool closed = type == u"LWPOLYLINE" && (integer(l, 70) & 1);
      polylinePoints(p.points, vertices, bulges, closed, m);
    } else if (type == u"POLYLINE") {
      heavyPolyline(p, l, m, self);
    } else if (type == u"SPLINE") {
      int fit = 0;
      for (const gds_resbuf* rb = l; rb; rb = rb->rbnext) fit += rb->restype == 11;
      for (const gds_resbuf* rb = l; rb; rb = rb->rbnext)
        if (rb->restype == (fit > 1 ? 11 : 10)) p.points.push_back(m(Pt{rb->resval.rpoint[0], rb->resval.rpoint[1]}));
    } else if (type == u"POINT") {
      p.kind = Primitive::point;
      p.points = {m(point(l, 10))};
    } else if (type == u"SOLID" || type == u"TRACE") {
      p.kind = Primitive::fill;
      p.points = {m(point(l, 10)), m(point(l, 11)), m(point(l, 13)), m(point(l, 12))};
      p.ringEnds = {4};
    } else if (type == u"3DFACE") {
      p.points = {m(point(l, 10)), m(point(l, 11)), m(point(l, 12)), m(point(l, 13))};
      p.closed = true;
    } else if (type == u"HATCH") {
      hatch(p, l, m);
    } else if (type == u"TEXT" || type == u"ATTRIB") {
      if (integer(l, 70) & 1) return;  // an invisible attribute
      int h = integer(l, 72), v = integer(l, type == u"TEXT" ? 73 : 74);
      bool aligned = h != 0 || v != 0;
      textPrimitive(p, aligned ? point(l, 11) : point(l, 10), real(l, 40), real(l, 50), text(l, 1), m);
      p.horizontal = h == 1 || h == 4 ? 1 : h == 2 ? 2 : 0;
      p.vertical = h == 4 ? 2 : v;
    } else if (type == u"MTEXT") {
      mtext(l, m, color);
      return;
    } else if (type == u"INSERT" || type == u"DIMENSION") {
      insert(l, m, color, depth, type == u"DIMENSION");
      return;
    } else {
      return;
    }
    add(std::move(p));
  }

  void polylinePoints(std::vector<Pt>& out, const std::vector<Pt>& v, const std::vector<double>& bulges, bool closed,
                      const Affine& m) {
    if (v.empty()) return;
    if (v.size() == 1) {
      out.push_back(m(v[0]));
      return;
    }
    for (std::size_t i = 0; i + 1 < v.size(); ++i) bulgePoints(out, v[i], v[i + 1], bulges[i], m);
    if (closed) bulgePoints(out, v.back(), v.front(), bulges.back(), m);
  }

  void heavyPolyline(Primitive& p, const gds_resbuf* l, const Affine& m, const gds_name self) {
    std::vector<Pt> vertices;
    std::vector<double> bulges;
    gds_name e;
    gds_name_set(self, e);
    for (int guard = 0; guard < 1000000; ++guard) {
      gds_name next;
      if (gcdbEntNext(e, next) != RTNORM) break;
      gds_name_set(next, e);
      gds_resbuf* vertex = gcdbEntGet(e);
      if (!vertex) break;
      bool isVertex = text(vertex, 0) == u"VERTEX";
      if (isVertex) {
        vertices.push_back(point(vertex, 10));
        bulges.push_back(real(vertex, 42));
      }
      gcutRelRb(vertex);
      if (!isVertex) break;
    }
    polylinePoints(p.points, vertices, bulges, (integer(l, 70) & 1) != 0, m);
  }

  void textPrimitive(Primitive& p, Pt at, double height, double rotation, std::u16string s, const Affine& m) {
    p.kind = Primitive::text;
    p.points = {m(at)};
    p.height = height * m.scale();
    p.rotation = rotation + m.angle();
    p.string = std::move(s);
  }

  void mtext(const gds_resbuf* l, const Affine& m, COLORREF color) {
    std::u16string whole;
    for (const gds_resbuf* rb = l; rb; rb = rb->rbnext)
      if ((rb->restype == 3 || rb->restype == 1) && rb->resval.rstring) whole += rb->resval.rstring;
    // Paragraph breaks make lines; formatting codes go.
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < whole.size(); ++i) {
      char16_t ch = whole[i];
      if (ch == u'\\' && i + 1 < whole.size()) {
        char16_t code = whole[i + 1];
        if (code == u'P') {
          lines.emplace_back();
          ++i;
        } else if (code == u'\\' || code == u'{' || code == u'}') {
          lines.back() += code;
          ++i;
        } else {
          std::size_t end = whole.find(u';', i);
          bool takesArgument = std::u16string_view(u"fFHhWwQqTtAaCcpP").find(code) != std::u16string_view::npos;
          i = takesArgument && end != std::u16string::npos ? end : i + 1;
        }
      } else if (ch != u'{' && ch != u'}') {
        lines.back() += ch;
      }
    }
    int attachment = integer(l, 71, 1);
    double height = real(l, 40, 1), rotation = real(l, 50);
    if (group(l, 11)) {
      Pt dir = point(l, 11);
      rotation = std::atan2(dir.y, dir.x);
    }
    Pt at = point(l, 10);
    double n = double(lines.size());
    // The block of lines hangs from the attachment point, lines 5/3 of the height apart.
    double spacing = height * 5 / 3;
    double top = attachment <= 3 ? 0 : attachment <= 6 ? (n - 1) * spacing / 2 + height / 2 : (n - 1) * spacing + height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      double dy = top - double(i) * spacing;
      Pt p{at.x - std::sin(rotation) * dy, at.y + std::cos(rotation) * dy};
      Primitive line;
      line.color = color;
      textPrimitive(line, p, height, rotation, lines[i], m);
      int column = (attachment - 1) % 3;
      line.horizontal = column;
      line.vertical = 3;  // each line hangs from its top
      add(std::move(line));
    }
  }

  void hatch(Primitive& p, const gds_resbuf* l, const Affine& m) {
    p.kind = integer(l, 70) & 1 ? Primitive::fill : Primitive::hatchFill;
    // Boundary paths: polylines (flag 2) with their bulges, or edges
    // (1 line, 2 arc, 3 elliptic arc, 4 spline by its control points).
    const gds_resbuf* rb = group(l, 91);
    int paths = rb ? int(rb->resval.rlong) : 0;
    rb = rb ? rb->rbnext : nullptr;
    for (int path = 0; path < paths && rb; ++path) {
      while (rb && rb->restype != 92) rb = rb->rbnext;
      if (!rb) break;
      int flags = int(rb->resval.rlong);
      rb = rb->rbnext;
      std::vector<Pt> ring;
      if (flags & 2) {
        bool bulged = false, closed = true;
        int count = 0;
        for (; rb && rb->restype != 93; rb = rb->rbnext) {
          if (rb->restype == 72) bulged = rb->resval.rint != 0;
          if (rb->restype == 73) closed = rb->resval.rint != 0;
        }
        if (!rb) break;
        count = int(rb->resval.rlong);
        rb = rb->rbnext;
        std::vector<Pt> vertices;
        std::vector<double> bulges;
        for (int k = 0; k < count && rb; ++k) {
          while (rb && rb->restype != 10) rb = rb->rbnext;
          if (!rb) break;
          vertices.push_back(Pt{rb->resval.rpoint[0], rb->resval.rpoint[1]});
          bulges.push_back(0);
          rb = rb->rbnext;
          if (bulged && rb && rb->restype == 42) {
            bulges.back() = rb->resval.rreal;
            rb = rb->rbnext;
          }
        }
        polylinePoints(ring, vertices, bulges, closed, m);
      } else {
        while (rb && rb->restype != 93) rb = rb->rbnext;
        if (!rb) break;
        int edges = int(rb->resval.rlong);
        rb = rb->rbnext;
        for (int k = 0; k < edges && rb; ++k) {
          while (rb && rb->restype != 72) rb = rb->rbnext;
          if (!rb) break;
          int kind = rb->resval.rint;
          rb = rb->rbnext;
          auto take = [&](int code, double& out) {
            while (rb && rb->restype != code) rb = rb->rbnext;
            if (!rb) return false;
            out = rb->resval.rreal;
            return true;
          };
          auto takePoint = [&](int code, Pt& out) {
            while (rb && rb->restype != code) rb = rb->rbnext;
            if (!rb) return false;
            out = Pt{rb->resval.rpoint[0], rb->resval.rpoint[1]};
            rb = rb->rbnext;
            return true;
          };
          if (kind == 1) {
            Pt a, b;
            if (!takePoint(10, a) || !takePoint(11, b)) break;
            if (ring.empty()) ring.push_back(m(a));
            ring.push_back(m(b));
          } else if (kind == 2 || kind == 3) {
            Pt c, major{1, 0};
            double r = 1, a0 = 0, a1 = kTau;
            if (!takePoint(10, c)) break;
            if (kind == 3 && !takePoint(11, major)) break;
            if (!take(40, r)) break;
            rb = rb->rbnext;
            if (!take(50, a0)) break;
            rb = rb->rbnext;
            if (!take(51, a1)) break;
            rb = rb->rbnext;
            bool ccw = rb && rb->restype == 73 ? rb->resval.rint != 0 : true;
            std::vector<Pt> piece;
            if (kind == 2) {
              if (ccw) {
                arcPoints(piece, c, r, a0, a1, m);
              } else {
                // A clockwise edge keeps the complements of its counter-clockwise
                // form's angles, end first: run that form backwards.
                arcPoints(piece, c, r, kTau - a1, kTau - a0, m);
                std::reverse(piece.begin(), piece.end());
              }
            } else {
              Pt minor{-major.y * r, major.x * r};
              double sweep = std::fmod(a1 - a0, kTau);
              if (sweep <= 1e-12) sweep += kTau;
              for (int i = 0; i <= 90; ++i) {
                double t = a0 + (ccw ? 1 : -1) * sweep * i / 90;
                piece.push_back(m(Pt{c.x + major.x * std::cos(t) + minor.x * std::sin(t),
                                     c.y + major.y * std::cos(t) + minor.y * std::sin(t)}));
              }
            }
            ring.insert(ring.end(), piece.begin(), piece.end());
          } else if (kind == 4) {
            int controls = 0;
            while (rb && rb->restype != 96) rb = rb->rbnext;
            if (!rb) break;
            controls = int(rb->resval.rlong);
            rb = rb->rbnext;
            for (int i = 0; i < controls && rb; ++i) {
              Pt q;
              if (!takePoint(10, q)) break;
              ring.push_back(m(q));
            }
          }
        }
      }
      if (ring.size() >= 3) {
        p.points.insert(p.points.end(), ring.begin(), ring.end());
        p.ringEnds.push_back(int(p.points.size()));
      }
    }
  }

  void insert(const gds_resbuf* l, const Affine& m, COLORREF color, int depth, bool dimension) {
    if (depth >= 8) return;
    std::u16string name = text(l, 2);
    gds_resbuf* block = gcdbTblSearch(u"BLOCK", name.c_str(), 0);
    if (!block) return;
    Pt base = point(block, 10);
    const gds_resbuf* first = group(block, -2);
    gds_name start;
    bool have = first != nullptr;
    if (have) gds_name_set(first->resval.rlname, start);
    gcutRelRb(block);
    if (!have) return;
    Pt at = dimension ? Pt{0, 0} : point(l, 10);
    double sx = dimension ? 1 : real(l, 41, 1), sy = dimension ? 1 : real(l, 42, 1);
    double rot = dimension ? 0 : real(l, 50);
    int columns = dimension ? 1 : std::max(1, integer(l, 70, 1)), rows = dimension ? 1 : std::max(1, integer(l, 71, 1));
    double dx = real(l, 44), dy = real(l, 45);
    for (int row = 0; row < std::min(rows, 1000); ++row)
      for (int column = 0; column < std::min(columns, 1000); ++column) {
        // Placed: minus the base point, scaled, turned, moved to the insertion point plus the cell.
        double cx = column * dx, cy = row * dy;
        Affine place{sx * std::cos(rot), -sy * std::sin(rot), sx * std::sin(rot), sy * std::cos(rot), 0, 0};
        place.e = at.x + cx * std::cos(rot) - cy * std::sin(rot) - (place.a * base.x + place.b * base.y);
        place.f = at.y + cx * std::sin(rot) + cy * std::cos(rot) - (place.c * base.x + place.d * base.y);
        Affine whole = place.then(m);
        gds_name e;
        gds_name_set(start, e);
        for (int guard = 0; guard < 1000000; ++guard) {
          gds_resbuf* member = gcdbEntGet(e);
          if (!member) break;
          bool end = text(member, 0) == u"ENDBLK";
          if (!end) entity(member, whole, color, depth + 1, e);
          gcutRelRb(member);
          if (end) break;
          gds_name next;
          if (gcdbEntNext(e, next) != RTNORM) break;
          gds_name_set(next, e);
        }
      }
  }
};

// The device point of a world point.
struct View {
  double scale = 1, left = 0, bottom = 0, offsetX = 0, offsetY = 0;
  int height = 0;
  POINT operator()(Pt p) const {
    return POINT{LONG(std::lround(offsetX + (p.x - left) * scale)),
                 LONG(std::lround(height - (offsetY + (p.y - bottom) * scale)))};
  }
};

void draw(HDC dc, const Primitive& p, const View& view) {
  std::vector<POINT> device;
  for (const Pt& q : p.points) device.push_back(view(q));
  switch (p.kind) {
    case Primitive::lines: {
      HPEN pen = CreatePen(PS_SOLID, 0, p.color);
      HGDIOBJ old = SelectObject(dc, pen);
      if (p.closed) device.push_back(device.front());
      if (device.size() == 1) device.push_back(device.front());
      // The last point too: the raster leaves out a line's last pixel.
      POINT last = device.back();
      Polyline(dc, device.data(), int(device.size()));
      SetPixel(dc, last.x, last.y, p.color);
      SelectObject(dc, old);
      DeleteObject(pen);
      break;
    }
    case Primitive::point: {
      HPEN pen = CreatePen(PS_SOLID, 0, p.color);
      HGDIOBJ old = SelectObject(dc, pen);
      POINT c = device.front();
      MoveToEx(dc, c.x - 2, c.y, nullptr);
      LineTo(dc, c.x + 3, c.y);
      MoveToEx(dc, c.x, c.y - 2, nullptr);
      LineTo(dc, c.x, c.y + 3);
      SelectObject(dc, old);
      DeleteObject(pen);
      break;
    }
    case Primitive::fill:
    case Primitive::hatchFill: {
      HBRUSH brush = p.kind == Primitive::fill ? CreateSolidBrush(p.color) : CreateHatchBrush(HS_DIAGCROSS, p.color);
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      int oldMode = SetBkMode(dc, TRANSPARENT);
      std::vector<INT> counts;
      int start = 0;
      for (int end : p.ringEnds) {
        counts.push_back(end - start);
        start = end;
      }
      if (!counts.empty()) PolyPolygon(dc, device.data(), counts.data(), int(counts.size()));
      SetBkMode(dc, oldMode);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
      break;
    }
    case Primitive::text: {
      int height = std::max(1, int(std::lround(p.height * view.scale)));
      int escapement = int(std::lround(p.rotation * 1800 / M_PI)) % 3600;
      HFONT font = CreateFontW(-height, 0, escapement, escapement, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"Verdana");
      HGDIOBJ old = SelectObject(dc, font);
      UINT align = p.horizontal == 1 ? TA_CENTER : p.horizontal == 2 ? TA_RIGHT : TA_LEFT;
      POINT at = device.front();
      if (p.vertical == 0) align |= TA_BASELINE;
      else if (p.vertical == 1) align |= TA_BOTTOM;
      else if (p.vertical == 3) align |= TA_TOP;
      else {
        // Middle: the top moved up by half the height.
        align |= TA_TOP;
        at.x -= LONG(std::lround(std::sin(p.rotation) * height / 2.0));
        at.y -= LONG(std::lround(std::cos(p.rotation) * height / 2.0));
      }
      SetTextAlign(dc, align);
      SetTextColor(dc, p.color);
      SetBkMode(dc, TRANSPARENT);
      TextOutW(dc, at.x, at.y, p.string.c_str(), int(p.string.size()));
      SelectObject(dc, old);
      DeleteObject(font);
      break;
    }
  }
}

}  // namespace

bool writeDrawingPicture(const std::string& path, int width, int height, std::string& error) {
  if (width < 32 || height < 32 || width > 20000 || height > 20000) {
    error = "a picture is 32 to 20000 pixels on each side";
    return false;
  }
  Collector collector;
  collector.modelSpace();
  // The extents of what is drawn (a text by its point).
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const Primitive& p : collector.primitives)
    for (const Pt& q : p.points) {
      if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
      minX = std::min(minX, q.x), minY = std::min(minY, q.y);
      maxX = std::max(maxX, q.x), maxY = std::max(maxY, q.y);
    }
  View view;
  view.height = height;
  constexpr int kMargin = 10;
  if (minX <= maxX) {
    double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
    view.scale = std::min((width - 2 * kMargin) / w, (height - 2 * kMargin) / h);
    view.left = minX;
    view.bottom = minY;
    view.offsetX = (width - w * view.scale) / 2;
    view.offsetY = (height - h * view.scale) / 2;
    if (maxX - minX <= 1e-9) view.offsetX = width / 2.0;
    if (maxY - minY <= 1e-9) view.offsetY = height / 2.0;
  }
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  if (!dc || !bitmap) {
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
    error = "no bitmap of that size";
    return false;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (const Primitive& p : collector.primitives) draw(dc, p, view);
  SelectObject(dc, old);
  DeleteDC(dc);
  std::string native = vl::platform::nativePathA(vl::text::utf8ToCp1250(path)).string();
  bool written = vl::gdi::writePng(bitmap, native);
  DeleteObject(bitmap);
  if (!written) error = "cannot write " + path;
  return written;
}

bool writeWindowPicture(const std::string& path, void* window, std::string& error) {
  vl::gdi::Image image = vl::gdi::snapshotWindow(static_cast<HWND>(window));
  if (image.empty()) {
    error = "the window has no picture";
    return false;
  }
  std::string native = vl::platform::nativePathA(vl::text::utf8ToCp1250(path)).string();
  if (!vl::gdi::writePng(image, native)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace vl::hostprog
