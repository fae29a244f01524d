// Transforming one entity list by its type.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/system.h"
#include "resbuf/chain.h"
#include "services/transform/resbuf_transform.h"

namespace {

constexpr double kExact = 1e-14;

// The records of one entity after its type record; XData (codes from 1000)
// is not looked at.
struct Entity {
  resbuf_16* type = nullptr;

  template <class F> void each(F&& f) const {
    for (resbuf_16* rb = type->rbnext; rb; rb = rb->rbnext)
      if (rb->restype < 1000)
        f(rb);
  }
  resbuf_16* first(int code) const {
    resbuf_16* found = nullptr;
    each([&](resbuf_16* rb) { if (!found && rb->restype == code) found = rb; });
    return found;
  }
  // The last record, by position, with any of the codes.
  resbuf_16* last(std::initializer_list<int> codes) const {
    resbuf_16* found = nullptr;
    each([&](resbuf_16* rb) {
      for (int c : codes)
        if (rb->restype == c)
          found = rb;
    });
    return found;
  }
  std::vector<double*> points(int code) const {
    std::vector<double*> found;
    each([&](resbuf_16* rb) { if (rb->restype == code) found.push_back(rb->resval.rpoint); });
    return found;
  }
};

// Records a list may gain, allocated before anything is changed so that a
// list is either transformed whole or left as it was.
class NewRecords {
public:
  ~NewRecords() {
    for (int i = m_used; i < m_count; ++i)
      freeResbufA(m_records[i], false);
  }
  bool reserve(int count) {
    for (; m_count < count; ++m_count)
      if (!(m_records[m_count] = newResbufA()))
        return false;
    return true;
  }
  resbuf_16* insertAfter(resbuf_16* at, short code) {
    resbuf_16* rb = m_records[m_used++];
    rb->restype = code;
    rb->rbnext = at->rbnext;
    at->rbnext = rb;
    return rb;
  }
  resbuf_16* insertReal(resbuf_16* at, short code, double value) {
    resbuf_16* rb = insertAfter(at, code);
    rb->resval.rreal = value;
    return rb;
  }

private:
  resbuf_16* m_records[6] = {};
  int m_count = 0;
  int m_used = 0;
};

bool angleIsZero(double a) {
  double turn = 2.0 * M_PI;
  double r = std::fmod(a, turn);
  if (r < 0)
    r += turn;
  return r <= kExact || turn - r <= kExact;
}

bool isWorldZ(const double* n) {
  return withinTolerance(kExact, n[0], 0) && withinTolerance(kExact, n[1], 0) &&
         withinTolerance(kExact, n[2], 1);
}

// One entity being transformed: its extrusion and the records it may gain.
struct Job {
  resbuf_transform& t;
  Entity e;
  NewRecords added;
  resbuf_16* r210 = nullptr;
  double extrusion[3] = {0, 0, 1};

  Job(resbuf_transform& t, resbuf_16* type) : t(t) {
    e.type = type;
    r210 = e.first(210);
    if (r210)
      std::memcpy(extrusion, r210->resval.rpoint, sizeof extrusion);
  }
  bool general() const { return t.kind() == resbuf_transform::kGeneral; }

