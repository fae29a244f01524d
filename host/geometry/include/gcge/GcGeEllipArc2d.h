// An elliptical arc or full ellipse.
//
// The point at parameter t is centre + a cos t major + b sin t minor, with
// unit axes major and minor and radii a and b; t is the parametric angle,
// not the polar one. The axes are perpendicular; a minor axis clockwise of
// the major one makes a clockwise ellipse. a need not exceed b. The
// interval is [startAng, endAng], 0 <= endAng - startAng <= 2 pi.
// Closest points, lengths and intersections with other conics are found
// numerically with bounded iterations.
#pragma once

#include "gcge/GcGeCurve2d.h"

class GcGeCircArc2d;

class GcGeEllipArc2d : public GcGeCurve2d {
public:
  GcGeEllipArc2d(); // the unit circle as an ellipse
  explicit GcGeEllipArc2d(const GcGeCircArc2d& arc);
  GcGeEllipArc2d(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                 const GcGeVector2d& minorAxis, double majorRadius, double minorRadius);
  GcGeEllipArc2d(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                 const GcGeVector2d& minorAxis, double majorRadius, double minorRadius,
                 double startAng, double endAng);

  // The axes are normalised; radii are taken as positive lengths.
  GcGeEllipArc2d& set(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                      const GcGeVector2d& minorAxis, double majorRadius, double minorRadius);
  GcGeEllipArc2d& set(const GcGePoint2d& center, const GcGeVector2d& majorAxis,
                      const GcGeVector2d& minorAxis, double majorRadius, double minorRadius,
                      double startAng, double endAng);
  GcGeEllipArc2d& set(const GcGeCircArc2d& arc);

  GcGePoint2d center() const { return m_center; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  GcGeVector2d majorAxis() const { return m_majorAxis; }
  GcGeVector2d minorAxis() const { return m_minorAxis; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  GcGePoint2d startPoint() const { return evalPoint(m_startAng); }
  GcGePoint2d endPoint() const { return evalPoint(m_endAng); }
  bool isClockWise() const;
  // Equal radii within the equal-point tolerance.
  bool isCircular(const GcGeTol& tol = GcGeContext::gTol) const;
  bool isInside(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const;

  GcGeEllipArc2d& setCenter(const GcGePoint2d& center) { m_center = center; return *this; }
  GcGeEllipArc2d& setMajorRadius(double radius) { m_majorRadius = radius; return *this; }
  GcGeEllipArc2d& setMinorRadius(double radius) { m_minorRadius = radius; return *this; }
  GcGeEllipArc2d& setAxes(const GcGeVector2d& majorAxis, const GcGeVector2d& minorAxis);
  GcGeEllipArc2d& setAngles(double startAng, double endAng);

  GcGe::EntityId type() const override { return GcGe::kEllipArc2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGeEllipArc2d* copy() const override { return new GcGeEllipArc2d(*this); }
  bool isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol = GcGeContext::gTol) const override;
  // Any regular affine matrix; the result is brought back to perpendicular
  // axes with the parameters shifted to match.
  GcGeEllipArc2d& transformBy(const GcGeMatrix2d& m) override;
  bool canTransformBy(const GcGeMatrix2d& m) const override;

  void getInterval(GcGeInterval& range) const override;
  bool setInterval(const GcGeInterval& range) override;
  bool isClosed(const GcGeTol& tol = GcGeContext::gTol) const override;
  bool isPeriodic(double& period) const override;
  GcGeEllipArc2d& gcReverseParam() override;
  using GcGeCurve2d::evalPoint;
  GcGePoint2d evalPoint(double param) const override;
  GcGeVector2d evalDeriv(double param, int order) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = GcGeContext::gTol.equalPoint()) const override;
  // Not supported: appends nothing.
  void getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                        GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                        const GcGeTol& tol = GcGeContext::gTol) const override;

  double closestParam(const GcGePoint2d& point, const GcGeTol& tol) const override;
  double lengthBetween(double a, double b) const override;
  GcGeBoundBlock2d boundsBetween(double a, double b) const override;
  GcGeCurve2d* subCurve(double a, double b) const override;

private:
  GcGeVector2d axisA() const { return m_majorAxis * m_majorRadius; }
  GcGeVector2d axisB() const { return m_minorAxis * m_minorRadius; }

  GcGePoint2d m_center;
  GcGeVector2d m_majorAxis{1.0, 0.0};
  GcGeVector2d m_minorAxis{0.0, 1.0};
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 6.283185307179586;
};
