// Updating height notes as updateHNote does over a whole selection: n
// notes drawn by hnoteData::draw (a CSN note with its level line, every
// fourth a DIN note), their chains and block definitions captured from the
// builder slots, then read back and revalued by readFromEntities, blocks
// served by alt_blknext. Every iteration works on fresh copies of the
// chains.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "annotation/hnote/hnote_read.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d.h"

namespace {

// What the builder slots were given.
std::vector<resbuf_16*> g_entities;
std::vector<resbuf_16*> g_blocks;  // BLOCK, its entities, ENDBLK, ...
std::size_t g_walk = 0;

Export2D* benchTable() {
  static std::unique_ptr<Export2D> table = [] {
    auto t = std::make_unique<Export2D>();
    std::memset(static_cast<void*>(t.get()), 0, sizeof(Export2D));
    t->GetDrawingUnits = [] { return 1000; };
    t->GetDrawingScale = [] { return 100.0; };
    t->alt_entmake_bin = [](const resbuf_16* chain, int) {
      g_entities.push_back(rbCopy(chain));
      return 5100;
    };
    t->alt_blkmake_bin = [](int part, void* nameOrList, int, double, double, double) {
      if (part == 0)
        g_blocks.push_back(rbList(nullptr, 0, "BLOCK", 2, static_cast<const char*>(nameOrList), 70, 1, kRbEnd));
      else if (part == 1)
        g_blocks.push_back(rbCopy(static_cast<const resbuf_16*>(nameOrList)));
      else
        g_blocks.push_back(rbList(nullptr, 0, "ENDBLK", kRbEnd));
      return 5100;
    };
    t->alt_blknext = [](int first) -> resbuf_16* {
      if (first) g_walk = 0;
      return g_walk < g_blocks.size() ? g_blocks[g_walk++] : nullptr;
    };
    return t;
  }();
  return table.get();
}

void loadResources() {
  static HMODULE resources = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/vltools.vlr").c_str());
  if (resources) AfxSetResourceHandle(resources);
}

void drawNotes(int n) {
  for (resbuf_16* chain : g_entities) rbFree(chain);
  for (resbuf_16* chain : g_blocks) rbFree(chain);
  g_entities.clear();
  g_blocks.clear();
  for (int i = 0; i < n; ++i) {
    hnoteData note;
    note.init(i % 4 == 3 ? 1 : 0);
    note.point.set(i * 3000.0, (i % 7) * 1000.0);
    note.valueText = "+1.000";
    note.hasLine = true;
    note.lineStart.set(i * 3000.0 - 800.0, 0.0);
    note.lineEnd.set(i * 3000.0 + 800.0, 0.0);
    note.updateMeasureMode();
    note.draw(benchTable(), nullptr, nullptr, false, false);
  }
}

void BM_UpdateHeightNotes(benchmark::State& state) {
  loadResources();
  const int n = int(state.range(0));
  drawNotes(n);
  int notes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hnoteEntityList list;
    for (const resbuf_16* chain : g_entities) list.append(rbCopy(chain));
    state.ResumeTiming();
    hnoteEditContext context;
    context.flags = hnoteEdit::kRecompute;
    GcArray<resbuf_16*> out;
    hnoteData note;
    notes = 0;
    while (note.readFromEntities(benchTable(), list, context, out, nullptr)) ++notes;
    for (resbuf_16* chain : out) rbFree(chain);
    benchmark::DoNotOptimize(notes);
  }
  state.counters["notes/s"] = benchmark::Counter(double(notes), benchmark::Counter::kIsIterationInvariantRate);
  state.SetComplexityN(n);
}
BENCHMARK(BM_UpdateHeightNotes)->RangeMultiplier(10)->Range(500, 5000)->Arg(2000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
