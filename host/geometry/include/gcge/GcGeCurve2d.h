// Base of the 2D curves.
//
// Parameterisation (what every caller may rely on):
// - Linear entities run through origin + t * direction with the direction
//   as given: a line segment from 0 at its start to 1 at its end, a line or
//   ray built from two points has the first at 0 and the second at 1.
// - Circular and elliptical arcs take the angle: a circular arc's point at
//   t is centre + r (cos t ref + sin t side), side being the reference
//   vector turned a quarter turn counter-clockwise (clockwise for a
//   clockwise arc); an elliptical arc's is centre + a cos t major + b sin t
//   minor. The interval is [startAng, endAng], startAng <= endAng.
// - A composite curve starts at 0 and each piece adds its length, its own
//   parameter mapped linearly onto that span; for lines and circular arcs
//   the composite parameter is therefore the distance along the curve.
//
// Tolerances: a point is on a curve when it lies within equalPoint of it;
// a parameter value lies on the interval when the point there is within
// equalPoint of the curve's end.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGe.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeEntity2d.h"
#include "gcge/GcGeInterval.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

class GcGePointOnCurve2d;

class GcGeCurve2d : public GcGeEntity2d {
public:
  bool isKindOf(GcGe::EntityId id) const override;
  GcGeCurve2d* copy() const override = 0;

  // --- Interval, ends and direction
  virtual void getInterval(GcGeInterval& range) const = 0;
  void getInterval(GcGeInterval& range, GcGePoint2d& startPoint, GcGePoint2d& endPoint) const;
  // Trims or extends a bounded curve to the range; false when the curve
  // cannot take it (an unbounded range, a composite asked to grow).
  virtual bool setInterval(const GcGeInterval& range);
  bool hasStartPoint(GcGePoint2d& point) const;
  bool hasEndPoint(GcGePoint2d& point) const;
  // Bounded and its start and end points are one (equal-point tolerance).
  virtual bool isClosed(const GcGeTol& tol = GcGeContext::gTol) const;
  virtual bool isPeriodic(double& period) const;
  // Reverses the direction in place; the shape stays.
  virtual GcGeCurve2d& gcReverseParam() = 0;
  GcGeCurve2d& reverseParam() { return gcReverseParam(); }

  // --- Evaluation
  virtual GcGePoint2d evalPoint(double param) const = 0;
  // The point, and in derivatives the first numDeriv derivatives (1 or 2).
  GcGePoint2d evalPoint(double param, int numDeriv, GcGeVector2dArray& derivatives) const;
  // Derivative of order 1 or 2 with respect to the parameter.
  virtual GcGeVector2d evalDeriv(double param, int order) const = 0;

  // --- Lengths
  // Length along the curve between two parameters, in either order.
  double length(double fromParam, double toParam,
                double tol = GcGeContext::gTol.equalPoint()) const;
  // Length of the whole (bounded) curve; 0 for an unbounded one.
  double length() const;
  // The parameter at the given distance from datumParam, forwards or
  // backwards; it may lie outside the interval.
  virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                               double tol = GcGeContext::gTol.equalPoint()) const = 0;

  // --- Points near the curve
  GcGePoint2d closestPointTo(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const;
  void getClosestPointTo(const GcGePoint2d& point, GcGePointOnCurve2d& pointOnCurve,
                         const GcGeTol& tol = GcGeContext::gTol) const;
  // The point of this curve nearest to the other curve, and in pntOnOther
  // the point of the other curve nearest to it; where they meet, a common
  // point.
  GcGePoint2d closestPointTo(const GcGeCurve2d& other, GcGePoint2d& pntOnOther,
                             const GcGeTol& tol = GcGeContext::gTol) const;
  double distanceTo(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const;
  double distanceTo(const GcGeCurve2d& other, const GcGeTol& tol = GcGeContext::gTol) const;
  // The parameter of the point of the curve nearest to the point. At the
  // seam of a closed curve the start parameter wins, at the joint of two
  // pieces of a composite the joint's parameter.
  double paramOf(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isOn(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const override;
  bool isOn(const GcGePoint2d& point, double& param, const GcGeTol& tol = GcGeContext::gTol) const;
  // The parameter lies on the interval.
  bool isOn(double param, const GcGeTol& tol = GcGeContext::gTol) const;

  // --- Sampling
  // numSample points evenly spaced in parameter over the bounded curve, its
  // ends included; nothing for an unbounded curve or fewer than 2 samples.
  void getSamplePoints(int numSample, GcGePoint2dArray& points) const;
  void getSamplePoints(int numSample, GcGePoint2dArray& points, GcGeDoubleArray& params) const;
  // Points from fromParam to toParam, both ends included, such that the
  // polyline through them departs from the curve by at most approxEps.
  // Appends to both arrays.
  void getSamplePoints(double fromParam, double toParam, double approxEps,
                       GcGePoint2dArray& points, GcGeDoubleArray& params) const;

  // --- Pieces
  // The two pieces before and after the parameter. A parameter at (or
  // before) the start gives piece1 null and piece2 a copy of the curve, one
  // at (or after) the end piece1 a copy and piece2 null. The caller deletes
  // the pieces.
  void getSplitCurves(double param, GcGeCurve2d*& piece1, GcGeCurve2d*& piece2) const;
  // A composite gives pointers to its own pieces with flags 0 (they stay
  // the composite's); other curves give nothing and false.
  virtual bool explode(GcGeCurve2dPtrArray& explodedCurves, GcGeIntArray& newExplodedCurve) const;

  // --- Boxes
  // The tight axis-aligned box of the curve (or of the part in range).
  GcGeBoundBlock2d boundBlock() const;
  GcGeBoundBlock2d boundBlock(const GcGeInterval& range) const;
  GcGeBoundBlock2d orthoBoundBlock() const { return boundBlock(); }
  GcGeBoundBlock2d orthoBoundBlock(const GcGeInterval& range) const { return boundBlock(range); }

  // --- Offsets
  // Appends to offsetCurveList the curve at the signed distance, positive
  // to the left of the direction of travel (the tangent turned by +90
  // degrees). A line segment, ray or line gives one of its kind; a circular
  // arc gives the concentric arc, or nothing when the radius would vanish;
  // a composite of segments and arcs gives one composite made of the offset
  // of each piece, neighbours trimmed where they cross and the gap at an
  // outer corner closed as extensionType says. Elliptical arcs are not
  // offset (nothing is appended). The caller deletes what is appended.
  virtual void getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                                GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                                const GcGeTol& tol = GcGeContext::gTol) const = 0;

  // --- For the library's own algorithms
  // Parameter of the nearest point, restricted to the interval.
  virtual double closestParam(const GcGePoint2d& point, const GcGeTol& tol) const = 0;
  // Length between a <= b.
  virtual double lengthBetween(double a, double b) const = 0;
  // Box of the part between a <= b.
  virtual GcGeBoundBlock2d boundsBetween(double a, double b) const = 0;
  // A new curve of the same kind over [a, b] (a <= b, inside or beyond the
  // interval as the kind allows); null when it cannot be made.
  virtual GcGeCurve2d* subCurve(double a, double b) const = 0;

protected:
  GcGeCurve2d() = default;
  GcGeCurve2d(const GcGeCurve2d&) = default;
  GcGeCurve2d& operator=(const GcGeCurve2d&) = default;

  // Deviation sampling between a < b; the default subdivides until each
  // chord is close to the curve. Appends [a, b) or [a, b] as includeEnd says.
  virtual void sampleBetween(double a, double b, double approxEps, GcGePoint2dArray& points,
                             GcGeDoubleArray& params, bool includeEnd) const;
};
