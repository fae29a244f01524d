// Point entities: a point that can stand where an entity is expected (for
// example in a preview beside curves), and a point on a curve.
#pragma once

#include "gcge/GcGeEntity2d.h"
#include "gcge/GcGeVector2d.h"

class GcGeCurve2d;

class GcGePointEnt2d : public GcGeEntity2d {
public:
  virtual GcGePoint2d point2d() const = 0;
  operator GcGePoint2d() const { return point2d(); }

  bool isKindOf(GcGe::EntityId id) const override;
  bool isOn(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const override;

protected:
  GcGePointEnt2d() = default;
};

// A point in the plane.
class GcGePosition2d : public GcGePointEnt2d {
public:
  GcGePosition2d() = default;
  GcGePosition2d(const GcGePoint2d& point) : m_point(point) {}
  GcGePosition2d(double x, double y) : m_point(x, y) {}

  GcGePosition2d& set(const GcGePoint2d& point) { m_point = point; return *this; }
  GcGePosition2d& set(double x, double y) { m_point.set(x, y); return *this; }

  GcGePoint2d point2d() const override { return m_point; }
  GcGe::EntityId type() const override { return GcGe::kPosition2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGePosition2d* copy() const override { return new GcGePosition2d(*this); }
  bool isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol = GcGeContext::gTol) const override;
  GcGePosition2d& transformBy(const GcGeMatrix2d& m) override;

private:
  GcGePoint2d m_point;
};

// A parameter on a curve that it does not own; the curve must outlive it.
class GcGePointOnCurve2d : public GcGePointEnt2d {
public:
  GcGePointOnCurve2d() = default;
  GcGePointOnCurve2d(const GcGeCurve2d& curve, double param = 0.0) : m_curve(&curve), m_param(param) {}

  const GcGeCurve2d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  GcGePointOnCurve2d& setCurve(const GcGeCurve2d& curve) { m_curve = &curve; return *this; }
  GcGePointOnCurve2d& setParameter(double param) { m_param = param; return *this; }

  // The point; the origin without a curve.
  GcGePoint2d point() const;
  GcGePoint2d point(double param) { m_param = param; return point(); }
  // The derivative of the given order (1 or 2); zero without a curve.
  GcGeVector2d deriv(int order) const;

  GcGePoint2d point2d() const override { return point(); }
  GcGe::EntityId type() const override { return GcGe::kPointOnCurve2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGePointOnCurve2d* copy() const override { return new GcGePointOnCurve2d(*this); }
  bool isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol = GcGeContext::gTol) const override;
  // The curve is not this object's to move: transforming does nothing.
  GcGePointOnCurve2d& transformBy(const GcGeMatrix2d& m) override;

private:
  const GcGeCurve2d* m_curve = nullptr;
  double m_param = 0.0;
};
