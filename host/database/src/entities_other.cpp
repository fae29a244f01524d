// Hatches, leaders, dimensions, viewports and the entities kept mostly as
// their groups (multilines, wipeouts, images, multileaders).
#include <cmath>

#include "database_impl.h"
#include "entity_util.h"
#include "gcdb/GcDbSymbolTables.h"
#include "schema.h"
#include "text_util.h"

using namespace vl::db;

namespace {

constexpr const char* kHatch = "AcDbHatch";
constexpr const char* kLeader = "AcDbLeader";
constexpr const char* kDimension = "AcDbDimension";
constexpr const char* kViewport = "AcDbViewport";
constexpr double kDegree = kPi / 180.0;

GcGeVector3d unitNormal(const GcGeVector3d& n, const GcGeMatrix3d& xform) {
  GcGeVector3d m = n;
  m.transformBy(xform);
  double len = m.length();
  return len > 0 ? m / len : n;
}

DatabaseImpl* dbOf(const GcDbEntity* e) {
  return e->stub() && e->stub()->db ? e->stub()->db : implOf(nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbHatch, GcDbEntity, u"HATCH", &make<GcDbHatch>)

GcDbHatch::GcDbHatch() {
  if (bareConstruction()) return;
  m_data = initialSections("HATCH");
  setPointIn(m_data, kHatch, 10, GcGePoint3d());
  m_data.items.push_back(Group::point(210, 0, 0, 1));
  m_data.items.push_back(Group::string(2, "SOLID"));
  m_data.items.push_back(Group::int16(70, 1));
  m_data.items.push_back(Group::int16(71, 0));
  m_data.items.push_back(Group::int32(91, 0));
  m_data.items.push_back(Group::int16(75, 0));
  m_data.items.push_back(Group::int16(76, 1));
  m_data.items.push_back(Group::int32(98, 0));
}

GcChar* GcDbHatch::patternName() const { return newWide(stringIn(m_data, kHatch, 2)); }
GcDbHatch::HatchPatternType GcDbHatch::patternType() const {
  return static_cast<HatchPatternType>(intIn(m_data, kHatch, 76, kPreDefined));
}
double GcDbHatch::patternScale() const { return realIn(m_data, kHatch, 41, 1.0); }
double GcDbHatch::patternAngle() const { return realIn(m_data, kHatch, 52) * kDegree; }
double GcDbHatch::patternSpace() const { return realIn(m_data, kHatch, 41, 1.0); }
bool GcDbHatch::isSolidFill() const { return intIn(m_data, kHatch, 70) & 1; }
bool GcDbHatch::associative() const { return intIn(m_data, kHatch, 71) != 0; }
int GcDbHatch::numLoops() const { return static_cast<int>(intIn(m_data, kHatch, 91)); }
double GcDbHatch::elevation() const { return pointIn(m_data, kHatch, 10).z; }
GcGeVector3d GcDbHatch::normal() const { return normalIn(m_data, kHatch); }

Gcad::ErrorStatus GcDbHatch::setPattern(HatchPatternType type, const GcChar* name) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string n = toUtf8(name);
  setStringIn(m_data, kHatch, 2, n);
  setInt16In(m_data, kHatch, 70, sameName(n, "SOLID") ? 1 : 0);
  setInt16In(m_data, kHatch, 76, type);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbHatch::setPatternScale(double s) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!(s > 0)) return Gcad::eInvalidInput;
  // Pattern angle and scale come after the pattern type.
  int at = m_data.findIn(kHatch, 41);
  if (at >= 0) m_data[at].setReal(s);
  else {
    int type = m_data.findIn(kHatch, 76);
    int angle = m_data.findIn(kHatch, 52);
    int pos = angle >= 0 ? angle + 1 : type >= 0 ? type + 1 : m_data.sectionEnd(kHatch);
    m_data.items.insert(m_data.items.begin() + pos, Group::real(41, s));
  }
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbHatch::setPatternAngle(double a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  int at = m_data.findIn(kHatch, 52);
  if (at >= 0) m_data[at].setReal(a / kDegree);
  else {
    int type = m_data.findIn(kHatch, 76);
    int pos = type >= 0 ? type + 1 : m_data.sectionEnd(kHatch);
    m_data.items.insert(m_data.items.begin() + pos, Group::real(52, a / kDegree));
  }
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbHatch::setAssociative(bool on) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setInt16In(m_data, kHatch, 71, on ? 1 : 0);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbHatch::getPatternLines(std::vector<GcDbHatchPatternLine>& lines) const {
  lines.clear();
  int at = m_data.findIn(kHatch, 78);
  if (at < 0) return Gcad::eOk;
  int count = static_cast<int>(m_data[at].asInt());
  int i = at + 1;
  for (int n = 0; n < count && i < m_data.size(); ++n) {
    GcDbHatchPatternLine line;
    if (m_data[i].code() != 53) break;
    line.angle = m_data[i++].asReal() * kDegree;
    if (i < m_data.size() && m_data[i].code() == 43) line.basePoint.x = m_data[i++].asReal();
    if (i < m_data.size() && m_data[i].code() == 44) line.basePoint.y = m_data[i++].asReal();
    if (i < m_data.size() && m_data[i].code() == 45) line.offset.x = m_data[i++].asReal();
    if (i < m_data.size() && m_data[i].code() == 46) line.offset.y = m_data[i++].asReal();
    int dashes = 0;
    if (i < m_data.size() && m_data[i].code() == 79) dashes = static_cast<int>(m_data[i++].asInt());
    for (int d = 0; d < dashes && i < m_data.size() && m_data[i].code() == 49; ++d)
      line.dashes.push_back(m_data[i++].asReal());
    lines.push_back(std::move(line));
  }
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbHatch::setPatternLines(const std::vector<GcDbHatchPatternLine>& lines) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  // Drop the old definition lines.
  int at = m_data.findIn(kHatch, 78);
  if (at >= 0) {
    int end = at + 1;
    while (end < m_data.size()) {
      int c = m_data[end].code();
      if (c != 53 && c != 43 && c != 44 && c != 45 && c != 46 && c != 79 && c != 49) break;
      ++end;
    }
    m_data.items.erase(m_data.items.begin() + at, m_data.items.begin() + end);
  } else {
    int seeds = m_data.findIn(kHatch, 98);
    int pixel = m_data.findIn(kHatch, 47);
    at = pixel >= 0 ? pixel : seeds >= 0 ? seeds : m_data.sectionEnd(kHatch);
  }
  GroupVector groups;
  groups.push_back(Group::int16(78, static_cast<int>(lines.size())));
  for (const GcDbHatchPatternLine& l : lines) {
    groups.push_back(Group::real(53, l.angle / kDegree));
    groups.push_back(Group::real(43, l.basePoint.x));
    groups.push_back(Group::real(44, l.basePoint.y));
    groups.push_back(Group::real(45, l.offset.x));
    groups.push_back(Group::real(46, l.offset.y));
    groups.push_back(Group::int16(79, static_cast<int>(l.dashes.size())));
    for (double d : l.dashes) groups.push_back(Group::real(49, d));
  }
  m_data.items.insert(m_data.items.begin() + at, groups.begin(), groups.end());
  markModified();
  return Gcad::eOk;
}

GcDbObjectIdArray GcDbHatch::boundaryIds() const {
  GcDbObjectIdArray ids;
  int start = m_data.markerIndex(kHatch);
  for (int i = start + 1; i < m_data.size() && m_data[i].code() != 100; ++i)
    if (m_data[i].code() == 330 && m_data[i].asId()) ids.append(GcDbObjectId::fromStub(m_data[i].asId()));
  return ids;
}

Gcad::ErrorStatus GcDbHatch::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  double s = planeScale(n, xform);
  if (s < 0) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d n2 = unitNormal(n, xform);
  GcGeMatrix3d toNew = worldToOcs(n2) * xform * ocsToWorld(n);
  double turn = transformAngle(0, n, xform, n2);
  GcGeMatrix3d linear = toNew;
  linear(0, 3) = linear(1, 3) = linear(2, 3) = 0;
  GcGeVector3d x = toNew * GcGeVector3d(1, 0, 0), y = toNew * GcGeVector3d(0, 1, 0);
  bool mirrored = x.crossProduct(y).z < 0;
  double elev = elevation();
  auto point2 = [&](Group& g) {
    const double* q = g.asPoint();
    GcGePoint3d p = toNew * GcGePoint3d(q[0], q[1], elev);
    bool twoD = g.isTwoD();
    g.setPoint(p.x, p.y, 0);
    g.setTwoD(twoD);
  };
  auto vector2 = [&](Group& g) {
    const double* q = g.asPoint();
    GcGeVector3d v = linear * GcGeVector3d(q[0], q[1], 0);
    bool twoD = g.isTwoD();
    g.setPoint(v.x, v.y, 0);
    g.setTwoD(twoD);
  };
  auto angle = [&](double degrees) {
    double a = transformAngle(degrees * kDegree, n, xform, n2);
    return a / kDegree;
  };
  int start = m_data.markerIndex(kHatch);
  enum { Head, Loops, Pattern, Seeds, Tail } part = Head;
  int edge = 0;
  bool polyLoop = false;
  for (int i = start + 1; i < m_data.size() && m_data[i].code() != 100; ++i) {
    Group& g = m_data[i];
    int c = g.code();
    if (part == Head) {
      if (c == 10) {
        GcGePoint3d e = toNew * GcGePoint3d(0, 0, elev);
        g.setPoint(0, 0, e.z);
      } else if (c == 210) {
        g.setPoint(n2.x, n2.y, n2.z);
      } else if (c == 91) {
        part = Loops;
      }
      continue;
    }
    if (part == Loops) {
      if (c == 92) {
        polyLoop = (g.asInt() & 2) != 0;
        edge = 0;
      } else if (c == 72 && !polyLoop) {
        edge = static_cast<int>(g.asInt());
      } else if (c == 10) {
        point2(g);
      } else if (c == 11) {
        if (edge == 3) vector2(g);
        else point2(g);
      } else if ((c == 12 || c == 13) && edge == 4) {
        vector2(g);
      } else if (c == 40 && edge == 2) {
        g.setReal(g.asReal() * s);
      } else if ((c == 50 || c == 51) && (edge == 2 || edge == 3)) {
        g.setReal(angle(g.asReal()));
      } else if (c == 73 && (edge == 2 || edge == 3) && mirrored) {
        g.setInt(g.asInt() ? 0 : 1);
      } else if (c == 42 && polyLoop && mirrored) {
        g.setReal(-g.asReal());
      } else if (c == 75) {
        part = Pattern;
      }
      continue;
    }
    if (part == Pattern) {
      if (c == 52) g.setReal(std::fmod(g.asReal() + turn / kDegree, 360.0));
      else if (c == 41) g.setReal(g.asReal() * s);
      else if (c == 53) g.setReal(std::fmod(g.asReal() + turn / kDegree, 360.0));
      else if (c == 43 && i + 1 < m_data.size() && m_data[i + 1].code() == 44) {
        GcGePoint3d p = toNew * GcGePoint3d(g.asReal(), m_data[i + 1].asReal(), elev);
        g.setReal(p.x);
        m_data[i + 1].setReal(p.y);
        ++i;
      } else if (c == 45 && i + 1 < m_data.size() && m_data[i + 1].code() == 46) {
        GcGeVector3d v = linear * GcGeVector3d(g.asReal(), m_data[i + 1].asReal(), 0);
        g.setReal(v.x);
        m_data[i + 1].setReal(v.y);
        ++i;
      } else if (c == 49) g.setReal(g.asReal() * s);
      else if (c == 98) part = Seeds;
      continue;
    }
    if (part == Seeds) {
      if (c == 10) point2(g);
      else part = Tail;
    }
  }
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbLeader, GcDbCurve, u"LEADER", &make<GcDbLeader>)

GcDbLeader::GcDbLeader() {
  if (bareConstruction()) return;
  m_data = initialSections("LEADER");
  m_data.items.push_back(Group::string(3, "Standard"));
  m_data.items.push_back(Group::int16(71, 1));
  m_data.items.push_back(Group::int16(72, 0));
  m_data.items.push_back(Group::int16(73, 3));
  m_data.items.push_back(Group::int16(74, 0));
  m_data.items.push_back(Group::int16(75, 0));
  m_data.items.push_back(Group::real(40, 0));
  m_data.items.push_back(Group::real(41, 0));
  m_data.items.push_back(Group::int16(76, 0));
}

int GcDbLeader::numVertices() const {
  int n = 0;
  for (const Group& g : m_data.items)
    if (g.code() == 10) ++n;
  return n;
}

GcGePoint3d GcDbLeader::vertexAt(int index) const {
  int n = 0;
  for (const Group& g : m_data.items)
    if (g.code() == 10 && n++ == index) return {g.asPoint()[0], g.asPoint()[1], g.asPoint()[2]};
  return {};
}

Gcad::ErrorStatus GcDbLeader::setVertexAt(int index, const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  int n = 0;
  for (Group& g : m_data.items)
    if (g.code() == 10 && n++ == index) {
      g.setPoint(p.x, p.y, p.z);
      markModified();
      return Gcad::eOk;
    }
  return Gcad::eInvalidIndex;
}

Gcad::ErrorStatus GcDbLeader::appendVertex(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  int last = -1;
  for (int i = 0; i < m_data.size(); ++i)
    if (m_data[i].code() == 10 || m_data[i].code() == 76) last = i;
  int at = last >= 0 ? last + 1 : m_data.sectionEnd(kLeader);
  m_data.items.insert(m_data.items.begin() + at, Group::point(10, p.x, p.y, p.z));
  m_data.set(kLeader, Group::int16(76, numVertices()));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLeader::attachAnnotation(GcDbObjectId annotation) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!annotation.stub()) return Gcad::eNullObjectId;
  m_data.set(kLeader, Group::id(340, annotation.stub()));
  setInt16In(m_data, kLeader, 73, 0);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLeader::detachAnnotation() {
  if (!writable()) return Gcad::eNotOpenForWrite;
  m_data.removeAll(340);
  setInt16In(m_data, kLeader, 73, 3);
  markModified();
  return Gcad::eOk;
}

GcDbObjectId GcDbLeader::annotationObjId() const { return GcDbObjectId::fromStub(m_data.id(340)); }

GcDbObjectId GcDbLeader::dimensionStyle() const {
  DatabaseImpl* db = dbOf(this);
  if (!db) return GcDbObjectId();
  return GcDbObjectId::fromStub(db->findRecord(db->dimStyleTable, stringIn(m_data, kLeader, 3)));
}

Gcad::ErrorStatus GcDbLeader::setDimensionStyle(GcDbObjectId style) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto* rec = style.stub() ? GcDbDimStyleTableRecord::cast(style.stub()->object) : nullptr;
  if (!rec) return Gcad::eWrongObjectType;
  setStringIn(m_data, kLeader, 3, rec->nameUtf8());
  markModified();
  return Gcad::eOk;
}

