#include "hatch_generation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gcge/GcGeLineSeg2d.h"

namespace insulation {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

bool flatAngle(double degrees) { return degrees == 0.0 || degrees == 180.0; }

double verticalScale(const hatchGenValues& v) { return v.scaleY * std::sin(v.angleZ * kDegree); }

}  // namespace

unsigned hatchGenRows(unsigned genQuality) { return std::clamp(genQuality * 40u / 100u, 1u, 40u); }

GcGePoint2d hatchGenMap(const hatchGenValues& values, const GcGePoint2d& p) {
  const double s = verticalScale(values);
  const double dx = p.x - values.basePoint.x;
  const double dy = p.y - values.basePoint.y;
  const double a = values.angleY * kDegree;
  return {dx * values.scaleX + dy * s * std::cos(a), dy * s * std::sin(a)};
}

int generateHatch(precompHatch& gen, const hatchGenValues& values, const std::vector<const GcGeCurve2d*>& motif) {
  if (flatAngle(values.angleY) || flatAngle(values.angleZ)) return kHatchAngleRefused;

  const double s = verticalScale(values);
  const double w = values.extentX * values.scaleX;
  const double h0 = values.extentY * s;
  double bx = values.movementX * values.scaleX;
  double by = values.movementY * s;
  if (by < 0) by += h0;
  const double a = values.angleY * kDegree;
  if (values.movementAddsAngle) bx += h0 * std::cos(a);
  const double h = h0 * std::sin(a);

  // The table would be refused and the previous one stay; converting the
  // motif against it would give families of another lattice, so the run
  // stops before anything changes.
  if (!(w > 0) || !(h > 0) || !(h + by > 0) || values.genQuality == 0) return kHatchTileRefused;
  gen.precomputeAngles({w, h}, {bx, by}, hatchGenRows(values.genQuality), values.genQuality);

  if (motif.empty()) return kHatchNoMotif;

  const double chord = 2.0 * std::hypot(values.extentX, values.extentY) / values.crvQuality;
  gen.clearFamilies();
  for (const GcGeCurve2d* curve : motif) {
    if (curve->type() == GcGe::kLineSeg2d) {
      const auto* seg = static_cast<const GcGeLineSeg2d*>(curve);
      gen.addSegment(hatchGenMap(values, seg->startPoint()), hatchGenMap(values, seg->endPoint()));
      continue;
    }
    GcGeInterval range;
    curve->getInterval(range);
    const double len = curve->length(range.lowerBound(), range.upperBound());
    const int count = static_cast<int>(std::clamp(len / chord, 2.0, 60.0));
    GcGePoint2dArray points;
    curve->getSamplePoints(count, points);
    if (points.length() > 0 && curve->isClosed()) points.append(points[0]);
    for (int i = 0; i + 1 < points.length(); ++i)
      gen.addSegment(hatchGenMap(values, points[i]), hatchGenMap(values, points[i + 1]));
  }
  return kHatchGenerated;
}

}  // namespace insulation
