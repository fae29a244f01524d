// A line segment from its start (parameter 0) to its end (parameter 1).
#pragma once

#include "gcge/GcGeLinearEnt2d.h"

class GcGeLineSeg2d : public GcGeLinearEnt2d {
public:
  GcGeLineSeg2d(); // (0, 0) to (1, 0)
  GcGeLineSeg2d(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint);
  // From the point to point + vector.
  GcGeLineSeg2d(const GcGePoint2d& point, const GcGeVector2d& vector);

  GcGeLineSeg2d& set(const GcGePoint2d& startPoint, const GcGePoint2d& endPoint);
  GcGeLineSeg2d& set(const GcGePoint2d& point, const GcGeVector2d& vector);

  GcGePoint2d startPoint() const { return m_point; }
  GcGePoint2d endPoint() const { return m_point + m_vector; }
  GcGePoint2d midPoint() const { return m_point + m_vector * 0.5; }
  double length() const { return m_vector.length(); }
  using GcGeCurve2d::length;
  // The perpendicular bisector.
  void getBisector(GcGeLine2d& line) const;

  GcGe::EntityId type() const override { return GcGe::kLineSeg2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGeLineSeg2d* copy() const override { return new GcGeLineSeg2d(*this); }
  void getInterval(GcGeInterval& range) const override;
  bool setInterval(const GcGeInterval& range) override;
  GcGeLineSeg2d& gcReverseParam() override;
  void getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                        GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                        const GcGeTol& tol = GcGeContext::gTol) const override;
  GcGeCurve2d* subCurve(double a, double b) const override;

protected:
  double clampParam(double t) const override { return t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t; }
};
