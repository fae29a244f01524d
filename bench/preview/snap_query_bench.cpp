// The snap query of a preview as the control makes it during point input
// (every kind but the nearest point, intersections included) over scenes
// of 1,000 to 50,000 curves (lines, arcs, circles, four-piece polylines and
// ellipses, a fifth each) spread over a 1000 x 1000 view, at pick boxes of
// 15 x 15 pixels scattered over the view. "Budget" is the query as the
// control makes it (stopped after 30 ms, checked every 32 entities);
// "NoBudget" the same query with the time budget turned off (a negative
// mask), which shows what the budget saves.
#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <memory>
#include <random>

#include "random_curves.h"


namespace {

constexpr int kSize = 1000;
constexpr int kPointInputKinds = 0x3EF;

std::unique_ptr<previewScene> makeScene(int curves) {
  auto scene = std::make_unique<previewScene>();
  vlbench::addRandomCurves(*scene, curves, kSize, false);
  box2d view(GcGePoint2d(0, 0), GcGePoint2d(kSize, kSize));
  scene->zoomWindow(&view, &view);
  return scene;
}

void query(benchmark::State& state, int kinds) {
  std::unique_ptr<previewScene> scene = makeScene(int(state.range(0)));
  std::mt19937 random(5);
  std::uniform_int_distribution<int> place(10, kSize - 10);
  GcGePoint2d reference(kSize / 2.0, kSize / 2.0);
  double candidates = 0, slowest = 0;
  for (auto _ : state) {
    GcGePoint2d at(place(random), place(random));
    box2d pick(at - GcGeVector2d(7, 7), at + GcGeVector2d(7, 7));
    std::uint64_t t0 = previewClock::now();
    scene->snapQuery(kinds, pick, nullptr, false, nullptr, &reference);
    double ms = double(previewClock::now() - t0) / 1000.0;
    if (ms > slowest) slowest = ms;
    candidates += double(scene->snapCandidates.size());
  }
  state.counters["candidates"] = candidates / double(state.iterations());
  state.counters["slowest_ms"] = slowest;
}

void Budget(benchmark::State& state) { query(state, kPointInputKinds); }
void NoBudget(benchmark::State& state) { query(state, kPointInputKinds | INT_MIN); }

BENCHMARK(Budget)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(NoBudget)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
