// A preview of many curves painted to its end into a 1000 x 1000 memory DC:
// lines, arcs, circles, four-piece polylines and ellipses, a fifth each,
// spread over the window. Three cases per size (10,000 and 100,000 curves):
//   Cold  a new scene painted for the first time (every curve tessellated),
//   Pan   the view moved inside the clip frame (every tessellation reused),
//   Zoom  the view zoomed in or out by 1.6 about its centre (all made again).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "random_curves.h"


namespace {

constexpr int kSize = 1000;

struct Canvas {
  Canvas() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

std::unique_ptr<previewScene> makeScene(int curves) {
  auto scene = std::make_unique<previewScene>();
  scene->colorMap.setMode(1, 0);
  vlbench::addRandomCurves(*scene, curves, kSize, true);
  return scene;
}

box2d square(double x0, double y0, double size) { return box2d(GcGePoint2d(x0, y0), GcGePoint2d(x0 + size, y0 + size)); }

void paintToEnd(previewScene& scene, Canvas& canvas) {
  scene.attachDC(canvas.dc);
  while (!scene.paint()) {
  }
  scene.attachDC(nullptr);
}

void Cold(benchmark::State& state) {
  Canvas canvas;
  box2d viewport = square(0, 0, kSize), window = square(0, 0, kSize);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<previewScene> scene = makeScene(int(state.range(0)));
    scene->zoomWindow(&window, &viewport);
    state.ResumeTiming();
    paintToEnd(*scene, canvas);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["curves"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Cold)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Pan(benchmark::State& state) {
  Canvas canvas;
  std::unique_ptr<previewScene> scene = makeScene(int(state.range(0)));
  box2d viewport = square(0, 0, kSize), window = square(0, 0, kSize);
  scene->zoomWindow(&window, &viewport);
  paintToEnd(*scene, canvas);
  int regenerated = 0;
  bool left = true;
  for (auto _ : state) {
    box2d moved = left ? square(200, 100, kSize) : square(0, 0, kSize);
    left = !left;
    scene->zoomWindow(&moved, nullptr);
    paintToEnd(*scene, canvas);
    regenerated += scene->statistics.curveRegenerations;
  }
  state.counters["regenerated"] = double(regenerated) / double(state.iterations());
  state.counters["curves"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Pan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Zoom(benchmark::State& state) {
  Canvas canvas;
  box2d viewport = square(0, 0, kSize), window = square(0, 0, kSize);
  double inner = kSize / 1.6;
  box2d zoomed = square((kSize - inner) / 2, (kSize - inner) / 2, inner);
  int regenerated = 0;
  for (auto _ : state) {
    // Painted once at the whole view, then zoomed in by 1.6: every curve
    // in the smaller window is tessellated again.
    state.PauseTiming();
    std::unique_ptr<previewScene> scene = makeScene(int(state.range(0)));
    scene->zoomWindow(&window, &viewport);
    paintToEnd(*scene, canvas);
    state.ResumeTiming();
    scene->zoomWindow(&zoomed, nullptr);
    paintToEnd(*scene, canvas);
    state.PauseTiming();
    regenerated += scene->statistics.curveRegenerations;
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["regenerated"] = double(regenerated) / double(state.iterations());
  state.counters["curves"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Zoom)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
