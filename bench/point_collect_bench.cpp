// Survey points read back from a selection buffer: n points with their
// number, code and description labels, as drawPoints drew them, walked by
// collectPoints. The labels are found through an index by point id, so the
// time grows with the number of entities, not with its square.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "drafting/points/point_drawing.h"
#include "shared/rb/rb_chain.h"

namespace {

// The buffer of the stand-in table: entity lists led by their name entry.
std::vector<resbuf_16*> g_buffer;
std::size_t g_at = 0;

int queue(const resbuf_16* entity, int) {
  const std::int32_t name[2] = {0, 0};
  resbuf_16* list = rbList(nullptr, -1, name, kRbEnd);
  list->rbnext = rbCopy(entity);
  g_buffer.push_back(list);
  return 5100;
}
resbuf_16* next(int first) {
  if (first) g_at = 0;
  return g_at < g_buffer.size() ? g_buffer[g_at++] : nullptr;
}
int count() { return int(g_buffer.size()); }
double scale() { return 100.0; }
int units() { return 1000; }
void nothing() {}
void end(int) {}

// n points on a grid, drawn with three labels each into the buffer.
void fillBuffer(int n, Export2D& table) {
  for (resbuf_16* list : g_buffer) rbFree(list);
  g_buffer.clear();
  table.DXF_HEADER_BIN = nothing;
  table.DXF_EOF_BIN = end;
  table.alt_entmake_bin = queue;
  table.alt_entnext = next;
  table.GetBufferEntityCount = count;
  table.GetDrawingScale = scale;
  table.GetDrawingUnits = units;
  pointImportSettings settings;
  settings.reset(&table);
  settings.descEnable = true;
  pointTable points;
  for (int i = 0; i < n; ++i) {
    pointData p;
    p.position.set(1000.0 * (i % 200), 1000.0 * (i / 200), 250000.0 + i);
    p.number.Format("%d", i + 1);
    p.code = "K";
    points.append(p);
  }
  drawPoints(settings, points, &table, 1);
}

void BM_CollectPoints(benchmark::State& state) {
  Export2D table{};
  fillBuffer(int(state.range(0)), table);
  for (auto _ : state) {
    pointTable read;
    benchmark::DoNotOptimize(collectPoints(read, false, &table));
    if (read.length() != state.range(0)) state.SkipWithError("points lost");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (resbuf_16* list : g_buffer) rbFree(list);
  g_buffer.clear();
}
BENCHMARK(BM_CollectPoints)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
