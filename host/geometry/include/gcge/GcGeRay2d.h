// A ray: from its base point (parameter 0) along its vector.
#pragma once

#include "gcge/GcGeLinearEnt2d.h"

class GcGeRay2d : public GcGeLinearEnt2d {
public:
  GcGeRay2d(); // from the origin along X
  GcGeRay2d(const GcGePoint2d& point, const GcGeVector2d& vector);
  // From point1 through point2 (parameter 1).
  GcGeRay2d(const GcGePoint2d& point1, const GcGePoint2d& point2);

  GcGeRay2d& set(const GcGePoint2d& point, const GcGeVector2d& vector);
  GcGeRay2d& set(const GcGePoint2d& point1, const GcGePoint2d& point2);

  GcGe::EntityId type() const override { return GcGe::kRay2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGeRay2d* copy() const override { return new GcGeRay2d(*this); }
  void getInterval(GcGeInterval& range) const override;
  // A ray has no end to start from: reversing leaves it unchanged.
  GcGeRay2d& gcReverseParam() override { return *this; }
  void getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                        GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                        const GcGeTol& tol = GcGeContext::gTol) const override;
  GcGeCurve2d* subCurve(double a, double b) const override;

protected:
  double clampParam(double t) const override { return t < 0.0 ? 0.0 : t; }
};
