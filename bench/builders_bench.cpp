// Queueing and making entity lists through the binary builder, the path
// every tool command ends in: 10,000 to 100,000 lists of mixed types
// (lines, circles, arcs, texts, lightweight polylines, old-style polylines
// with three vertices, inserts, hatched-style lists with XData) queued with
// DXF_HEADER_BIN / alt_entmake_bin and made with DXF_EOF_BIN into a fresh
// drawing of the stand-in host. Items are entity lists handed in; the
// complexity fit shows how the time grows with the count.
#include <benchmark/benchmark.h>

#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "services/builders/builders.h"
#include "dispatch/wrappers/host_context.h"

namespace {

// One command's worth of lists: ten lists per round.
std::vector<resbuf_16*> mixedLists(int count) {
  std::vector<resbuf_16*> lists;
  lists.reserve(count);
  const double origin[3] = {0, 0, 0};
  for (int i = 0; static_cast<int>(lists.size()) < count; ++i) {
    double x = i % 1000, y = i / 1000;
    const double a[3] = {x, y, 0}, b[3] = {x + 1, y + 0.5, 0}, c[3] = {x + 0.5, y + 1, 0};
    lists.push_back(buildResbufA(0, 0, "LINE", 100, "AcDbEntity", 8, "WALL", 100, "AcDbLine", 10, a, 11,
                                 b, kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "CIRCLE", 8, "0", 10, a, 40, 0.25, kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "ARC", 8, "0", 10, b, 40, 0.5, 50, 0.0, 51, 1.5, kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "TEXT", 8, "TEXT", 10, c, 40, 0.2, 1, "Popis místnosti",
                                 kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "LWPOLYLINE", 100, "AcDbEntity", 8, "0", 100, "AcDbPolyline", 90,
                                 3, 70, 1, 10, a, 10, b, 42, 0.3, 10, c, kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "POLYLINE", 8, "PIPE", 66, 1, 10, origin, 70, 0, 40, 0.1,
                                 kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "VERTEX", 8, "PIPE", 10, a, kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "VERTEX", 8, "PIPE", 10, b, 42, 0.5, kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "SEQEND", 8, "PIPE", kBuildEndDxf));
    lists.push_back(buildResbufA(0, 0, "LINE", 8, "0", 10, c, 11, a, 370, 255, 1001, "VL_LT_ELEM",
                                 1000, "pipe", 1070, i % 7, kBuildEndDxf));
  }
  lists.resize(count);
  return lists;
}

struct Lists {
  std::vector<resbuf_16*> all;
  explicit Lists(int count) : all(mixedLists(count)) {}
  ~Lists() {
    for (resbuf_16* l : all) freeResbufA(l, false);
  }
};

void prepareHost(GcDbDatabase*& db) {
  captureHostContext();
  db = new GcDbDatabase;
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  GcChar name[] = u"VL_LT_ELEM";
  gcdbRegApp(name);
}

void dropHost(GcDbDatabase* db) {
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
}

// Queueing alone: the copies and their preparations.
void BM_QueueLists(benchmark::State& state) {
  Lists lists(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DXF_HEADER_BIN();
    for (resbuf_16* l : lists.all) alt_entmake_bin(l, 0);
    state.PauseTiming();
    DXF_HEADER_BIN();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

// Queueing and making into a fresh drawing.
void BM_QueueAndMake(benchmark::State& state) {
  Lists lists(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    GcDbDatabase* db = nullptr;
    prepareHost(db);
    state.ResumeTiming();
    DXF_HEADER_BIN();
    for (resbuf_16* l : lists.all) alt_entmake_bin(l, 0);
    DXF_EOF_BIN(1);
    state.PauseTiming();
    dropHost(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_QueueLists)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_QueueAndMake)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