  // Writes the new extrusion back, or adds it after `anchor` when the list
  // has none and it is not the world Z axis.
  void finishExtrusion(resbuf_16* anchor) {
    if (!general())
      return;
    if (r210)
      std::memcpy(r210->resval.rpoint, extrusion, sizeof extrusion);
    else if (!isWorldZ(extrusion))
      std::memcpy(added.insertAfter(anchor, 210)->resval.rpoint, extrusion, sizeof extrusion);
  }
  void worldPoints(int code) {
    for (double* p : e.points(code))
      t.transformPoint(p);
  }
  void directions(int code) {
    for (double* p : e.points(code))
      t.transformVector(p);
  }
  void lengths(int code) {
    e.each([&](resbuf_16* rb) { if (rb->restype == code) t.scaleLength(&rb->resval.rreal); });
  }
};

int arcOrCircle(Job& j) {
  resbuf_16* r10 = j.e.first(10);
  resbuf_16* r40 = j.e.first(40);
  if (!r10 || !r40 || !j.added.reserve(1))
    return -1;
  resbuf_16* r50 = j.e.first(50);
  resbuf_16* r51 = j.e.first(51);
  double* points[] = {r10->resval.rpoint};
  std::vector<double*> angles;
  if (r50 && r51)
    angles = {&r50->resval.rreal, &r51->resval.rreal};
  j.t.transformOcs(j.extrusion, points, {}, angles);
  j.t.scaleLength(&r40->resval.rreal);
  j.finishExtrusion(r40);
  return 0;
}

int text(Job& j) {
  resbuf_16* anchor = nullptr;
  j.e.each([&](resbuf_16* rb) {
    int c = rb->restype;
    if (c == 6 || c == 8 || c == 62 || (c == 100 && !(anchor && anchor->restype == 100)))
      anchor = rb;
  });
  resbuf_16* r10 = j.e.first(10);
  if (!r10 || !anchor || !j.added.reserve(2))
    return -1;
  resbuf_16* r11 = j.e.first(11);
  resbuf_16* r50 = j.e.first(50);
  double zeroPoint[3] = {0, 0, 0};
  double zeroAngle = 0;
  double* points[] = {r10->resval.rpoint, r11 ? r11->resval.rpoint : zeroPoint};
  double* angles[] = {r50 ? &r50->resval.rreal : &zeroAngle};
  j.t.transformOcs(j.extrusion, points, {}, angles);
  j.lengths(40);
  if (j.general() && !r50 && !angleIsZero(zeroAngle))
    anchor = j.added.insertReal(anchor, 50, zeroAngle);
  j.finishExtrusion(anchor);
  return 0;
}

int dimension(Job& j) {
  resbuf_16* anchor = j.e.last({1, 41, 42, 51, 53, 70, 71, 72});
  if (!anchor || !j.added.reserve(2))
    return -1;
  resbuf_16* r50 = j.e.first(50);
  bool rotated = false;
  j.e.each([&](resbuf_16* rb) {
    if (rb->restype == 100 && rb->resval.rstring &&
        std::strcmp(rb->resval.rstring, "AcDbRotatedDimension") == 0)
      rotated = true;
  });
  for (int code : {10, 13, 14, 15})
    j.worldPoints(code);
  std::vector<double*> points;
  for (int code : {11, 12, 16})
    for (double* p : j.e.points(code))
      points.push_back(p);
  double zeroAngle = 0;
  double* angles[] = {r50 ? &r50->resval.rreal : &zeroAngle};
  j.t.transformOcs(j.extrusion, points, {}, angles);
  j.lengths(40);
  if (j.general() && rotated && !r50 && !angleIsZero(zeroAngle)) {
    resbuf_16* after = j.e.last({12, 13, 14});
    j.added.insertReal(after ? after : anchor, 50, zeroAngle);
  }
  j.finishExtrusion(anchor);
  return 0;
}

int ellipse(Job& j) {
  resbuf_16* r10 = j.e.first(10);
  resbuf_16* r11 = j.e.first(11);
  if (!r10 || !r11 || !j.added.reserve(1))
    return -1;
  double* centre = r10->resval.rpoint;
  double* axis = r11->resval.rpoint;
  double end[3] = {centre[0] + axis[0], centre[1] + axis[1], centre[2] + axis[2]};
  j.t.transformPoint(centre);
  j.t.transformPoint(end);
  if (j.general())
    for (int i = 0; i < 3; ++i)
      axis[i] = end[i] - centre[i];
  j.t.transformExtrusion(j.extrusion);
  j.finishExtrusion(r11);
  return 0;
}

int hatch(Job& j) {
  resbuf_16* r10 = j.e.first(10);
  if (!r10 || !j.added.reserve(1))
    return -1;
  std::vector<double*> points, directions, angles;
  int edgeType = 0;
  j.e.each([&](resbuf_16* rb) {
    switch (rb->restype) {
    case 92: edgeType = 0; break;
    case 72: edgeType = rb->resval.rint; break;
    case 10: points.push_back(rb->resval.rpoint); break;
    case 11: (edgeType == 3 ? directions : points).push_back(rb->resval.rpoint); break;
    case 50:
    case 51:
      if (edgeType != 3)
        angles.push_back(&rb->resval.rreal);
      break;
    case 40:
      if (edgeType == 2)
        j.t.scaleLength(&rb->resval.rreal);
      break;
    }
  });
  j.t.transformOcs(j.extrusion, points, directions, angles);
  if (j.general()) {
    // The boundary lies in the plane; its height is the elevation point's.
    double* elevation = r10->resval.rpoint;
    for (double* p : points)
      if (p != elevation)
        p[2] = 0;
    for (double* d : directions)
      d[2] = 0;
    elevation[0] = elevation[1] = 0;
  }
  j.finishExtrusion(r10);
  return 0;
}

int insert(Job& j) {
  resbuf_16* r10 = j.e.first(10);
  if (!r10 || !j.added.reserve(5))
    return -1;
  resbuf_16* r41 = j.e.first(41);
  resbuf_16* r42 = j.e.first(42);
  resbuf_16* r43 = j.e.first(43);
  resbuf_16* r50 = j.e.first(50);
  double zeroAngle = 0;
  double* points[] = {r10->resval.rpoint};
  double* angles[] = {r50 ? &r50->resval.rreal : &zeroAngle};
  j.t.transformOcs(j.extrusion, points, {}, angles);
  if (!j.general())
    return 0;
  double s = j.t.scale();
  if (!withinTolerance(kExact, s, 1)) {
    auto scaleOrAdd = [&](resbuf_16* factor, resbuf_16* after, short code) {
      if (!factor)
        return j.added.insertReal(after, code, s);
      factor->resval.rreal *= s;
      return factor;
    };
    r41 = scaleOrAdd(r41, r10, 41);
    r42 = scaleOrAdd(r42, r41, 42);
    r43 = scaleOrAdd(r43, r42, 43);
  }
  resbuf_16* lastScale = r43 ? r43 : r42 ? r42 : r41 ? r41 : r10;
  if (!r50 && !angleIsZero(zeroAngle))
    r50 = j.added.insertReal(lastScale, 50, zeroAngle);
  j.finishExtrusion(r50 ? r50 : lastScale);
  return 0;
}

int leader(Job& j) {
  resbuf_16* anchor = j.e.last({10, 77, 340});
  if (!anchor || !j.added.reserve(1))
    return -1;
  j.worldPoints(10);
  for (int code : {211, 212, 213})
    j.directions(code);
  j.t.transformExtrusion(j.extrusion);
  j.finishExtrusion(anchor);
  return 0;
}

int lwpolyline(Job& j) {
  resbuf_16* anchor = j.e.last({10, 40, 41, 42});
  if (!anchor || !j.added.reserve(1))
    return -1;
  j.t.transformOcs(j.extrusion, j.e.points(10), {}, {});
  j.finishExtrusion(anchor);
  return 0;
}

int mline(Job& j) {
  resbuf_16* r10 = j.e.first(10);
  resbuf_16* style = j.e.first(2);
  if (!style)
    style = j.e.first(340);
  if (!r10 || !style || !j.added.reserve(2))
    return -1;
  resbuf_16* r40 = j.e.first(40);
  j.worldPoints(10);
  j.worldPoints(11);
  j.directions(12);
  j.directions(13);
  if (j.general()) {
    double s = j.t.scale();
    if (r40)
      r40->resval.rreal *= s;
    else if (!withinTolerance(kExact, s, 1))
      j.added.insertReal(style, 40, s);
  }
  j.t.transformExtrusion(j.extrusion);
  j.finishExtrusion(r10);
  return 0;
}

int mtext(Job& j) {
  resbuf_16* r10 = j.e.first(10);
  resbuf_16* anchor = j.e.last({1, 3, 7});
  if (!r10 || !anchor || !j.added.reserve(1))
    return -1;
  resbuf_16* r50 = j.e.first(50);
  j.t.transformPoint(r10->resval.rpoint);
  if (r50) {
    double* angles[] = {&r50->resval.rreal};
    j.t.transformOcs(j.extrusion, {}, {}, angles);
  } else {
    j.t.transformExtrusion(j.extrusion);
  }
  j.lengths(40);
  j.lengths(41);
  j.directions(11);
  j.finishExtrusion(anchor);
  return 0;
}

int polyline(Job& j) {
  resbuf_16* r10 = j.e.first(10);
  if (!r10 || !j.added.reserve(1))
    return -1;
  resbuf_16* r70 = j.e.first(70);
  bool is2d = !(r70 && (r70->resval.rint & (8 | 16)));
  j.t.rememberPolyline(j.extrusion, is2d);
  // The elevation is a height over the polyline's own plane: it goes with
  // the plane, so it is taken through the object coordinate systems.
  double* elevation = r10->resval.rpoint;
  double* points[] = {elevation};
  j.t.transformOcs(j.extrusion, points, {}, {});
  if (j.general())
    elevation[0] = elevation[1] = 0;
  resbuf_16* anchor = j.e.last({72, 73, 74, 75});
  j.finishExtrusion(anchor ? anchor : r10);
  return 0;
}

int vertex(Job& j) {
  if (j.t.polylineIs2d()) {
    double extrusion[3];
    std::memcpy(extrusion, j.t.polylineExtrusion(), sizeof extrusion);
    j.t.transformOcs(extrusion, j.e.points(10), {}, {});
  } else {
    j.worldPoints(10);
  }
  return 0;
}

int solid(Job& j) {
  resbuf_16* anchor = j.e.last({10, 11, 12, 13, 39});
  if ((!j.r210 && !anchor) || !j.added.reserve(1))
    return -1;
  std::vector<double*> points;
  for (int code : {10, 11, 12, 13})
    for (double* p : j.e.points(code))
      points.push_back(p);
  j.t.transformOcs(j.extrusion, points, {}, {});
  j.finishExtrusion(anchor);
  return 0;
}

int table(Job& j) {
  resbuf_16* anchor = j.e.last({11, 41, 42, 43, 44, 45, 50, 70, 71});
  if ((!j.r210 && !anchor) || !j.added.reserve(1))
    return -1;
  j.worldPoints(10);
  j.directions(11);
  j.t.transformExtrusion(j.extrusion);
  j.finishExtrusion(anchor);
  return 0;
}

int rayOrXline(Job& j) {
  if (j.t.kind() == resbuf_transform::kExtents)
    return 0;
  j.worldPoints(10);
  j.directions(11);
  return 0;
}

}  // namespace

