// A circular arc or full circle.
//
// The point at parameter t is centre + r (cos t ref + sin t side), where
// side is the reference vector turned a quarter turn counter-clockwise, or
// clockwise for a clockwise arc. The interval is [startAng, endAng] with
// 0 <= endAng - startAng <= 2 pi; a full circle spans 2 pi.
#pragma once

#include "gcge/GcGeCurve2d.h"

class GcGeLinearEnt2d;

class GcGeCircArc2d : public GcGeCurve2d {
public:
  GcGeCircArc2d(); // the unit circle round the origin
  GcGeCircArc2d(const GcGePoint2d& center, double radius); // full circle, counter-clockwise
  // An end angle below the start angle is raised by whole turns; a span
  // beyond one turn is cut to one turn.
  GcGeCircArc2d(const GcGePoint2d& center, double radius, double startAng, double endAng,
                const GcGeVector2d& refVec = GcGeVector2d::kXAxis, bool isClockWise = false);
  // Through three points, from the first by the second to the third.
  GcGeCircArc2d(const GcGePoint2d& startPoint, const GcGePoint2d& point, const GcGePoint2d& endPoint);
  // From start to end with the bulge (tangent of a quarter of the included
  // angle, negative for a clockwise arc), as polylines store arcs. With
  // bulgeFlag false the value is the signed included angle instead.
  GcGeCircArc2d(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint, double bulge,
                bool bulgeFlag = true);

  GcGeCircArc2d& set(const GcGePoint2d& center, double radius);
  GcGeCircArc2d& set(const GcGePoint2d& center, double radius, double startAng, double endAng,
                     const GcGeVector2d& refVec = GcGeVector2d::kXAxis, bool isClockWise = false);
  // Collinear or coincident points leave the arc unchanged and say why in error.
  GcGeCircArc2d& set(const GcGePoint2d& startPoint, const GcGePoint2d& point,
                     const GcGePoint2d& endPoint);
  GcGeCircArc2d& set(const GcGePoint2d& startPoint, const GcGePoint2d& point,
                     const GcGePoint2d& endPoint, GcGe::ErrorCondition& error);
  GcGeCircArc2d& set(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint, double bulge,
                     bool bulgeFlag = true);

  GcGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  GcGeVector2d refVec() const { return m_refVec; }
  bool isClockWise() const { return m_clockwise; }
  GcGePoint2d startPoint() const { return evalPoint(m_startAng); }
  GcGePoint2d endPoint() const { return evalPoint(m_endAng); }
  // The angle from the world X axis to the point at the parameter,
  // counter-clockwise, in [0, 2 pi).
  double worldAngleAt(double param) const;
  // Inside the full circle (strictly, beyond the tolerance).
  bool isInside(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const;

  GcGeCircArc2d& setCenter(const GcGePoint2d& center) { m_center = center; return *this; }
  GcGeCircArc2d& setRadius(double radius) { m_radius = radius; return *this; }
  GcGeCircArc2d& setAngles(double startAng, double endAng);
  GcGeCircArc2d& setRefVec(const GcGeVector2d& refVec);
  GcGeCircArc2d& setToComplement(); // the rest of the circle, same direction

  // Common points with a straight curve or another arc (0, 1 or 2, within
  // both intervals); tangent contacts count once.
  bool intersectWith(const GcGeLinearEnt2d& line, int& intn, GcGePoint2d& p1, GcGePoint2d& p2,
                     const GcGeTol& tol = GcGeContext::gTol) const;
  bool intersectWith(const GcGeCircArc2d& arc, int& intn, GcGePoint2d& p1, GcGePoint2d& p2,
                     const GcGeTol& tol = GcGeContext::gTol) const;

  GcGe::EntityId type() const override { return GcGe::kCircArc2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGeCircArc2d* copy() const override { return new GcGeCircArc2d(*this); }
  bool isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol = GcGeContext::gTol) const override;
  // Needs a matrix that keeps circles circles (isUniScaledOrtho); a
  // reflection turns the arc's direction.
  GcGeCircArc2d& transformBy(const GcGeMatrix2d& m) override;
  bool canTransformBy(const GcGeMatrix2d& m) const override;

  void getInterval(GcGeInterval& range) const override;
  bool setInterval(const GcGeInterval& range) override;
  bool isClosed(const GcGeTol& tol = GcGeContext::gTol) const override;
  bool isPeriodic(double& period) const override;
  // Keeps the shape and the reference vector; the new start angle is the
  // old end angle mirrored, brought into [0, 2 pi).
  GcGeCircArc2d& gcReverseParam() override;
  using GcGeCurve2d::evalPoint;
  GcGePoint2d evalPoint(double param) const override;
  GcGeVector2d evalDeriv(double param, int order) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = GcGeContext::gTol.equalPoint()) const override;
  void getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                        GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                        const GcGeTol& tol = GcGeContext::gTol) const override;

  double closestParam(const GcGePoint2d& point, const GcGeTol& tol) const override;
  double lengthBetween(double a, double b) const override;
  GcGeBoundBlock2d boundsBetween(double a, double b) const override;
  GcGeCurve2d* subCurve(double a, double b) const override;
  // The parameter of the point's direction from the centre, brought into
  // [startAng, startAng + 2 pi).
  double angleParamOf(const GcGePoint2d& point) const;

protected:
  void sampleBetween(double a, double b, double approxEps, GcGePoint2dArray& points,
                     GcGeDoubleArray& params, bool includeEnd) const override;

private:
  GcGeVector2d sideVec() const;

  GcGePoint2d m_center;
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 6.283185307179586;
  GcGeVector2d m_refVec{1.0, 0.0};
  bool m_clockwise = false;
};
