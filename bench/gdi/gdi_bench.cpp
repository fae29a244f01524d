// The raster of the graphics stand-in under the preview's load: 100,000
// polyline segments (thin and 3 pixels wide) and 10,000 polygons into a
// 2000 x 2000 memory DC. The counters give pixels drawn per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/gdi.h"

namespace {

constexpr int kSize = 2000;

struct Canvas {
  Canvas() {
    dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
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

// A random walk of short steps, as tessellated curves give: `segments`
// segments of up to `step` pixels.
std::vector<POINT> walk(int segments, int step) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> move(-step, step);
  std::vector<POINT> points{{kSize / 2, kSize / 2}};
  for (int i = 0; i < segments; ++i) {
    POINT p = points.back();
    p.x = std::clamp<LONG>(p.x + move(random), 0, kSize - 1);
    p.y = std::clamp<LONG>(p.y + move(random), 0, kSize - 1);
    points.push_back(p);
  }
  return points;
}

double linePixels(const std::vector<POINT>& points) {
  double pixels = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    pixels += std::max(std::abs(points[i].x - points[i - 1].x), std::abs(points[i].y - points[i - 1].y));
  return pixels;
}

// 100,000 segments in batches of 16384 points, as the preview's thin pens flush them.
void Polylines(benchmark::State& state) {
  Canvas canvas;
  int width = int(state.range(0));
  HPEN pen = width > 1 ? CreatePen(PS_SOLID, width, RGB(255, 0, 0)) : CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  SelectObject(canvas.dc, pen);
  std::vector<POINT> points = walk(100000, 12);
  for (auto _ : state) {
    for (std::size_t start = 0; start + 1 < points.size(); start += 16383) {
      std::size_t count = std::min<std::size_t>(16384, points.size() - start);
      Polyline(canvas.dc, points.data() + start, int(count));
    }
  }
  double pixels = linePixels(points) * std::max(1, width);
  state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["segments"] = benchmark::Counter(100000, benchmark::Counter::kIsIterationInvariantRate);
  SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(Polylines)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// 10,000 filled polygons of 12 corners, 10 to 40 pixels across, one call each.
void Polygons(benchmark::State& state) {
  Canvas canvas;
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  SelectObject(canvas.dc, brush);
  SelectObject(canvas.dc, GetStockObject(NULL_PEN));
  std::mt19937 random(11);
  std::uniform_real_distribution<double> where(40, kSize - 40), radius(5, 20);
  std::vector<std::vector<POINT>> polygons;
  double area = 0;
  for (int i = 0; i < 10000; ++i) {
    double cx = where(random), cy = where(random), r = radius(random);
    std::vector<POINT> ring;
    for (int k = 0; k < 12; ++k)
      ring.push_back(POINT{LONG(cx + r * std::cos(k * M_PI / 6)), LONG(cy + r * std::sin(k * M_PI / 6))});
    area += 3 * r * r;  // a regular dodecagon
    polygons.push_back(std::move(ring));
  }
  for (auto _ : state)
    for (const auto& ring : polygons) Polygon(canvas.dc, ring.data(), int(ring.size()));
  state.counters["pixels"] = benchmark::Counter(area, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["polygons"] = benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
  SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}
BENCHMARK(Polygons)->Unit(benchmark::kMillisecond);

}  // namespace
