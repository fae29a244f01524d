// The fence tools over many crossed entities: numbering the crossings of n
// lines and polylines (reading, intersecting, numbering, cutting the gaps,
// building the pieces and the number texts), and projecting, sorting and
// thinning n crossings of automatic dimensions.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "annotation/fence/dim_auto.h"
#include "annotation/fence/qtrn_entities.h"
#include "gcge/GcGeMatrix2d.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"

namespace {

// n entities side by side, 100 apart: lines, and every third one a
// polyline zigzagging three times across y = 500.
std::vector<resbuf_16*> crossedEntities(int n) {
  std::vector<resbuf_16*> lists;
  for (int i = 0; i < n; ++i) {
    double x = 100.0 * i;
    if (i % 3 == 2) {
      double v[4][3] = {{x, 0, 0}, {x + 20, 1000, 0}, {x + 40, 0, 0}, {x + 60, 1000, 0}};
      lists.push_back(rbList(nullptr, 0, "LWPOLYLINE", 8, "STENY", 90, 4, 70, 0, 10, v[0], 10, v[1], 10, v[2], 10,
                             v[3], 1001, "VL_TEST", 1000, "x", kRbEnd));
    } else {
      double a[3] = {x, 0, 0}, b[3] = {x, 1000, 0};
      lists.push_back(rbList(nullptr, 0, "LINE", 8, "STENY", 10, a, 11, b, kRbEnd));
    }
  }
  return lists;
}

void BM_NumberCrossings(benchmark::State& state) {
  geTolScope tolerances(1000.0);
  int n = int(state.range(0));
  std::vector<resbuf_16*> lists = crossedEntities(n);
  qtrnTextSteps steps = qtrnSteps(2.5, 0.8, 0.5, 100.0, GcGeMatrix2d::kIdentity);
  qtrnTextStyle style;
  style.height = 250;
  for (auto _ : state) {
    qtrnEntityList list;
    list.fence().append(GcGePoint2d(-100, 500));
    list.fence().append(GcGePoint2d(100.0 * n, 500));
    for (resbuf_16* data : lists) {
      auto entity = std::make_unique<qtrnEntity>();
      if (entity->read(data)) list.entities().push_back(std::move(entity));
    }
    list.intersect(nullptr);
    list.number(1, 1, 3);
    std::size_t made = 0;
    for (auto& entity : list.entities()) {
      for (resbuf_16* piece : entity->gapPieces(steps)) {
        rbFree(piece);
        ++made;
      }
      for (resbuf_16* text : entity->numberTexts(nullptr, style, steps)) {
        rbFree(text);
        ++made;
      }
    }
    benchmark::DoNotOptimize(made);
  }
  for (resbuf_16* data : lists) rbFree(data);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NumberCrossings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ProjectCrossings(benchmark::State& state) {
  geTolScope tolerances(1000.0);
  int n = int(state.range(0));
  std::mt19937 random(3);
  std::uniform_int_distribution<int> place(0, n / 2);  // about half of them share a place
  dimAutoData data;
  data.linePoint.set(0, 2000);
  data.direction.set(1, 0);
  for (int i = 0; i < n; ++i) {
    dimAutoRow row;
    row.crossing.set(10.0 * place(random), 500);
    row.opening = i % 7 == 0;
    data.rows.push_back(row);
  }
  for (auto _ : state) {
    dimAutoData run = data;
    dimAutoFun::project(run);
    benchmark::DoNotOptimize(run.rows.size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ProjectCrossings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
