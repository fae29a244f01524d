// Trimming lightweight entities by a closed boundary: a hatch whose outline
// has n pieces (lines and arcs) cut by a circle, and n loose lines across a
// square.
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_hatch.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A ring of n corners on a circle of radius 10, every other side bulging out.
GcGeCompositeCurve2d* wavyOutline(int n) {
  auto* loop = new GcGeCompositeCurve2d;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n, b = 2 * kPi * (i + 1) / n;
    GcGePoint2d p(10 * std::cos(a), 10 * std::sin(a)), q(10 * std::cos(b), 10 * std::sin(b));
    if (i % 2)
      loop->append(new GcGeCircArc2d(p, q, 0.2));
    else
      loop->append(new GcGeLineSeg2d(p, q));
  }
  return loop;
}

void BM_HatchCutByCircle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<GcGeCompositeCurve2d> outline(wavyOutline(n));
  const GcGeCurve2d* loops[] = {outline.get()};
  ltHatch2D hatch(loops, 1);
  GcGeCircArc2d circle(GcGePoint2d(10, 0), 6);
  for (auto _ : state) {
    ltEnt2DArray out;
    benchmark::DoNotOptimize(hatch.trimBy(circle, out, false, nullptr, nullptr, nullptr));
    deleteLtEnts(out);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_HatchCutByCircle)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_LinesCutBySquare(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GcGeCompositeCurve2d square;
  square.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(10, 0)));
  square.append(new GcGeLineSeg2d(GcGePoint2d(10, 0), GcGePoint2d(10, 10)));
  square.append(new GcGeLineSeg2d(GcGePoint2d(10, 10), GcGePoint2d(0, 10)));
  square.append(new GcGeLineSeg2d(GcGePoint2d(0, 10), GcGePoint2d(0, 0)));
  ltEnt2DArray lines;
  for (int i = 0; i < n; ++i) {
    double y = -5 + 20.0 * i / n;
    lines.append(new ltAbscissa2D(GcGeLineSeg2d(GcGePoint2d(-5, y), GcGePoint2d(15, y + 3))));
  }
  for (auto _ : state) {
    ltEnt2DArray out;
    for (ltEnt2D* line : lines)
      line->trimBy(square, out, true, nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(out.length());
    deleteLtEnts(out);
  }
  deleteLtEnts(lines);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LinesCutBySquare)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
