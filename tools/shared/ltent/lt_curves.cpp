#include "shared/ltent/lt_curves.h"

#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"

ltCurveEnt2D::ltCurveEnt2D(GcGeCurve2d* curve, const T_rb_container& data) : m_curve(curve) {
  m_data = data;
  readProps();
  m_modified = true;
}

ltCurveEnt2D::ltCurveEnt2D(const ltCurveEnt2D& other)
    : ltEnt2D(other), m_curve(other.m_curve ? other.m_curve->copy() : nullptr) {}

ltCurveEnt2D& ltCurveEnt2D::operator=(const ltCurveEnt2D& other) {
  if (this == &other)
    return *this;
  ltEnt2D::operator=(other);
  delete m_curve;
  m_curve = other.m_curve ? other.m_curve->copy() : nullptr;
  return *this;
}

ltCurveEnt2D::~ltCurveEnt2D() { delete m_curve; }

int ltCurveEnt2D::parse() {
  if (!acceptsType(entityType(m_data.head())))
    return kLtReadWrongKind;
  GcGeCurve2d* curve = nullptr;
  if (!curveFromData(curve, m_data.head(), &m_props))
    return kLtReadFailed;
  if (curve->type() != curveType()) {
    delete curve;
    return kLtReadFailed;
  }
  delete m_curve;
  m_curve = curve;
  return kLtReadOk;
}

bool ltCurveEnt2D::reverse() {
  if (!m_curve)
    return false;
  m_curve->reverseParam();
  m_modified = true;
  return true;
}

bool ltCurveEnt2D::canTransformBy(const GcGeMatrix2d& matrix) const {
  return m_curve && m_curve->canTransformBy(matrix);
}

bool ltCurveEnt2D::transformBy(const GcGeMatrix2d& matrix) {
  if (!canTransformBy(matrix))
    return false;
  m_curve->transformBy(matrix);
  m_modified = true;
  return true;
}

resbuf_16* ltCurveEnt2D::buildData() const {
  if (!m_curve)
    return nullptr;
  const resbuf_16* source = m_data.head();
  if (m_curve->type() == GcGe::kCompositeCrv2d) {
    // A constant width stays; widths per vertex do not follow the geometry.
    const resbuf_16* width = rbFind(source, 43);
    return entBuilder2D::polyline(m_props, *static_cast<const GcGeCompositeCurve2d*>(m_curve),
                                  GcGeMatrix2d::kIdentity, source, 0.0, 0.0,
                                  width ? width->resval.rreal : 0.0);
  }
  return entBuilder2D::curve(m_props, *m_curve, GcGeMatrix2d::kIdentity, source);
}

bool ltAbscissa2D::acceptsType(const char* type) const { return equalsNoCase(type, "LINE"); }

const char* ltArc2D::typeName() const { return m_curve && m_curve->isClosed() ? "CIRCLE" : "ARC"; }

bool ltArc2D::acceptsType(const char* type) const {
  return equalsNoCase(type, "ARC") || equalsNoCase(type, "CIRCLE");
}

bool ltPolyline2D::acceptsType(const char* type) const {
  return equalsNoCase(type, "LWPOLYLINE");
}

bool ltEllipse2D::acceptsType(const char* type) const { return equalsNoCase(type, "ELLIPSE"); }

bool ltRay2D::acceptsType(const char* type) const { return equalsNoCase(type, "RAY"); }

bool ltLine2D::acceptsType(const char* type) const { return equalsNoCase(type, "XLINE"); }
