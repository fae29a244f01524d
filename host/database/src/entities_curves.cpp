// Lines, points, circles, arcs, ellipses, construction lines, solids and
// faces.
#include <cmath>

#include "entity_util.h"
#include "schema.h"

using namespace vl::db;

namespace {

constexpr const char* kLine = "AcDbLine";
constexpr const char* kPoint = "AcDbPoint";
constexpr const char* kCircle = "AcDbCircle";
constexpr const char* kArc = "AcDbArc";
constexpr const char* kEllipse = "AcDbEllipse";
constexpr const char* kTrace = "AcDbTrace";
constexpr const char* kFace = "AcDbFace";

GcGeVector3d transformedNormal(const GcGeVector3d& n, const GcGeMatrix3d& xform) {
  GcGeVector3d m = n;
  m.transformBy(xform);
  double len = m.length();
  return len > 0 ? m / len : n;
}

// True when the transform turns the plane of the normal over (a mirror
// seen from the new normal).
bool reversesPlane(const GcGeVector3d& n, const GcGeMatrix3d& xform, const GcGeVector3d& newNormal) {
  GcGeMatrix3d p = ocsToWorld(n);
  GcGeVector3d x(1, 0, 0), y(0, 1, 0);
  x.transformBy(p);
  y.transformBy(p);
  x.transformBy(xform);
  y.transformBy(xform);
  return x.crossProduct(y).dotProduct(newNormal) < 0;
}

GcGePoint3d transformOcsPoint(const GcGePoint3d& p, const GcGeVector3d& n, const GcGeMatrix3d& xform,
                              const GcGeVector3d& newNormal) {
  GcGePoint3d w = p;
  w.transformBy(ocsToWorld(n));
  w.transformBy(xform);
  w.transformBy(worldToOcs(newNormal));
  return w;
}

double scaledThickness(double t, const GcGeVector3d& n, const GcGeMatrix3d& xform) {
  GcGeVector3d v = n * t;
  v.transformBy(xform);
  return t < 0 ? -v.length() : v.length();
}

}  // namespace

GCRX_DEFINE_MEMBERS(GcDbCurve, GcDbEntity, nullptr, nullptr)

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbLine, GcDbCurve, u"LINE", &make<GcDbLine>)

GcDbLine::GcDbLine() { if (!bareConstruction()) m_data = initialSections("LINE"); }

GcDbLine::GcDbLine(const GcGePoint3d& start, const GcGePoint3d& end) : GcDbLine() {
  setPointIn(m_data, kLine, 10, start);
  setPointIn(m_data, kLine, 11, end);
}

GcGePoint3d GcDbLine::startPoint() const { return pointIn(m_data, kLine, 10); }
GcGePoint3d GcDbLine::endPoint() const { return pointIn(m_data, kLine, 11); }
GcGeVector3d GcDbLine::normal() const { return normalIn(m_data, kLine); }
double GcDbLine::thickness() const { return realIn(m_data, kLine, 39); }

Gcad::ErrorStatus GcDbLine::setStartPoint(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kLine, 10, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLine::setEndPoint(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kLine, 11, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLine::setNormal(const GcGeVector3d& n) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setNormalIn(m_data, kLine, n.normal());
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLine::setThickness(double t) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kLine, 39, t);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLine::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  setPointIn(m_data, kLine, 10, xform * startPoint());
  setPointIn(m_data, kLine, 11, xform * endPoint());
  GcGeVector3d n2 = transformedNormal(n, xform);
  if (m_data.findIn(kLine, 39) >= 0) setRealIn(m_data, kLine, 39, scaledThickness(thickness(), n, xform));
  setNormalIn(m_data, kLine, n2);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbPoint, GcDbEntity, u"POINT", &make<GcDbPoint>)

GcDbPoint::GcDbPoint() {
  if (bareConstruction()) return;
  m_data = initialSections("POINT");
  setPointIn(m_data, kPoint, 10, GcGePoint3d());
}

GcDbPoint::GcDbPoint(const GcGePoint3d& position) : GcDbPoint() { setPointIn(m_data, kPoint, 10, position); }

