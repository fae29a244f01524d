// An infinite line.
#pragma once

#include "gcge/GcGeLinearEnt2d.h"

class GcGeLine2d : public GcGeLinearEnt2d {
public:
  GcGeLine2d(); // the X axis
  GcGeLine2d(const GcGePoint2d& point, const GcGeVector2d& vector);
  // Through both points: the first at parameter 0, the second at 1.
  GcGeLine2d(const GcGePoint2d& point1, const GcGePoint2d& point2);

  static const GcGeLine2d kXAxis;
  static const GcGeLine2d kYAxis;

  GcGeLine2d& set(const GcGePoint2d& point, const GcGeVector2d& vector);
  GcGeLine2d& set(const GcGePoint2d& point1, const GcGePoint2d& point2);

  GcGe::EntityId type() const override { return GcGe::kLine2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGeLine2d* copy() const override { return new GcGeLine2d(*this); }
  void getInterval(GcGeInterval& range) const override;
  GcGeLine2d& gcReverseParam() override;
  void getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                        GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                        const GcGeTol& tol = GcGeContext::gTol) const override;
  GcGeCurve2d* subCurve(double a, double b) const override;

protected:
  double clampParam(double t) const override { return t; }
};