bool GcDbLeader::hasArrowHead() const { return intIn(m_data, kLeader, 71, 1) != 0; }
GcGeVector3d GcDbLeader::normal() const { return normalIn(m_data, kLeader); }

Gcad::ErrorStatus GcDbLeader::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  GcGeVector3d n2 = unitNormal(n, xform);
  for (Group& g : m_data.items) {
    int c = g.code();
    if (g.type() != GroupType::Point) continue;
    const double* q = g.asPoint();
    if (c == 10) {
      GcGePoint3d p = xform * GcGePoint3d(q[0], q[1], q[2]);
      g.setPoint(p.x, p.y, p.z);
    } else if (c == 211 || c == 212 || c == 213) {
      GcGeVector3d v = xform * GcGeVector3d(q[0], q[1], q[2]);
      g.setPoint(v.x, v.y, v.z);
    }
  }
  setNormalIn(m_data, kLeader, n2);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbDimension, GcDbEntity, u"DIMENSION", &make<GcDbDimension>)

GcDbDimension::GcDbDimension() {
  if (bareConstruction()) return;
  m_data = initialSections("DIMENSION");
  setPointIn(m_data, kDimension, 10, GcGePoint3d());
  setPointIn(m_data, kDimension, 11, GcGePoint3d());
  setInt16In(m_data, kDimension, 70, 0);
  setStringIn(m_data, kDimension, 3, "Standard");
}

