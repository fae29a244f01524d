// Drawing bubbles as the update of many bubbles does: one bubbleDraw per
// bubble into a function table whose builder slots only take the chains
// (so the figure is the writer's own work: geometry, chains, XData), for a
// door bubble with its line and for a divided hexagon with three leaders
// and five data columns.
#include <cstring>
#include <memory>

#include <benchmark/benchmark.h>

#include "bubble/bubble_draw.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "table/export2d.h"

namespace {

long g_chains = 0;

Export2D* benchTable() {
  static std::unique_ptr<Export2D> table = [] {
    auto t = std::make_unique<Export2D>();
    std::memset(static_cast<void*>(t.get()), 0, sizeof(Export2D));
    t->GetDrawingUnits = [] { return 1000; };
    t->GetDrawingScale = [] { return 100.0; };
    t->GetVarString = [](const char*) -> const char* { return "0"; };
    t->alt_entmake_bin = [](const resbuf_16*, int) { return ++g_chains, 5100; };
    t->alt_blkmake_bin = [](int, void*, int, double, double, double) { return ++g_chains, 5100; };
    t->GetBlockHandleByName = [](const char*, char* handle) {
      std::strcpy(handle, "1F");
      return true;
    };
    return t;
  }();
  return table.get();
}

void loadResources() {
  static HMODULE resources = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/vltools.vlr").c_str());
  if (resources) AfxSetResourceHandle(resources);
}

void draw(benchmark::State& state, bubbleDrawData& bubble) {
  Export2D* table = benchTable();
  const int n = int(state.range(0));
  g_chains = 0;
  for (auto _ : state)
    for (int i = 0; i < n; ++i) bubbleDraw(bubble, table);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["chains/bubble"] = double(g_chains) / double(state.iterations() * n);
}

void BM_DoorBubble(benchmark::State& state) {
  loadResources();
  bubbleDrawData bubble;
  bubble.kind = kBubbleKindDoor;
  bubble.points.append(GcGePoint2d(0, 0));
  bubble.points.append(GcGePoint2d(900, 0));
  bubble.points.append(GcGePoint2d(1200, 300));
  bubble.parameters = std::make_unique<bubbleTemplate>();
  bubble.content = std::make_unique<bubbleMaskData>();
  bubble.content->desc = "12";
  draw(state, bubble);
}
BENCHMARK(BM_DoorBubble)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LeaderBubble(benchmark::State& state) {
  loadResources();
  bubbleDrawData bubble;
  bubble.kind = kBubbleKindMultiLeader;
  for (GcGePoint2d p : {GcGePoint2d(0, 0), GcGePoint2d(3000, 800), GcGePoint2d(-2500, 1200),
                        GcGePoint2d(400, -3000)})
    bubble.points.append(p);
  bubble.parameters = std::make_unique<bubbleTemplate>();
  bubble.parameters->sideHas = true;
  bubble.parameters->sideNum = 6;
  bubble.parameters->multiLeaderType = 2;
  bubble.content = std::make_unique<bubbleMaskData>();
  bubble.content->mask = "D&N/&S";
  bubble.content->desc = "12/L";
  bubble.content->enableData = true;
  for (int c = 0; c < 5; ++c) {
    CString name;
    name.Format("T%d", c);
    bubble.content->names.Add(name);
    bubble.content->values.Add("800 x 2100\r\nokno");
  }
  draw(state, bubble);
}
BENCHMARK(BM_LeaderBubble)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
