// Sorting and reading bubbles as an update of a whole drawing does: the
// entity lists of n current bubbles (INSERT, NUM1, two data lines, SEQEND,
// a leader each, the leaders of every tenth bubble listed before it) are
// grouped by groupBubbleEntities and every group is read.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bubble/bubble_reader.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d.h"

namespace {

Export2D* benchTable() {
  static std::unique_ptr<Export2D> table = [] {
    auto t = std::make_unique<Export2D>();
    std::memset(static_cast<void*>(t.get()), 0, sizeof(Export2D));
    t->GetDrawingUnits = [] { return 1000; };
    t->GetDrawingScale = [] { return 100.0; };
    return t;
  }();
  return table.get();
}

void loadResources() {
  static HMODULE resources = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/vltools.vlr").c_str());
  if (resources) AfxSetResourceHandle(resources);
}

GcArray<T_rb_container> drawing(int n) {
  GcArray<T_rb_container> lists;
  auto add = [&](resbuf_16* chain) {
    T_rb_container list;
    list.attach(chain);
    lists.append(list);
  };
  for (int i = 0; i < n; ++i) {
    CString id;
    id.Format("5F00%X/%X", unsigned(i / 1000), unsigned(i));
    double at[3] = {i * 3000.0, 0, 0}, end[3] = {i * 3000.0 + 500, 300, 0}, target[3] = {i * 3000.0 + 1500, 1500, 0};
    auto leader = [&] {
      return rbList(nullptr, 0, "LEADER", 5, "1A", 8, "POZICE", 3, "VARLEK", 76, 2, 10, target, 10, end, -3, 1001,
                    "VL_SCALED_BUBBLE", 1000, id.GetString(), 1001, "VL_BUBBLE_VLTOOLS", 1070, 5, 1070, 0, 1000, "&N",
                    1000, "12", 1070, 0, 1070, 0, 1000, "", 1000, "AKCE", kRbEnd);
    };
    if (i % 10 == 0) add(leader());
    add(rbList(nullptr, 0, "INSERT", 5, "2B", 8, "POZICE", 2, "VL_BUBBLE_1_0_0", 10, at, 41, 500.0, 42, 500.0, 43,
               500.0, 50, 0.0, 66, 1, -3, 1001, "VL_SCALED_BUBBLE", 1000, id.GetString(), 1001, "VL_BUBBLE_VLTOOLS",
               1070, 5, 1070, 0, 1000, "&N", 1000, "12", 1070, 0, 1070, 0, 1000, "", 1000, "AKCE", kRbEnd));
    add(rbList(nullptr, 0, "ATTRIB", 5, "2C", 8, "POZICE_TEXT", 10, at, 40, 250.0, 1, "12", 2, "NUM1", 70, 8, 41, 0.8, 7,
               "Standard", 11, at, kRbEnd));
    add(rbList(nullptr, 0, "ATTRIB", 5, "2D", 8, "POZICE_TEXT", 10, at, 40, 250.0, 1, "800", 2, "T1_0", 70, 9, kRbEnd));
    add(rbList(nullptr, 0, "ATTRIB", 5, "2E", 8, "POZICE_TEXT", 10, at, 40, 250.0, 1, "2100", 2, "T1_1", 70, 9, kRbEnd));
    add(rbList(nullptr, 0, "SEQEND", 5, "2F", 8, "0", kRbEnd));
    if (i % 10 != 0) add(leader());
  }
  return lists;
}

void BM_GroupAndReadBubbles(benchmark::State& state) {
  loadResources();
  const int n = int(state.range(0));
  const GcArray<T_rb_container> selected = drawing(n);
  for (auto _ : state) {
    GcArray<T_rb_container> lists = selected, leftOver;
    bubbleGroupArray groups;
    groupBubbleEntities(lists, leftOver, groups);
    int flags = 0, read = 0;
    for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
      bubbleDrawData bubble;
      read += groups[i]->read(bubble, nullptr, flags, benchTable());
    }
    freeBubbleGroups(groups);
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_GroupAndReadBubbles)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