GcDbObjectId GcDbDimension::dimBlockId() const {
  DatabaseImpl* db = dbOf(this);
  std::string_view name = stringIn(m_data, kDimension, 2);
  if (!db || name.empty()) return GcDbObjectId();
  return GcDbObjectId::fromStub(db->findRecord(db->blockTable, name));
}

Gcad::ErrorStatus GcDbDimension::setDimBlockId(GcDbObjectId block) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto* rec = block.stub() ? GcDbBlockTableRecord::cast(block.stub()->object) : nullptr;
  if (!rec) return Gcad::eWrongObjectType;
  setStringIn(m_data, kDimension, 2, rec->nameUtf8());
  markModified();
  return Gcad::eOk;
}

GcDbObjectId GcDbDimension::dimensionStyle() const {
  DatabaseImpl* db = dbOf(this);
  if (!db) return GcDbObjectId();
  return GcDbObjectId::fromStub(db->findRecord(db->dimStyleTable, stringIn(m_data, kDimension, 3)));
}

Gcad::ErrorStatus GcDbDimension::setDimensionStyle(GcDbObjectId style) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto* rec = style.stub() ? GcDbDimStyleTableRecord::cast(style.stub()->object) : nullptr;
  if (!rec) return Gcad::eWrongObjectType;
  setStringIn(m_data, kDimension, 3, rec->nameUtf8());
  markModified();
  return Gcad::eOk;
}