int resbuf_transform::xformEnt(resbuf_16* list) {
  if (m_kind == kIdentity)
    return 0;
  resbuf_16* type = list;
  while (type && type->restype != 0)
    type = type->rbnext;
  if (!type || !type->resval.rstring)
    return -1;

  const char* name = type->resval.rstring;
  auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  Job job(*this, type);
  if (is("POINT")) {
    job.worldPoints(10);
    return 0;
  }
  if (is("LINE")) {
    job.worldPoints(10);
    job.worldPoints(11);
    return 0;
  }
  if (is("RAY") || is("XLINE"))
    return rayOrXline(job);
  if (is("ARC") || is("CIRCLE"))
    return arcOrCircle(job);
  if (is("TEXT") || is("ATTRIB") || is("ATTDEF"))
    return text(job);
  if (is("DIMENSION"))
    return dimension(job);
  if (is("ELLIPSE"))
    return ellipse(job);
  if (is("HATCH"))
    return hatch(job);
  if (is("INSERT"))
    return insert(job);
  if (is("LEADER"))
    return leader(job);
  if (is("LWPOLYLINE"))
    return lwpolyline(job);
  if (is("MLINE"))
    return mline(job);
  if (is("MTEXT"))
    return mtext(job);
  if (is("POLYLINE"))
    return polyline(job);
  if (is("VERTEX"))
    return vertex(job);
  if (is("SOLID"))
    return solid(job);
  if (is("ACAD_TABLE"))
    return table(job);
  OutputDebugStringA("resbuf_transform::xformEnt - Unsupported entity");
  return -1;
}