GcGePoint3d GcDbPoint::position() const { return pointIn(m_data, kPoint, 10); }
GcGeVector3d GcDbPoint::normal() const { return normalIn(m_data, kPoint); }
double GcDbPoint::ecsRotation() const { return realIn(m_data, kPoint, 50); }

Gcad::ErrorStatus GcDbPoint::setPosition(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kPoint, 10, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPoint::setNormal(const GcGeVector3d& n) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setNormalIn(m_data, kPoint, n.normal());
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPoint::setEcsRotation(double angle) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kPoint, 50, angle);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbPoint::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kPoint, 10, xform * position());
  setNormalIn(m_data, kPoint, transformedNormal(normal(), xform));
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbCircle, GcDbCurve, u"CIRCLE", &make<GcDbCircle>)

GcDbCircle::GcDbCircle() { if (!bareConstruction()) m_data = initialSections("CIRCLE"); }

GcDbCircle::GcDbCircle(const GcGePoint3d& center, const GcGeVector3d& normal, double radius)
    : GcDbCircle() {
  setNormalIn(m_data, kCircle, normal.normal());
  setCenter(center);
  setRealIn(m_data, kCircle, 40, radius);
}

GcGePoint3d GcDbCircle::center() const {
  return ocsToWorld(normal()) * pointIn(m_data, kCircle, 10);
}
double GcDbCircle::radius() const { return realIn(m_data, kCircle, 40); }
GcGeVector3d GcDbCircle::normal() const { return normalIn(m_data, kCircle); }

Gcad::ErrorStatus GcDbCircle::setCenter(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kCircle, 10, worldToOcs(normal()) * p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbCircle::setRadius(double r) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!(r > 0)) return Gcad::eInvalidInput;
  setRealIn(m_data, kCircle, 40, r);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbCircle::setNormal(const GcGeVector3d& n) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGePoint3d c = center();
  setNormalIn(m_data, kCircle, n.normal());
  setPointIn(m_data, kCircle, 10, worldToOcs(normal()) * c);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbCircle::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  double s = planeScale(n, xform);
  if (s < 0) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d n2 = transformedNormal(n, xform);
  setPointIn(m_data, kCircle, 10, transformOcsPoint(pointIn(m_data, kCircle, 10), n, xform, n2));
  setRealIn(m_data, kCircle, 40, radius() * s);
  if (m_data.findIn(kCircle, 39) >= 0)
    setRealIn(m_data, kCircle, 39, scaledThickness(realIn(m_data, kCircle, 39), n, xform));
  setNormalIn(m_data, kCircle, n2);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbArc, GcDbCurve, u"ARC", &make<GcDbArc>)

GcDbArc::GcDbArc() { if (!bareConstruction()) m_data = initialSections("ARC"); }

GcDbArc::GcDbArc(const GcGePoint3d& center, double radius, double startAngle, double endAngle)
    : GcDbArc(center, GcGeVector3d(0, 0, 1), radius, startAngle, endAngle) {}

GcDbArc::GcDbArc(const GcGePoint3d& center, const GcGeVector3d& normal, double radius,
                 double startAngle, double endAngle)
    : GcDbArc() {
  setNormalIn(m_data, kCircle, normal.normal());
  setCenter(center);
  setRealIn(m_data, kCircle, 40, radius);
  setRealIn(m_data, kArc, 50, startAngle);
  setRealIn(m_data, kArc, 51, endAngle);
}

GcGePoint3d GcDbArc::center() const { return ocsToWorld(normal()) * pointIn(m_data, kCircle, 10); }
double GcDbArc::radius() const { return realIn(m_data, kCircle, 40); }
double GcDbArc::startAngle() const { return realIn(m_data, kArc, 50); }
double GcDbArc::endAngle() const { return realIn(m_data, kArc, 51); }
GcGeVector3d GcDbArc::normal() const { return normalIn(m_data, kCircle); }