GcGePoint3d GcDbDimension::textPosition() const {
  return ocsToWorld(normal()) * pointIn(m_data, kDimension, 11);
}

Gcad::ErrorStatus GcDbDimension::setTextPosition(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kDimension, 11, worldToOcs(normal()) * p);
  markModified();
  return Gcad::eOk;
}

GcChar* GcDbDimension::dimensionText() const { return newWide(stringIn(m_data, kDimension, 1)); }

Gcad::ErrorStatus GcDbDimension::setDimensionText(const GcChar* text) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kDimension, 1, toUtf8(text));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDimension::measurement(double& value) const {
  int i = m_data.findIn(kDimension, 42);
  if (i < 0) return Gcad::eNotApplicable;
  value = m_data[i].asReal();
  return Gcad::eOk;
}

int GcDbDimension::dimensionType() const { return static_cast<int>(intIn(m_data, kDimension, 70) & 7); }
GcGeVector3d GcDbDimension::normal() const { return normalIn(m_data, kDimension); }

Gcad::ErrorStatus GcDbDimension::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  GcGeVector3d n2 = unitNormal(n, xform);
  GcGeMatrix3d ocs = worldToOcs(n2) * xform * ocsToWorld(n);
  for (Group& g : m_data.items) {
    int c = g.code();
    if (g.type() == GroupType::Point) {
      const double* q = g.asPoint();
      GcGePoint3d p(q[0], q[1], q[2]);
      if (c == 10 || c == 13 || c == 14 || c == 15) p = xform * p;
      else if (c == 11 || c == 12 || c == 16) p = ocs * p;
      else continue;
      g.setPoint(p.x, p.y, p.z);
    } else if ((c == 50 || c == 53) && g.type() == GroupType::Real) {
      g.setReal(transformAngle(g.asReal(), n, xform, n2));
    }
  }
  setNormalIn(m_data, kDimension, n2);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbViewport, GcDbEntity, u"VIEWPORT", &make<GcDbViewport>)

