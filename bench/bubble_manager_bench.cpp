// The bubble manager's three phases over n selected bubbles with n / 10
// distinct contents (a text and two data columns, one of them multi-line
// for every fifth content): reading the selection (grouping the entity
// lists and reading every group), building and merging the rows (the
// merge compares every row with every later one, hashes first), and the
// redraw (the rows written back and every bubble drawn into a function
// table whose builder slots only take the chains).
#include <cstring>
#include <memory>

#include <benchmark/benchmark.h>

#include "bubble/bubble_draw.h"
#include "bubble/bubble_reader.h"
#include "bubble/manager_command.h"
#include "bubble/manager_dlg.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "shared/rb/rb_chain.h"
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

// The content of bubble i: one of n / 10.
void fillContent(bubbleMaskData& c, int i, int n) {
  const int k = i % (n / 10);
  c.action = "AKCE";
  c.mask = "D&N";
  c.desc.Format("%d", k);
  c.enableData = true;
  c.names.Add("Typ");
  c.values.Add(k % 2 ? "EI 30" : "EI 45");
  c.names.Add("Popis");
  CString notes;
  notes.Format(k % 5 ? "dveře %d" : "dveře %d\r\nse zámkem", k);
  c.values.Add(notes);
}

// The selection's entity lists: INSERT, NUM1, two data attributes, SEQEND.
GcArray<T_rb_container> selection(int n) {
  GcArray<T_rb_container> lists;
  auto add = [&](resbuf_16* chain) {
    T_rb_container list;
    list.attach(chain);
    lists.append(list);
  };
  for (int i = 0; i < n; ++i) {
    CString id, text;
    id.Format("5F00%X/%X", unsigned(i / 1000), unsigned(i));
    text.Format("%d", i % (n / 10));
    double at[3] = {i * 3000.0, 0, 0};
    add(rbList(nullptr, 0, "INSERT", 5, "2B", 8, "POZICE", 2, "VL_BUBBLE_1_0_0", 10, at, 41, 500.0, 42, 500.0, 43,
               500.0, 50, 0.0, 66, 1, -3, 1001, "VL_SCALED_BUBBLE", 1000, id.GetString(), 1001, "VL_BUBBLE_VLTOOLS",
               1070, 3, 1070, 0, 1000, "D&N", 1000, text.GetString(), 1070, 0, 1070, 0, 1000, "", 1000, "AKCE", kRbEnd));
    add(rbList(nullptr, 0, "ATTRIB", 5, "2C", 8, "POZICE_TEXT", 10, at, 40, 250.0, 1, text.GetString(), 2, "NUM1", 70, 8,
               41, 0.8, 7, "Standard", 11, at, kRbEnd));
    add(rbList(nullptr, 0, "ATTRIB", 5, "2D", 8, "POZICE_TEXT", 10, at, 40, 250.0, 1, i % 2 ? "EI 30" : "EI 45", 2,
               "Typ", 70, 9, kRbEnd));
    add(rbList(nullptr, 0, "ATTRIB", 5, "2E", 8, "POZICE_TEXT", 10, at, 40, 250.0, 1, "dveře", 2, "Popis", 70, 9,
               kRbEnd));
    add(rbList(nullptr, 0, "SEQEND", 5, "2F", 8, "0", kRbEnd));
  }
  return lists;
}

void BM_ManagerRead(benchmark::State& state) {
  loadResources();
  const int n = int(state.range(0));
  const GcArray<T_rb_container> selected = selection(n);
  for (auto _ : state) {
    GcArray<T_rb_container> lists = selected, kept;
    bubbleGroupArray groups;
    groupBubbleEntities(lists, kept, groups);
    int flags = 0, read = 0;
    ownedArray<bubbleDrawData> bubbles;
    for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
      auto bubble = std::make_unique<bubbleDrawData>();
      if (groups[i]->read(*bubble, nullptr, flags, benchTable()) > 0) {
        bubbles.Add(std::move(bubble));
        ++read;
      }
    }
    freeBubbleGroups(groups);
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ManagerRead)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

void fillDialog(bubbleManagerDlg& dialog, int n) {
  for (int i = 0; i < n; ++i) {
    auto bubble = std::make_unique<bubbleDrawData>();
    bubble->kind = kBubbleKindAtPoint;
    bubble->points.append(GcGePoint2d(i * 3000.0, 0));
    bubble->parameters = std::make_unique<bubbleTemplate>();
    bubble->content = std::make_unique<bubbleMaskData>();
    fillContent(*bubble->content, i, n);
    dialog.bubbles.Add(std::move(bubble));
  }
}

void BM_ManagerMergeRows(benchmark::State& state) {
  loadResources();
  const int n = int(state.range(0));
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = std::make_unique<bubbleManagerDlg>();
    fillDialog(*dialog, n);
    state.ResumeTiming();
    bubbleManagerBuildRows(*dialog);
    rows = dialog->root.childCount();
    state.PauseTiming();
    dialog.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ManagerMergeRows)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ManagerRedraw(benchmark::State& state) {
  loadResources();
  const int n = int(state.range(0));
  bubbleManagerDlg dialog;
  fillDialog(dialog, n);
  bubbleManagerBuildRows(dialog);
  Export2D* table = benchTable();
  g_chains = 0;
  for (auto _ : state) {
    bubbleManagerWriteBack(dialog, nullptr, false);
    for (INT_PTR i = 0; i < dialog.bubbles.GetSize(); ++i) bubbleDraw(*dialog.bubbles[i], table);
  }
  state.counters["chains/bubble"] = double(g_chains) / double(state.iterations() * n);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ManagerRedraw)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
