// The polygon trim's walk: 2,000 and 20,000 mixed lines, arcs and
// polylines, each trimmed by a closed boundary of 100 vertices and made
// again as entity data (no drawing: the builder slot is left out).
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/trim_boundary.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double* pt(double x, double y) {
  static thread_local double ring[16][3];
  static thread_local int next = 0;
  double* p = ring[next++ % 16];
  p[0] = x;
  p[1] = y;
  p[2] = 0;
  return p;
}

// A star-like polygon of 100 vertices round (500, 500).
GcGeCompositeCurve2d* boundary() {
  auto* loop = new GcGeCompositeCurve2d;
  constexpr int n = 100;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n, b = 2 * kPi * (i + 1) / n;
    double ra = i % 2 ? 400 : 350, rb = (i + 1) % 2 ? 400 : 350;
    loop->append(new GcGeLineSeg2d(GcGePoint2d(500 + ra * std::cos(a), 500 + ra * std::sin(a)),
                                   GcGePoint2d(500 + rb * std::cos(b), 500 + rb * std::sin(b))));
  }
  return loop;
}

// Entities spread over (0, 0)-(1000, 1000): a line, an arc and a polyline of
// three vertices in turn.
std::vector<resbuf_16*> entities(int n) {
  std::vector<resbuf_16*> out;
  for (int i = 0; i < n; ++i) {
    double x = std::fmod(i * 37.0, 1000.0), y = std::fmod(i * 53.0, 1000.0);
    switch (i % 3) {
      case 0: out.push_back(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(x, y), 11, pt(1000 - y, x), kRbEnd)); break;
      case 1:
        out.push_back(rbList(nullptr, 0, "ARC", 8, "0", 10, pt(x, y), 40, 120.0, 50, 0.3, 51, 2.8, kRbEnd));
        break;
      default:
        out.push_back(rbList(nullptr, 0, "LWPOLYLINE", 8, "0", 90, 3, 70, 0, 10, pt(x, y), 10, pt(y, x), 10,
                             pt(1000 - x, y), kRbEnd));
        break;
    }
  }
  return out;
}

void BM_TrimByPolygon(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  geTolScope tolerances(1000.0);
  std::unique_ptr<GcGeCompositeCurve2d> bound(boundary());
  std::vector<resbuf_16*> data = entities(n);
  insulation::trimOptions options;
  options.inner = true;
  for (auto _ : state) {
    ltBlockCache cache;
    for (std::size_t i = 0; i < data.size(); ++i)
      insulation::trimBufferEntity(nullptr, data[i], i + 1 < data.size() ? data[i + 1] : nullptr, *bound, options,
                                   0, nullptr, cache);
  }
  for (resbuf_16* rb : data) rbFree(rb);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TrimByPolygon)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

