// Old-style polylines with their vertices, and lightweight polylines.
#include <cmath>

#include "database_impl.h"
#include "entity_util.h"
#include "gcdb/GcDbTransactionManager.h"
#include "schema.h"

using namespace vl::db;

namespace {

// Copies: the group's text moves when the list grows.
std::string firstMarker(const GroupList& data) {
  for (const Group& g : data.items)
    if (g.code() == 100) return std::string(g.asString());
  return {};
}

// The marker of a vertex's own section (the second one).
std::string vertexMarker(const GroupList& data) {
  bool seenFirst = false;
  for (const Group& g : data.items)
    if (g.code() == 100) {
      if (seenFirst) return std::string(g.asString());
      seenFirst = true;
    }
  return {};
}

GcGeVector3d unitNormal(const GcGeVector3d& n, const GcGeMatrix3d& xform) {
  GcGeVector3d m = n;
  m.transformBy(xform);
  double len = m.length();
  return len > 0 ? m / len : n;
}

bool reverses(const GcGeVector3d& n, const GcGeMatrix3d& xform, const GcGeVector3d& n2) {
  GcGeMatrix3d p = ocsToWorld(n);
  GcGeVector3d x = p * GcGeVector3d(1, 0, 0), y = p * GcGeVector3d(0, 1, 0);
  x.transformBy(xform);
  y.transformBy(xform);
  return x.crossProduct(y).dotProduct(n2) < 0;
}

}  // namespace

GCRX_DEFINE_MEMBERS(GcDb2dPolyline, GcDbCurve, u"POLYLINE", &make<GcDb2dPolyline>)

GcDb2dPolyline::GcDb2dPolyline() {
  if (bareConstruction()) return;
  m_data = initialSections("POLYLINE");
  std::string m = firstMarker(m_data);
  setInt16In(m_data, m, 66, 1);
  setPointIn(m_data, m, 10, GcGePoint3d());
  setInt16In(m_data, m, 70, 0);
}

GcDb2dPolyline::~GcDb2dPolyline() {
  for (GcDbEntity* e : m_pending) delete e;
}

int GcDb2dPolyline::polylineFlags() const { return static_cast<int>(intIn(m_data, firstMarker(m_data), 70)); }
bool GcDb2dPolyline::isClosed() const { return polylineFlags() & 1; }
double GcDb2dPolyline::elevation() const { return pointIn(m_data, firstMarker(m_data), 10).z; }
GcGeVector3d GcDb2dPolyline::normal() const { return normalIn(m_data, firstMarker(m_data)); }

Gcad::ErrorStatus GcDb2dPolyline::makeClosed() {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setInt16In(m_data, firstMarker(m_data), 70, polylineFlags() | 1);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDb2dPolyline::makeOpen() {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setInt16In(m_data, firstMarker(m_data), 70, polylineFlags() & ~1);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDb2dPolyline::setElevation(double z) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string m(firstMarker(m_data));
  setPointIn(m_data, m, 10, GcGePoint3d(0, 0, z));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDb2dPolyline::appendVertex(GcDbObjectId& id, GcDb2dVertex* vertex) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!vertex) return Gcad::eNullObjectPointer;
  if (vertex->stub()) return Gcad::eAlreadyInDb;
  markModified();
  if (!m_stub || !m_stub->db) {
    m_pending.push_back(vertex);
    id = GcDbObjectId();
    return Gcad::eOk;
  }
  Stub* s = addSubEntity(m_stub->db, m_stub, m_layer, vertex, m_subs, m_seqend);
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

GcDbObjectIterator* GcDb2dPolyline::vertexIterator() const { return new GcDbObjectIterator(m_subs); }

Gcad::ErrorStatus GcDb2dPolyline::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string m(firstMarker(m_data));
  bool threeD = (polylineFlags() & (8 | 16 | 64)) != 0;
  GcGeVector3d n = normal();
  GcGeVector3d n2 = threeD ? n : unitNormal(n, xform);
  bool mirrored = !threeD && reverses(n, xform, n2);
  if (!threeD && planeScale(n, xform) < 0) return Gcad::eCannotScaleNonUniformly;
  double elev = elevation();
  for (Stub* s : m_subs) {
    if (!s->object) continue;
    GroupList& v = s->object->groups();
    std::string vm(vertexMarker(v));
    GcGePoint3d p = pointIn(v, vm, 10);
    if (threeD) {
      p.transformBy(xform);
    } else {
      p.z = elev;
      p.transformBy(ocsToWorld(n));
      p.transformBy(xform);
      p.transformBy(worldToOcs(n2));
      elev = p.z;  // every vertex shares the new elevation
      p.z = 0;
    }
    setPointIn(v, vm, 10, p);
    if (mirrored && v.findIn(vm, 42) >= 0) setRealIn(v, vm, 42, -realIn(v, vm, 42));
  }
  if (!threeD) {
    if (m_subs.empty()) {
      GcGePoint3d e(0, 0, elev);
      e.transformBy(ocsToWorld(n));
      e.transformBy(xform);
      e.transformBy(worldToOcs(n2));
      elev = e.z;
    }
    setPointIn(m_data, m, 10, GcGePoint3d(0, 0, elev));
    setNormalIn(m_data, m, n2);
  }
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDb2dVertex, GcDbEntity, u"VERTEX", &make<GcDb2dVertex>)