Gcad::ErrorStatus GcDbArc::setCenter(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kCircle, 10, worldToOcs(normal()) * p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbArc::setRadius(double r) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!(r > 0)) return Gcad::eInvalidInput;
  setRealIn(m_data, kCircle, 40, r);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbArc::setStartAngle(double a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kArc, 50, a);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbArc::setEndAngle(double a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kArc, 51, a);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbArc::setNormal(const GcGeVector3d& n) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGePoint3d c = center();
  setNormalIn(m_data, kCircle, n.normal());
  setPointIn(m_data, kCircle, 10, worldToOcs(normal()) * c);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbArc::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  double s = planeScale(n, xform);
  if (s < 0) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d n2 = transformedNormal(n, xform);
  double a0 = transformAngle(startAngle(), n, xform, n2);
  double a1 = transformAngle(endAngle(), n, xform, n2);
  if (reversesPlane(n, xform, n2)) std::swap(a0, a1);
  setPointIn(m_data, kCircle, 10, transformOcsPoint(pointIn(m_data, kCircle, 10), n, xform, n2));
  setRealIn(m_data, kCircle, 40, radius() * s);
  setRealIn(m_data, kArc, 50, a0);
  setRealIn(m_data, kArc, 51, a1);
  setNormalIn(m_data, kCircle, n2);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbEllipse, GcDbCurve, u"ELLIPSE", &make<GcDbEllipse>)

GcDbEllipse::GcDbEllipse() { if (!bareConstruction()) m_data = initialSections("ELLIPSE"); }

GcDbEllipse::GcDbEllipse(const GcGePoint3d& center, const GcGeVector3d& normal,
                         const GcGeVector3d& majorAxis, double radiusRatio, double startParam,
                         double endParam)
    : GcDbEllipse() {
  set(center, normal, majorAxis, radiusRatio, startParam, endParam);
}

GcGePoint3d GcDbEllipse::center() const { return pointIn(m_data, kEllipse, 10); }
GcGeVector3d GcDbEllipse::majorAxis() const { return vectorIn(m_data, kEllipse, 11, GcGeVector3d(1, 0, 0)); }
GcGeVector3d GcDbEllipse::normal() const { return normalIn(m_data, kEllipse); }
double GcDbEllipse::radiusRatio() const { return realIn(m_data, kEllipse, 40, 1.0); }
double GcDbEllipse::startParam() const { return realIn(m_data, kEllipse, 41, 0.0); }
double GcDbEllipse::endParam() const { return realIn(m_data, kEllipse, 42, 2 * kPi); }

Gcad::ErrorStatus GcDbEllipse::set(const GcGePoint3d& center, const GcGeVector3d& normal,
                                   const GcGeVector3d& majorAxis, double radiusRatio,
                                   double startParam, double endParam) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!(radiusRatio > 0 && radiusRatio <= 1)) return Gcad::eInvalidInput;
  setPointIn(m_data, kEllipse, 10, center);
  setVectorIn(m_data, kEllipse, 11, majorAxis);
  m_data.set(kEllipse, Group::point(210, normal.normal().x, normal.normal().y, normal.normal().z));
  setRealIn(m_data, kEllipse, 40, radiusRatio);
  setRealIn(m_data, kEllipse, 41, startParam);
  setRealIn(m_data, kEllipse, 42, endParam);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbEllipse::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  if (planeScale(n, xform) < 0) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d n2 = transformedNormal(n, xform);
  GcGeVector3d axis = majorAxis();
  axis.transformBy(xform);
  double p0 = startParam(), p1 = endParam();
  if (reversesPlane(n, xform, n2)) {
    double q0 = 2 * kPi - p1, q1 = 2 * kPi - p0;
    p0 = q0;
    p1 = q1;
  }
  setPointIn(m_data, kEllipse, 10, xform * center());
  setVectorIn(m_data, kEllipse, 11, axis);
  m_data.set(kEllipse, Group::point(210, n2.x, n2.y, n2.z));
  setRealIn(m_data, kEllipse, 41, p0);
  setRealIn(m_data, kEllipse, 42, p1);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbXline, GcDbCurve, u"XLINE", &make<GcDbXline>)
