// -HATCH: hatches picked at internal points. Its Properties option takes
// the pattern name (Solid, or a name); each internal point finds the
// smallest closed boundary around it among the closed polylines and
// circles of the current space; Enter hatches what was found. A point
// without a boundary is reported and asked again, as at home.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "editor_internal.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "host_commands.h"
#include "shapes.h"

namespace vl::editor {
namespace {

// A keyword of the list or any text.
int keywordOrText(const GcChar* prompt, const GcChar* keywords, std::u16string& chosen) {
  gcedInitGet(RSG_OTHER, keywords);
  GcChar answer[134];
  int rc = gcedGetKword(prompt, answer);
  if (rc == RTNORM) chosen = answer;
  return rc;
}

struct Vertex {
  double x, y, bulge;
};

// A closed boundary: its vertices with the bulges of the spans that start
// there, and the polygon of its spans sampled (arcs by chords).
struct Boundary {
  std::vector<Vertex> vertices;
  std::vector<P2> polygon;
  double area = 0;
};

const gds_resbuf* code(const gds_resbuf* l, int c) {
  for (; l; l = l->rbnext)
    if (l->restype == c) return l;
  return nullptr;
}

void sample(Boundary& b) {
  const std::size_t n = b.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& v = b.vertices[i];
    const Vertex& w = b.vertices[(i + 1) % n];
    b.polygon.push_back({v.x, v.y});
    if (v.bulge == 0) continue;
    // The arc of the span: chord, sagitta and centre from the bulge.
    const double theta = 4 * std::atan(v.bulge);
    const double dx = w.x - v.x, dy = w.y - v.y, chord = std::hypot(dx, dy);
    if (chord == 0) continue;
    const double r = chord / (2 * std::sin(theta / 2));
    const double mx = (v.x + w.x) / 2, my = (v.y + w.y) / 2;
    const double h = r * std::cos(theta / 2);
    const double cx = mx - dy / chord * h, cy = my + dx / chord * h;
    const double a0 = std::atan2(v.y - cy, v.x - cx);
    for (int k = 1; k < 32; ++k) {
      double a = a0 + theta * k / 32;
      b.polygon.push_back({cx + std::fabs(r) * std::cos(a), cy + std::fabs(r) * std::sin(a)});
    }
  }
  double twice = 0;
  for (std::size_t i = 0; i < b.polygon.size(); ++i) {
    const P2& p = b.polygon[i];
    const P2& q = b.polygon[(i + 1) % b.polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  b.area = std::fabs(twice) / 2;
}

bool contains(const std::vector<P2>& polygon, P2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const P2& a = polygon[i];
    const P2& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// The closed boundary of an entity list: a closed LWPOLYLINE or a CIRCLE.
bool boundaryOf(const gds_resbuf* l, Boundary& b) {
  const gds_resbuf* type = code(l, 0);
  if (!type || !type->resval.rstring) return false;
  const std::u16string t = type->resval.rstring;
  if (t == u"CIRCLE") {
    const gds_resbuf* c = code(l, 10);
    const gds_resbuf* r = code(l, 40);
    if (!c || !r || r->resval.rreal <= 0) return false;
    const double x = c->resval.rpoint[0], y = c->resval.rpoint[1], radius = r->resval.rreal;
    b.vertices = {{x - radius, y, 1.0}, {x + radius, y, 1.0}};
  } else if (t == u"LWPOLYLINE") {
    const gds_resbuf* flags = code(l, 70);
    if (!flags || !(flags->resval.rint & 1)) return false;
    for (const gds_resbuf* r = l; r; r = r->rbnext) {
      if (r->restype == 10) b.vertices.push_back({r->resval.rpoint[0], r->resval.rpoint[1], 0.0});
      else if (r->restype == 42 && !b.vertices.empty()) b.vertices.back().bulge = r->resval.rreal;
    }
    if (b.vertices.size() < 2) return false;
  } else {
    return false;
  }
  sample(b);
  return b.area > 0;
}

// The smallest closed boundary of the current space around the point.
bool findBoundary(P2 point, Boundary& found) {
  bool any = false;
  found.area = std::numeric_limits<double>::infinity();
  gds_name e{0, 0};
  gds_name next;
  while (gcdbEntNext(e, next) == RTNORM) {
    gds_name_set(next, e);
    gds_resbuf* l = gcdbEntGet(e);
    if (!l) continue;
    Boundary b;
    if (boundaryOf(l, b) && b.area < found.area && contains(b.polygon, point)) {
      found = b;
      any = true;
    }
    gcutRelRb(l);
  }
  return any;
}

int makeHatch(const std::u16string& pattern, const std::vector<Boundary>& loops) {
  gds_resbuf layer{};
  gcedGetVar(u"CLAYER", &layer);
  std::u16string layerName = layer.restype == RTSTR && layer.resval.rstring ? layer.resval.rstring : u"0";
  if (layer.restype == RTSTR) free(layer.resval.rstring);
  const bool solid = pattern == u"SOLID";
  gds_point origin = {0, 0, 0}, normal = {0, 0, 1};
  gds_resbuf* head = gcutBuildList(RTDXF0, u"HATCH", 8, layerName.c_str(), 10,
                                   origin, 210, normal, 2, pattern.c_str(), 70, solid ? 1 : 0, 71, 0, 91,
                                   int(loops.size()), 0);
  gds_resbuf* tail = head;
  auto add = [&](gds_resbuf* more) {
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = more;
  };
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const Boundary& b = loops[i];
    bool bulged = false;
    for (const Vertex& v : b.vertices) bulged = bulged || v.bulge != 0;
    add(gcutBuildList(92, i == 0 ? 3 : 2, 72, bulged ? 1 : 0, 73, 1, 93, int(b.vertices.size()), 0));
    for (const Vertex& v : b.vertices) {
      gds_point p = {v.x, v.y, 0};
      add(bulged ? gcutBuildList(10, p, 42, v.bulge, 0) : gcutBuildList(10, p, 0));
    }
    add(gcutBuildList(97, 0, 0));
  }
  add(gcutBuildList(75, 0, 76, 1, 98, 0, 0));
  int rc = gcdbEntMake(head);
  gcutRelRb(head);
  if (rc != RTNORM) session().log(LogEntry::Error, u"the entity could not be made");
  return rc;
}

int hatchCommand() {
  std::u16string pattern = u"ANSI31";
  std::vector<Boundary> loops;
  for (;;) {
    gcedInitGet(0, u"Properties Select remove Boundaries Advanced DRaw Origin");
    gds_point at;
    int rc = gcedGetPoint(nullptr,
                          u"Specify internal point or [Properties/Select objects/remove Boundaries/Advanced/DRaw "
                          u"boundary/Origin]:",
                          at);
    if (rc == RTKWORD) {
      GcChar keyword[134] = u"";
      gcedGetInput(keyword);
      if (std::u16string(keyword) != u"Properties") {
        session().log(LogEntry::Note, u"-HATCH option " + std::u16string(keyword) + u" (not taken)");
        continue;
      }
      std::u16string name;
      rc = keywordOrText(u"Enter a pattern name or [?/Solid/User defined] <ANSI31>:", u"? Solid User", name);
      if (rc == RTNONE) continue;
      if (rc != RTNORM) return rc;
      std::u16string upperName;
      for (char16_t c : name) upperName += (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
      if (upperName == u"SOLID") pattern = u"SOLID";
      else if (upperName != u"?" && upperName != u"USER") pattern = upperName;
      continue;
    }
    if (rc == RTNONE) break;
    if (rc != RTNORM) return rc;
    Boundary b;
    if (!findBoundary({at[0], at[1]}, b)) {
      gcutPrintf(u"Valid hatch boundary not found.\n");
      continue;
    }
    loops.push_back(b);
  }
  if (loops.empty()) return RTNORM;
  return makeHatch(pattern, loops) == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

HostCommand hatchHostCommand() { return hatchCommand; }

}  // namespace vl::editor
