// Base of the straight curves: lines, rays and line segments. Each runs
// through pointOnLine() + t * the defining vector (see GcGeCurve2d.h).
#pragma once

#include "gcge/GcGeCurve2d.h"

class GcGeLine2d;

class GcGeLinearEnt2d : public GcGeCurve2d {
public:
  bool isKindOf(GcGe::EntityId id) const override;

  GcGePoint2d pointOnLine() const { return m_point; }
  // Unit direction; the zero vector for a degenerate entity.
  GcGeVector2d direction() const;
  // The infinite line that carries this entity, with the same parameters.
  void getLine(GcGeLine2d& line) const;
  // The line through the point perpendicular to this one.
  void getPerpLine(const GcGePoint2d& point, GcGeLine2d& perpLine) const;

  // The one common point of two non-parallel straight curves (each within
  // its interval); false otherwise.
  bool intersectWith(const GcGeLinearEnt2d& other, GcGePoint2d& point,
                     const GcGeTol& tol = GcGeContext::gTol) const;
  bool overlap(const GcGeLinearEnt2d& other, GcGeLinearEnt2d*& overlapCurve,
               const GcGeTol& tol = GcGeContext::gTol) const;
  bool isParallelTo(const GcGeLinearEnt2d& other, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isPerpendicularTo(const GcGeLinearEnt2d& other, const GcGeTol& tol = GcGeContext::gTol) const;
  // On one infinite line.
  bool isColinearTo(const GcGeLinearEnt2d& other, const GcGeTol& tol = GcGeContext::gTol) const;

  // The vector the parameter multiplies.
  GcGeVector2d paramVector() const { return m_vector; }

  using GcGeCurve2d::evalPoint;
  GcGePoint2d evalPoint(double param) const override;
  GcGeVector2d evalDeriv(double param, int order) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = GcGeContext::gTol.equalPoint()) const override;
  double closestParam(const GcGePoint2d& point, const GcGeTol& tol) const override;
  double lengthBetween(double a, double b) const override;
  GcGeBoundBlock2d boundsBetween(double a, double b) const override;
  GcGeLinearEnt2d& transformBy(const GcGeMatrix2d& m) override;
  bool isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol = GcGeContext::gTol) const override;

protected:
  GcGeLinearEnt2d(const GcGePoint2d& point, const GcGeVector2d& vector)
      : m_point(point), m_vector(vector) {}
  void sampleBetween(double a, double b, double approxEps, GcGePoint2dArray& points,
                     GcGeDoubleArray& params, bool includeEnd) const override;
  // Clamps a parameter into [lower, upper] of the kind's interval.
  virtual double clampParam(double t) const = 0;

  GcGePoint2d m_point;
  GcGeVector2d m_vector;
};
