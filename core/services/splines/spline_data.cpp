#include "services/splines/spline_data.h"

#include <memory>

#include "gcdb/GcDbEntities.h"
#include "gcdb/OdTeigha.h"

namespace {

struct SplineList {
  int degree = 3;
  int flags = 0;
  double knotTolerance = 1e-7;
  double controlTolerance = 1e-7;
  double fitTolerance = 1e-10;
  GcGeVector3d startTangent, endTangent;
  bool startGiven = false, endGiven = false;
  GcGePoint3dArray controlPoints, fitPoints;
  GcGeDoubleArray knots, weights;
};

GcGePoint3d pointOf(const resbuf_16& rb) {
  return GcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

SplineList readList(const resbuf_16* rb) {
  SplineList s;
  for (; rb; rb = rb->rbnext) {
    switch (rb->restype) {
    case 10: s.controlPoints.append(pointOf(*rb)); break;
    case 11: s.fitPoints.append(pointOf(*rb)); break;
    case 12: s.startTangent = pointOf(*rb).asVector(); s.startGiven = true; break;
    case 13: s.endTangent = pointOf(*rb).asVector(); s.endGiven = true; break;
    case 40: s.knots.append(rb->resval.rreal); break;
    case 41: s.weights.append(rb->resval.rreal); break;
    case 42: s.knotTolerance = rb->resval.rreal; break;
    case 43: s.controlTolerance = rb->resval.rreal; break;
    case 44: s.fitTolerance = rb->resval.rreal; break;
    case 70: s.flags = rb->resval.rint; break;
    case 71: s.degree = rb->resval.rint; break;
    default: break;
    }
  }
  return s;
}

void store(double* out, const GcGePoint3d& p) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

}  // namespace

int splineData(const resbuf_16* list, double* middle, double* side1, double* side2, double* length) {
  SplineList s = readList(list);
  auto spline = std::make_unique<OdDbSpline>();
  spline->setNurbsData(s.degree, s.flags & 4, s.flags & 1, s.flags & 2, s.controlPoints, s.knots,
                       s.weights, s.controlTolerance, s.knotTolerance);
  GcGeVector3d fitStart, fitEnd;
  if (spline->getFitTangents(fitStart, fitEnd) == Gcad::eOk) {
    if (!s.startGiven) s.startTangent = fitStart;
    if (!s.endGiven) s.endTangent = fitEnd;
  }
  spline->setFitData(s.fitPoints, s.degree, s.fitTolerance, s.startTangent, s.endTangent);

  double start = 0, end = 0;
  if (spline->getStartParam(start) != Gcad::eOk || spline->getEndParam(end) != Gcad::eOk) return 0;
  double param = (start + end) * 0.5;
  GcGePoint3d point;
  if (spline->getPointAtParam(param, point) != Gcad::eOk) return 0;
  GcGeVector3d derivative;
  if (spline->getFirstDeriv(param, derivative) != Gcad::eOk) return 0;
  // A zero derivative gives no direction across the curve: the side points
  // fall on the middle point rather than on NaN.
  double speed = derivative.length();
  GcGeVector3d across = speed > 0 ? derivative.perpVector() / speed : GcGeVector3d();
  store(middle, point);
  store(side1, point + across);
  store(side2, point - across);
  return spline->getDistAtParam(end, *length) == Gcad::eOk;
}