GcDb2dVertex::GcDb2dVertex() {
  if (bareConstruction()) return;
  m_data = initialSections("VERTEX");
  std::string m(vertexMarker(m_data));
  setPointIn(m_data, m, 10, GcGePoint3d());
  setInt16In(m_data, m, 70, 0);
}

GcDb2dVertex::GcDb2dVertex(const GcGePoint3d& position, double bulge, double startWidth,
                           double endWidth)
    : GcDb2dVertex() {
  std::string m(vertexMarker(m_data));
  setPointIn(m_data, m, 10, position);
  if (startWidth != 0) setRealIn(m_data, m, 40, startWidth);
  if (endWidth != 0) setRealIn(m_data, m, 41, endWidth);
  if (bulge != 0) setRealIn(m_data, m, 42, bulge);
}

GcGePoint3d GcDb2dVertex::position() const { return pointIn(m_data, vertexMarker(m_data), 10); }
double GcDb2dVertex::bulge() const { return realIn(m_data, vertexMarker(m_data), 42); }
double GcDb2dVertex::startWidth() const { return realIn(m_data, vertexMarker(m_data), 40); }
double GcDb2dVertex::endWidth() const { return realIn(m_data, vertexMarker(m_data), 41); }
int GcDb2dVertex::vertexFlags() const { return static_cast<int>(intIn(m_data, vertexMarker(m_data), 70)); }

Gcad::ErrorStatus GcDb2dVertex::setPosition(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, std::string(vertexMarker(m_data)), 10, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDb2dVertex::setBulge(double b) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, std::string(vertexMarker(m_data)), 42, b);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDb2dVertex::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, std::string(vertexMarker(m_data)), 10, xform * position());
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbPolyline, GcDbCurve, u"LWPOLYLINE", &make<GcDbPolyline>)

namespace {
constexpr const char* kPoly = "AcDbPolyline";
bool isVertexCode(int code) { return code == 40 || code == 41 || code == 42 || code == 91; }
}  // namespace

GcDbPolyline::GcDbPolyline() {
  if (bareConstruction()) return;
  m_data = initialSections("LWPOLYLINE");
  m_data.items.push_back(Group::int32(90, 0));
  m_data.items.push_back(Group::int16(70, 0));
}

std::vector<GcDbPolyline::Vertex> GcDbPolyline::vertices() const {
  std::vector<Vertex> out;
  int start = m_data.markerIndex(kPoly);
  for (int i = start + 1; i < m_data.size(); ++i) {
    if (m_data[i].code() == 100) break;
    if (m_data[i].code() != 10) continue;
    int end = i + 1;
    while (end < m_data.size() && isVertexCode(m_data[end].code())) ++end;
    out.push_back({i, end});
    i = end - 1;
  }
  return out;
}

void GcDbPolyline::updateCount() {
  m_data.set(kPoly, Group::int32(90, static_cast<std::int32_t>(vertices().size())));
}

unsigned int GcDbPolyline::numVerts() const { return static_cast<unsigned int>(vertices().size()); }

