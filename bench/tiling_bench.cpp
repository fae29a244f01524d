// Tiling: joining the separate walls of a room into one chain, and laying
// out a long chain (offset line, labels, XData).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "drafting/tiling/tiling_seg_info.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/geometry/tol_scope.h"

namespace {

// The n sides of a regular polygon of radius 10 m as separate segments, in
// shuffled order, about half of them drawn backwards.
void polygonWalls(int n, tilingSegArray& out) {
  std::mt19937 random(7);
  std::vector<GcGePoint2d> corners;
  for (int i = 0; i < n; ++i) {
    double a = 2 * std::numbers::pi * i / n;
    corners.emplace_back(10000 * std::cos(a), 10000 * std::sin(a));
  }
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i)
    order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  for (int i : order) {
    GcGePoint2d a = corners[i], b = corners[(i + 1) % n];
    if (random() % 2)
      std::swap(a, b);
    auto* s = new tilingSegInfo;
    s->curve = new GcGeLineSeg2d(a, b);
    s->startPoint = a;
    s->endPoint = b;
    s->labelOn = true;
    out.append(s);
  }
}

void BM_JoinWalls(benchmark::State& state) {
  geTolScope tolerances(1000.0);
  for (auto _ : state) {
    state.PauseTiming();
    tilingSegArray walls;
    polygonWalls(int(state.range(0)), walls);
    state.ResumeTiming();
    tilingSegInfo::rebuild_connected(walls);
    state.PauseTiming();
    tilingSegInfo::deleteSegments(walls);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JoinWalls)->Arg(64)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_LayOutRoom(benchmark::State& state) {
  geTolScope tolerances(1000.0);
  tilingSegArray walls;
  polygonWalls(int(state.range(0)), walls);
  tilingSegInfo::rebuild_connected(walls);
  GcArray<T_rb_container> probe;
  tilingSegInfo::save(walls, 1.0, 1.0, 1.0, probe, entProps(), true, true, nullptr, nullptr);
  for (auto _ : state) {
    GcArray<T_rb_container> output;
    bool ok = tilingSegInfo::save(walls, 50.0, 250.0, 0.8, output, entProps(), true, false, nullptr,
                                  nullptr);
    benchmark::DoNotOptimize(ok);
  }
  tilingSegInfo::deleteSegments(walls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutRoom)->Arg(64)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
