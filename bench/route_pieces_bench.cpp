// The route pieces' work on every change in a route dialog: the pipes of a
// bundle of two inherit the properties of the n template pieces they were
// made from (one segment each), and the template's branches (ten pieces a
// branch, each branch one run) are grouped.
#include <benchmark/benchmark.h>

#include <string>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"

namespace {

struct route {
  pipeDrawData data{'T'};
  pipeDrawData::pieceList pipes;

  explicit route(int n) {
    for (int i = 0; i < n; ++i) {
      auto* p = new pipeDrawData::piece('T');
      auto* curve = new GcGeLineSeg2d(GcGePoint2d(i * 1000.0, 0), GcGePoint2d(i * 1000.0 + 1000.0, 0));
      p->curves.append(curve);
      p->sourceCurves.append(curve);
      p->branchDesc = std::string("B").append(std::to_string(i / 10)).c_str();
      p->dimension = "20";
      data.templatePieces.append(p);
      for (int side = -1; side <= 1; side += 2) {
        auto* pipe = new pipeDrawData::piece('T');
        pipe->curves.append(new GcGeLineSeg2d(GcGePoint2d(i * 1000.0, side * 50.0),
                                              GcGePoint2d(i * 1000.0 + 1000.0, side * 50.0)));
        pipe->sourceCurves.append(curve);
        pipes.append(pipe);
      }
    }
  }
  ~route() { deletePieces(pipes); }
};

void inherit(benchmark::State& state) {
  route r(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(r.data.inheritProperties(r.pipes, r.data.templatePieces, false));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(inherit)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

void group(benchmark::State& state) {
  route r(int(state.range(0)));
  for (auto _ : state) {
    pipeDrawData::pieceList groups, groupOf, memberOf;
    benchmark::DoNotOptimize(r.data.groupBranches(groups, groupOf, memberOf));
    deletePieces(groups);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(group)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