GcDbViewport::GcDbViewport() {
  if (bareConstruction()) return;
  m_data = initialSections("VIEWPORT");
  setPointIn(m_data, kViewport, 10, GcGePoint3d());
  setRealIn(m_data, kViewport, 40, 0);
  setRealIn(m_data, kViewport, 41, 0);
  setInt16In(m_data, kViewport, 68, 1);
  setInt16In(m_data, kViewport, 69, 2);
}

GcGePoint3d GcDbViewport::centerPoint() const { return pointIn(m_data, kViewport, 10); }
double GcDbViewport::width() const { return realIn(m_data, kViewport, 40); }
double GcDbViewport::height() const { return realIn(m_data, kViewport, 41); }
int GcDbViewport::number() const { return static_cast<int>(intIn(m_data, kViewport, 69)); }
bool GcDbViewport::isOn() const { return intIn(m_data, kViewport, 68) > 0; }
GcDbObjectId GcDbViewport::nonRectClipEntityId() const {
  return GcDbObjectId::fromStub(m_data.id(340));
}

Gcad::ErrorStatus GcDbViewport::setCenterPoint(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kViewport, 10, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbViewport::setWidth(double w) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kViewport, 40, w);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbViewport::setHeight(double h) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kViewport, 41, h);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbViewport::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  double s = planeScale(GcGeVector3d(0, 0, 1), xform);
  if (s < 0) return Gcad::eCannotScaleNonUniformly;
  setPointIn(m_data, kViewport, 10, xform * centerPoint());
  setRealIn(m_data, kViewport, 40, width() * s);
  setRealIn(m_data, kViewport, 41, height() * s);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbMline, GcDbEntity, u"MLINE", &make<GcDbMline>)
GcDbMline::GcDbMline() { if (!bareConstruction()) m_data = initialSections("MLINE"); }

GCRX_DEFINE_MEMBERS(GcDbWipeout, GcDbEntity, u"WIPEOUT", &make<GcDbWipeout>)
GcDbWipeout::GcDbWipeout() { if (!bareConstruction()) m_data = initialSections("WIPEOUT"); }

GCRX_DEFINE_MEMBERS(GcDbRasterImage, GcDbEntity, u"IMAGE", &make<GcDbRasterImage>)
GcDbRasterImage::GcDbRasterImage() { if (!bareConstruction()) m_data = initialSections("IMAGE"); }

GCRX_DEFINE_MEMBERS(GcDbMLeader, GcDbEntity, u"MULTILEADER", &make<GcDbMLeader>)
GcDbMLeader::GcDbMLeader() { if (!bareConstruction()) m_data = initialSections("MULTILEADER"); }
