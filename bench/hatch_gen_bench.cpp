// The hatch pattern generator: the angle table at the finest quality, and
// whole generation runs over motifs of 1,000 and 10,000 segments (the
// table rebuilt and every segment turned into its families), and the
// preview painted from their families.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gcge/GcGeLineSeg2d.h"
#include "insulation/hatch_generation.h"
#include "insulation/hatch_pattern_draw.h"
#include "platform/gdi.h"

namespace {

using namespace insulation;

// Bricks: a 1 x 1 tile with every next row shifted by half a tile.
void precomputeAngles(benchmark::State& state) {
  const unsigned quality = unsigned(state.range(0));
  for (auto _ : state) {
    precompHatch gen;
    benchmark::DoNotOptimize(gen.precomputeAngles({1, 1}, {0.5, 0}, hatchGenRows(quality), quality));
    benchmark::DoNotOptimize(gen.table.data());
  }
  state.counters["buckets"] = double(quality * 180 + 1);
}
BENCHMARK(precomputeAngles)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// n segments of every direction and length inside a 10 x 10 tile.
std::vector<std::unique_ptr<GcGeCurve2d>> motif(int n) {
  std::vector<std::unique_ptr<GcGeCurve2d>> curves;
  for (int i = 0; i < n; ++i) {
    const double a = i * 2.399963229728653;  // the golden angle
    const double x = std::fmod(i * 0.618034, 1.0) * 10, y = std::fmod(i * 0.381966, 1.0) * 10;
    const double len = 0.1 + std::fmod(i * 0.7548777, 1.0) * 2;
    curves.push_back(std::make_unique<GcGeLineSeg2d>(GcGePoint2d(x, y),
                                                     GcGePoint2d(x + len * std::cos(a), y + len * std::sin(a))));
  }
  return curves;
}

hatchGenValues values(unsigned quality) {
  hatchGenValues v;
  v.extentX = 10;
  v.extentY = 10;
  v.movementX = 5;
  v.genQuality = quality;
  return v;
}

void generate(benchmark::State& state) {
  const auto curves = motif(int(state.range(0)));
  std::vector<const GcGeCurve2d*> refs;
  for (const auto& c : curves) refs.push_back(c.get());
  const hatchGenValues v = values(unsigned(state.range(1)));
  precompHatch gen;
  for (auto _ : state) {
    benchmark::DoNotOptimize(generateHatch(gen, v, refs));
    benchmark::DoNotOptimize(gen.families.data());
  }
  state.counters["families"] = double(gen.families.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(generate)
    ->ArgsProduct({{1000, 10000}, {20, 100}})
    ->Unit(benchmark::kMillisecond);

// The dialog's preview (192 x 397 pixels, two tile widths) of the families
// of 1,000 segments.
void paintPreview(benchmark::State& state) {
  const auto curves = motif(int(state.range(0)));
  std::vector<const GcGeCurve2d*> refs;
  for (const auto& c : curves) refs.push_back(c.get());
  precompHatch gen;
  generateHatch(gen, values(20), refs);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 192, 397);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT rect{0, 0, 192, 397};
  for (auto _ : state) drawPreview(dc, rect, gen, 20);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  state.counters["families"] = double(gen.families.size());
}
BENCHMARK(paintPreview)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