Gcad::ErrorStatus GcDbPolyline::getPointAt(unsigned int index, GcGePoint2d& p) const {
  auto v = vertices();
  if (index >= v.size()) return Gcad::eInvalidIndex;
  const double* q = m_data[v[index].at].asPoint();
  p.set(q[0], q[1]);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPolyline::getPointAt(unsigned int index, GcGePoint3d& p) const {
  GcGePoint2d q;
  Gcad::ErrorStatus es = getPointAt(index, q);
  if (es != Gcad::eOk) return es;
  p = ocsToWorld(normal()) * GcGePoint3d(q.x, q.y, elevation());
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPolyline::addVertexAt(unsigned int index, const GcGePoint2d& p, double bulge,
                                            double startWidth, double endWidth) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto v = vertices();
  if (index > v.size()) return Gcad::eInvalidIndex;
  int at;
  if (index < v.size()) {
    at = v[index].at;
  } else if (!v.empty()) {
    at = v.back().end;
  } else {
    // After the polyline's own groups, before 210.
    int end = m_data.sectionEnd(kPoly);
    at = end;
    for (int i = m_data.markerIndex(kPoly) + 1; i < end; ++i)
      if (m_data[i].code() == 210) {
        at = i;
        break;
      }
  }
  GroupVector groups;
  groups.push_back(Group::point(10, p.x, p.y, 0, true));
  if (startWidth >= 0 && endWidth >= 0 && (startWidth != 0 || endWidth != 0)) {
    groups.push_back(Group::real(40, startWidth));
    groups.push_back(Group::real(41, endWidth));
  }
  if (bulge != 0) groups.push_back(Group::real(42, bulge));
  m_data.items.insert(m_data.items.begin() + at, groups.begin(), groups.end());
  updateCount();
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPolyline::removeVertexAt(unsigned int index) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto v = vertices();
  if (index >= v.size()) return Gcad::eInvalidIndex;
  m_data.items.erase(m_data.items.begin() + v[index].at, m_data.items.begin() + v[index].end);
  updateCount();
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPolyline::setPointAt(unsigned int index, const GcGePoint2d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto v = vertices();
  if (index >= v.size()) return Gcad::eInvalidIndex;
  m_data[v[index].at].setPoint(p.x, p.y, 0);
  m_data[v[index].at].setTwoD(true);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  auto v = vertices();
  if (index >= v.size()) return Gcad::eInvalidIndex;
  bulge = 0;
  for (int i = v[index].at + 1; i < v[index].end; ++i)
    if (m_data[i].code() == 42) bulge = m_data[i].asReal();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto v = vertices();
  if (index >= v.size()) return Gcad::eInvalidIndex;
  for (int i = v[index].at + 1; i < v[index].end; ++i)
    if (m_data[i].code() == 42) {
      m_data[i].setReal(bulge);
      markModified();
      return Gcad::eOk;
    }
  int at = v[index].end;
  for (int i = v[index].at + 1; i < v[index].end; ++i)
    if (m_data[i].code() == 91) at = i;
  m_data.items.insert(m_data.items.begin() + at, Group::real(42, bulge));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPolyline::getWidthsAt(unsigned int index, double& startWidth,
                                            double& endWidth) const {
  auto v = vertices();
  if (index >= v.size()) return Gcad::eInvalidIndex;
  startWidth = endWidth = getConstantWidth();
  for (int i = v[index].at + 1; i < v[index].end; ++i) {
    if (m_data[i].code() == 40) startWidth = m_data[i].asReal();
    if (m_data[i].code() == 41) endWidth = m_data[i].asReal();
  }
  return Gcad::eOk;
}

bool GcDbPolyline::isClosed() const { return intIn(m_data, kPoly, 70) & 1; }

void GcDbPolyline::setClosed(bool closed) {
  if (!writable()) return;
  int flags = static_cast<int>(intIn(m_data, kPoly, 70));
  setInt16In(m_data, kPoly, 70, closed ? (flags | 1) : (flags & ~1));
  markModified();
}

double GcDbPolyline::elevation() const { return realIn(m_data, kPoly, 38); }

void GcDbPolyline::setElevation(double z) {
  if (!writable()) return;
  setRealIn(m_data, kPoly, 38, z);
  markModified();
}

double GcDbPolyline::getConstantWidth() const { return realIn(m_data, kPoly, 43); }
GcGeVector3d GcDbPolyline::normal() const { return normalIn(m_data, kPoly); }

void GcDbPolyline::setNormal(const GcGeVector3d& n) {
  if (!writable()) return;
  setNormalIn(m_data, kPoly, n.normal());
  markModified();
}

Gcad::ErrorStatus GcDbPolyline::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  double s = planeScale(n, xform);
  if (s < 0) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d n2 = unitNormal(n, xform);
  bool mirrored = reverses(n, xform, n2);
  GcGeMatrix3d toNew = worldToOcs(n2) * xform * ocsToWorld(n);
  double elev = elevation();
  double newElev = (toNew * GcGePoint3d(0, 0, elev)).z;
  for (const Vertex& v : vertices()) {
    const double* q = m_data[v.at].asPoint();
    GcGePoint3d p = toNew * GcGePoint3d(q[0], q[1], elev);
    m_data[v.at].setPoint(p.x, p.y, 0);
    m_data[v.at].setTwoD(true);
    newElev = p.z;
    for (int i = v.at + 1; i < v.end; ++i) {
      if (m_data[i].code() == 42 && mirrored) m_data[i].setReal(-m_data[i].asReal());
      if (m_data[i].code() == 40 || m_data[i].code() == 41) m_data[i].setReal(m_data[i].asReal() * s);
    }
  }
  if (m_data.findIn(kPoly, 43) >= 0) setRealIn(m_data, kPoly, 43, getConstantWidth() * s);
  if (m_data.findIn(kPoly, 38) >= 0 || std::abs(newElev) > 1e-14) {
    // 38 sits before the vertices.
    int at = m_data.findIn(kPoly, 38);
    if (at >= 0) m_data[at].setReal(newElev);
    else {
      auto v = vertices();
      int insertAt = v.empty() ? m_data.sectionEnd(kPoly) : v.front().at;
      m_data.items.insert(m_data.items.begin() + insertAt, Group::real(38, newElev));
    }
  }
  setNormalIn(m_data, kPoly, n2);
  markModified();
  return Gcad::eOk;
}
