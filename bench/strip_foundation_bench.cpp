// The strip foundation profile painter over a selection buffer of n
// foundation parts (a quarter of them near the route, the others far from
// it) and a route of s segments of 5 m along a zigzag, in a drawing of
// metres; the builder only counts what it is given.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "drafting/foundation/profile_painter.h"
#include "shared/rb/rb_chain.h"

namespace {

std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
long g_queued = 0;

int units() { return 1; }
resbuf_16* entnext(int first) {
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}
void header() {}
void eof(int) {}
int queue(const resbuf_16*, int) {
  ++g_queued;
  return 5100;
}

resbuf_16* foundation(double x, double y) {
  const double at[3] = {x, y, 0.0};
  return rbList(nullptr, 0, "INSERT", 8, "ZTI", 10, at, 1001, "KVZ_DATA", 1000, "ZKS0000-0001",
                1000, "_TYPE", 1000, "0", 1000, "ZP_A", 1000, "0.000", 1000, "ZP_B", 1000,
                "1.000", 1000, "ZP_C", 1000, "0.100", 1000, "ZP_D", 1000, "0.100", 1000, "ZP_E",
                1000, "0.200", 1000, "ZP_F", 1000, "0.500", 1000, "ZP_G", 1000, "0.400", 1000,
                "ZP_H", 1000, "0.100", kRbEnd);
}

void BM_PaintProfile(benchmark::State& state) {
  const int count = int(state.range(0));
  const int segments = int(state.range(1));
  // The route: x from 0 by 5 m a segment, y zigzagging by 1 m; the profile
  // along x at y -20 sloping by 1 cm a metre.
  std::vector<double> doubles;
  for (int i = 0; i < segments; ++i) {
    double x0 = 5.0 * i, x1 = 5.0 * (i + 1);
    double y0 = i % 2, y1 = (i + 1) % 2;
    doubles.insert(doubles.end(), {x0, y0, x0, -20 - 0.01 * x0, x1, y1, x1, -20 - 0.01 * x1});
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<double> along(0.0, 5.0 * segments);
  std::uniform_real_distribution<double> beside(-0.4, 0.4);
  for (int i = 0; i < count; ++i) {
    double x = along(random);
    int segment = std::min(int(x / 5.0), segments - 1);
    double t = (x - 5.0 * segment) / 5.0;
    double y = segment % 2 ? 1.0 - t : t;  // on the zigzag
    g_buffer.push_back(foundation(x, i % 4 == 0 ? y + beside(random) : y + 3.0 + along(random)));
  }
  Export2D table = {};
  table.GetDrawingUnits = units;
  table.alt_entnext = entnext;
  table.DXF_HEADER_BIN = header;
  table.DXF_EOF_BIN = eof;
  table.alt_entmake_bin = queue;
  for (auto _ : state) {
    g_queued = 0;
    paintStripFoundation(&table, doubles.data(), unsigned(doubles.size()), 1.0, false);
    benchmark::DoNotOptimize(g_queued);
  }
  state.counters["lines"] = double(g_queued);
  for (resbuf_16* chain : g_buffer)
    rbFree(chain);
  g_buffer.clear();
}
BENCHMARK(BM_PaintProfile)
    ->Args({100, 10})
    ->Args({1000, 10})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