GCRX_DEFINE_MEMBERS(GcDbRay, GcDbXline, u"RAY", &make<GcDbRay>)

GcDbXline::GcDbXline() { if (!bareConstruction()) m_data = initialSections("XLINE"); }
GcDbRay::GcDbRay() { if (!bareConstruction()) m_data = initialSections("RAY"); }

namespace {
const char* xlineMarker(const GcDbXline* x) { return GcDbRay::cast(x) ? "AcDbRay" : "AcDbXline"; }
}  // namespace

GcGePoint3d GcDbXline::basePoint() const { return pointIn(m_data, xlineMarker(this), 10); }
GcGeVector3d GcDbXline::unitDir() const { return vectorIn(m_data, xlineMarker(this), 11, GcGeVector3d(1, 0, 0)); }

Gcad::ErrorStatus GcDbXline::setBasePoint(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, xlineMarker(this), 10, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbXline::setUnitDir(const GcGeVector3d& d) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (d.length() == 0) return Gcad::eInvalidInput;
  setVectorIn(m_data, xlineMarker(this), 11, d.normal());
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbXline::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d d = unitDir();
  d.transformBy(xform);
  if (d.length() == 0) return Gcad::eInvalidInput;
  setPointIn(m_data, xlineMarker(this), 10, xform * basePoint());
  setVectorIn(m_data, xlineMarker(this), 11, d.normal());
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbSolid, GcDbEntity, u"SOLID", &make<GcDbSolid>)
GCRX_DEFINE_MEMBERS(GcDbTrace, GcDbSolid, u"TRACE", &make<GcDbTrace>)

GcDbSolid::GcDbSolid() { if (!bareConstruction()) m_data = initialSections("SOLID"); }
GcDbTrace::GcDbTrace() { if (!bareConstruction()) m_data = initialSections("TRACE"); }

GcDbSolid::GcDbSolid(const GcGePoint3d& p0, const GcGePoint3d& p1, const GcGePoint3d& p2,
                     const GcGePoint3d& p3)
    : GcDbSolid() {
  setPointIn(m_data, kTrace, 10, p0);
  setPointIn(m_data, kTrace, 11, p1);
  setPointIn(m_data, kTrace, 12, p2);
  setPointIn(m_data, kTrace, 13, p3);
}

Gcad::ErrorStatus GcDbSolid::getPointAt(int index, GcGePoint3d& p) const {
  if (index < 0 || index > 3) return Gcad::eInvalidIndex;
  p = pointIn(m_data, kTrace, 10 + index);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSolid::setPointAt(int index, const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (index < 0 || index > 3) return Gcad::eInvalidIndex;
  setPointIn(m_data, kTrace, 10 + index, p);
  markModified();
  return Gcad::eOk;
}

GcGeVector3d GcDbSolid::normal() const { return normalIn(m_data, kTrace); }

Gcad::ErrorStatus GcDbSolid::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  GcGeVector3d n2 = transformedNormal(n, xform);
  for (int code = 10; code <= 13; ++code)
    if (m_data.findIn(kTrace, code) >= 0)
      setPointIn(m_data, kTrace, code, transformOcsPoint(pointIn(m_data, kTrace, code), n, xform, n2));
  setNormalIn(m_data, kTrace, n2);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbFace, GcDbEntity, u"3DFACE", &make<GcDbFace>)

GcDbFace::GcDbFace() { if (!bareConstruction()) m_data = initialSections("3DFACE"); }

Gcad::ErrorStatus GcDbFace::getVertexAt(int index, GcGePoint3d& p) const {
  if (index < 0 || index > 3) return Gcad::eInvalidIndex;
  p = pointIn(m_data, kFace, 10 + index);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbFace::setVertexAt(int index, const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (index < 0 || index > 3) return Gcad::eInvalidIndex;
  setPointIn(m_data, kFace, 10 + index, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbFace::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  for (int code = 10; code <= 13; ++code)
    if (m_data.findIn(kFace, code) >= 0)
      setPointIn(m_data, kFace, code, xform * pointIn(m_data, kFace, code));
  markModified();
  return Gcad::eOk;
}
