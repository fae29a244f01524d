// All intersections among n mixed curves (segments, circular arcs, short
// composites of both) scattered over a fixed square, so that the number of
// crossing pairs grows with n squared. A sweep over the curves' boxes
// along x picks the candidate pairs; each is intersected with
// GcGeCurveCurveInt2d.
#include "gcge/gcge.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

std::vector<std::unique_ptr<GcGeCurve2d>> makeCurves(int n) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> where(0, 1000), size(5, 40), unit(0, 1);
  auto near = [&](const GcGePoint2d& p) {
    double a = unit(rng) * 2 * std::numbers::pi, r = size(rng);
    return p + GcGeVector2d(std::cos(a), std::sin(a)) * r;
  };
  std::vector<std::unique_ptr<GcGeCurve2d>> curves;
  for (int i = 0; i < n; ++i) {
    GcGePoint2d p(where(rng), where(rng));
    double kind = unit(rng);
    if (kind < 0.4) {
      curves.push_back(std::make_unique<GcGeLineSeg2d>(p, near(p)));
    } else if (kind < 0.7) {
      double a = unit(rng) * 2 * std::numbers::pi;
      curves.push_back(std::make_unique<GcGeCircArc2d>(p, size(rng), a, a + 0.5 + 5 * unit(rng)));
    } else {
      GcGeCurve2dPtrArray pieces;
      int count = 2 + static_cast<int>(unit(rng) * 3);
      GcGePoint2d at = p;
      for (int k = 0; k < count; ++k) {
        GcGePoint2d next = near(at);
        if (unit(rng) < 0.5)
          pieces.append(new GcGeLineSeg2d(at, next));
        else
          pieces.append(new GcGeCircArc2d(at, next, unit(rng) - 0.5));
        at = next;
      }
      curves.push_back(std::make_unique<GcGeCompositeCurve2d>(pieces));
    }
  }
  return curves;
}

struct Entry {
  GcGeBoundBlock2d box;
  const GcGeCurve2d* curve;
};

void BM_IntersectAllPairs(benchmark::State& state) {
  auto curves = makeCurves(static_cast<int>(state.range(0)));
  long candidates = 0, points = 0;
  for (auto _ : state) {
    candidates = points = 0;
    std::vector<Entry> entries;
    entries.reserve(curves.size());
    for (const auto& c : curves)
      entries.push_back({c->boundBlock(), c.get()});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.box.getMinPoint().x < b.box.getMinPoint().x; });
    std::vector<const Entry*> active;
    for (const Entry& e : entries) {
      double x = e.box.getMinPoint().x;
      active.erase(std::remove_if(active.begin(), active.end(),
                                  [&](const Entry* a) { return a->box.getMaxPoint().x < x; }),
                   active.end());
      for (const Entry* a : active) {
        if (a->box.isDisjoint(e.box))
          continue;
        ++candidates;
        GcGeCurveCurveInt2d hits(*a->curve, *e.curve);
        points += hits.numIntPoints();
      }
      active.push_back(&e);
    }
    benchmark::DoNotOptimize(points);
  }
  state.counters["candidate_pairs"] = static_cast<double>(candidates);
  state.counters["intersections"] = static_cast<double>(points);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IntersectAllPairs)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// The same set without the sweep: every pair goes to the intersector
// (which still compares the pieces' boxes itself).
void BM_IntersectAllPairsNoSweep(benchmark::State& state) {
  auto curves = makeCurves(static_cast<int>(state.range(0)));
  long points = 0;
  for (auto _ : state) {
    points = 0;
    for (size_t i = 0; i < curves.size(); ++i)
      for (size_t j = i + 1; j < curves.size(); ++j)
        points += GcGeCurveCurveInt2d(*curves[i], *curves[j]).numIntPoints();
    benchmark::DoNotOptimize(points);
  }
  state.counters["intersections"] = static_cast<double>(points);
}
BENCHMARK(BM_IntersectAllPairsNoSweep)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
