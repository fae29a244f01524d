// Combining two regions of n line and arc pieces each whose outlines cross
// about n times, and building a boundary (outline and hole) from n loose
// segments each, shuffled and partly reversed.
#include "shared/geometry/bnd_builder.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/regions.h"

#include "gcge/gcge.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A toothed loop round the origin: n pieces, segments and arcs in turn,
// between vertices alternately inside and outside the radius by about a
// quarter of the spacing of the vertices, so that the shape of a tooth
// stays the same for every n.
GcGeCompositeCurve2d* toothedLoop(int n, double radius, double phase) {
  double depth = 0.25 * 2 * kPi * 10.0 / n;
  auto vertex = [&](int k) {
    double a = 2 * kPi * k / n + phase;
    double r = radius + (k % 2 ? depth : -depth);
    return GcGePoint2d(r * std::cos(a), r * std::sin(a));
  };
  auto* loop = new GcGeCompositeCurve2d;
  for (int k = 0; k < n; ++k) {
    GcGePoint2d p = vertex(k), q = vertex((k + 1) % n);
    if (k % 2)
      loop->append(new GcGeCircArc2d(p, q, 0.2));
    else
      loop->append(new GcGeLineSeg2d(p, q));
  }
  return loop;
}

void BM_CombineRegions(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  GcGeCurve2dPtrArray a, b;
  a.append(toothedLoop(n, 10.0, 0.0));
  b.append(toothedLoop(n, 10.0 + 0.5 * kPi * 10.0 / n, kPi / n));
  int loops = 0, pieces = 0;
  for (auto _ : state) {
    GcGeCurve2dPtrArray out;
    combineRegionLoops(a, b, kRegionUnion, out);
    loops = out.length();
    pieces = 0;
    for (const GcGeCurve2d* c : out)
      pieces += static_cast<const GcGeCompositeCurve2d*>(c)->numCurves();
    deleteCurves(out);
  }
  state.counters["loops"] = loops;
  state.counters["pieces"] = pieces;
  state.SetComplexityN(n);
  deleteCurves(a);
  deleteCurves(b);
}
BENCHMARK(BM_CombineRegions)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// The sides of a wobbly polygon with n vertices, shuffled, every third one
// reversed.
void looseSegments(int n, double radius, std::mt19937& random, GcGeCurve2dPtrArray& out) {
  auto vertex = [&](int k) {
    double a = 2 * kPi * k / n;
    double r = radius * (1.0 + 0.01 * std::sin(37.0 * a));
    return GcGePoint2d(r * std::cos(a), r * std::sin(a));
  };
  GcGeCurve2dPtrArray sides;
  for (int k = 0; k < n; ++k) {
    GcGePoint2d p = vertex(k), q = vertex((k + 1) % n);
    sides.append(k % 3 == 0 ? new GcGeLineSeg2d(q, p) : new GcGeLineSeg2d(p, q));
  }
  std::shuffle(sides.begin(), sides.end(), random);
  out.append(sides);
}

void BM_BuildBoundary(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::mt19937 random(7);
  GcGeCurve2dPtrArray outline, hole;
  looseSegments(n, 100.0, random, outline);
  looseSegments(n, 50.0, random, hole);
  double area = 0;
  for (auto _ : state) {
    GcGeCurve2dPtrArray a, b;
    copyCurves(outline, a);
    copyCurves(hole, b);
    chainCurves(a, 1, 0);
    chainCurves(b, 1, 0);
    bndBuilder builder;
    if (a.length() != 1 || b.length() != 1 || builder.addBoundaryNoIntersect(*a[0]) != 0 ||
        builder.addBoundaryNoIntersect(*b[0]) != 0) {
      state.SkipWithError("the segments did not make two nested loops");
      break;
    }
    builder.regionArea(&area);
    deleteCurves(a);
    deleteCurves(b);
  }
  state.counters["area"] = area;
  state.SetComplexityN(n);
  deleteCurves(outline);
  deleteCurves(hole);
}
BENCHMARK(BM_BuildBoundary)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
