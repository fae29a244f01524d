#include "gcge/GcGeEntity2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "gcge/GcGeCurve2d.h"

bool GcGeEntity2d::isKindOf(GcGe::EntityId id) const { return id == GcGe::kEntity2d || id == type(); }

bool GcGeEntity2d::canTransformBy(const GcGeMatrix2d& m) const { return !m.isSingular(); }

GcGeEntity2d& GcGeEntity2d::translateBy(const GcGeVector2d& v) {
  return transformBy(GcGeMatrix2d::translation(v));
}

GcGeEntity2d& GcGeEntity2d::rotateBy(double angle, const GcGePoint2d& wrtPoint) {
  return transformBy(GcGeMatrix2d::rotation(angle, wrtPoint));
}

GcGeEntity2d& GcGeEntity2d::mirror(const GcGeLine2d& line) {
  return transformBy(GcGeMatrix2d::mirroring(line));
}

GcGeEntity2d& GcGeEntity2d::scaleBy(double factor, const GcGePoint2d& wrtPoint) {
  return transformBy(GcGeMatrix2d::scaling(factor, wrtPoint));
}

// --- Point entities

bool GcGePointEnt2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kPointEnt2d || GcGeEntity2d::isKindOf(id);
}

bool GcGePointEnt2d::isOn(const GcGePoint2d& point, const GcGeTol& tol) const {
  return point2d().isEqualTo(point, tol);
}

bool GcGePosition2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kPosition2d || GcGePointEnt2d::isKindOf(id);
}

bool GcGePosition2d::isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol) const {
  if (!other.isKindOf(GcGe::kPointEnt2d))
    return false;
  return m_point.isEqualTo(static_cast<const GcGePointEnt2d&>(other).point2d(), tol);
}

GcGePosition2d& GcGePosition2d::transformBy(const GcGeMatrix2d& m) {
  m_point.transformBy(m);
  return *this;
}

GcGePoint2d GcGePointOnCurve2d::point() const {
  return m_curve ? m_curve->evalPoint(m_param) : GcGePoint2d::kOrigin;
}

GcGeVector2d GcGePointOnCurve2d::deriv(int order) const {
  return m_curve ? m_curve->evalDeriv(m_param, order) : GcGeVector2d::kIdentity;
}

bool GcGePointOnCurve2d::isKindOf(GcGe::EntityId id) const {
  return id == GcGe::kPointOnCurve2d || GcGePointEnt2d::isKindOf(id);
}

bool GcGePointOnCurve2d::isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol) const {
  if (!other.isKindOf(GcGe::kPointEnt2d))
    return false;
  return point().isEqualTo(static_cast<const GcGePointEnt2d&>(other).point2d(), tol);
}

GcGePointOnCurve2d& GcGePointOnCurve2d::transformBy(const GcGeMatrix2d&) { return *this; }
