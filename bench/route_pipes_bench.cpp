// Building the parallel pipes of a route, as the route dialogs do on every
// refresh: a bundle of 5 rows (spacing 100) over a grid template of k x k
// cells of 1,000 (2k(k + 1) segments, one template piece per grid line).
// Every grid node is a crossing of four runs, so every pipe is cut there
// and the corners of four offsets are closed at every node.
#include <benchmark/benchmark.h>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"

namespace {

void gridTemplate(pipeDrawData& data, int k) {
  const double cell = 1000.0;
  for (int dir = 0; dir < 2; ++dir)
    for (int line = 0; line <= k; ++line) {
      auto* p = new pipeDrawData::piece('Z');
      p->dimension = "20";
      for (int s = 0; s < k; ++s) {
        GcGePoint2d a = dir ? GcGePoint2d(line * cell, s * cell) : GcGePoint2d(s * cell, line * cell);
        GcGePoint2d b = dir ? GcGePoint2d(line * cell, (s + 1) * cell)
                            : GcGePoint2d((s + 1) * cell, line * cell);
        auto* curve = new GcGeLineSeg2d(a, b);
        p->curves.append(curve);
        p->sourceCurves.append(curve);
      }
      data.templatePieces.append(p);
    }
}

void buildPipes(benchmark::State& state) {
  const int k = int(state.range(0));
  pipeDrawData data('Z');
  gridTemplate(data, k);
  for (int row = 0; row < 5; ++row)
    data.bundle.append(row);
  data.pipeSpacing = 100.0;
  for (auto _ : state) {
    bool changed = false;
    benchmark::DoNotOptimize(data.buildPipes(&changed));
  }
  state.counters["segments"] = double(2 * k * (k + 1));
  state.counters["pipes"] = double(data.pipes.length());
  state.SetComplexityN(2 * k * (k + 1));
}
// 544, 760, 1,012, 1,512 and 1,984 segments.
BENCHMARK(buildPipes)->Arg(16)->Arg(19)->Arg(22)->Arg(27)->Arg(31)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
