// The used-bubbles library: a library of n entries (50 actions, 20 data
// columns each, values repeating) written to a file and read back, and the
// texts listed and proposed for one action of it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bubble/bubble_data.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

constexpr int kActions = 50;
constexpr int kColumns = 20;

void fill(bubbleMaskArray& masks, int n) {
  masks.RemoveAll();
  masks.reserve(std::size_t(n));
  char text[64];
  for (int i = 0; i < n; ++i) {
    auto entry = std::make_unique<bubbleMaskData>();
    std::snprintf(text, sizeof text, "Podlaží %d", i % kActions);
    entry->action = text;
    std::snprintf(text, sizeof text, "%05d", i / kActions + 1);
    entry->desc = text;
    entry->mask = i % 3 ? "&N" : "D&N";
    std::snprintf(text, sizeof text, "S%d", i % 200);
    entry->schemaId = text;
    entry->enableData = true;
    for (int c = 0; c < kColumns; ++c) {
      std::snprintf(text, sizeof text, "Sloupec %d", c);
      entry->names.Add(text);
      std::snprintf(text, sizeof text, "%d mm", (i * 7 + c) % 1000);
      entry->values.Add(text);
    }
    masks.Add(std::move(entry));
  }
}

std::string libraryFile() {
  return (std::filesystem::temp_directory_path() / "vl_bench_bubble_masks.dat").string();
}

void BM_MasksWrite(benchmark::State& state) {
  const int n = int(state.range(0));
  bubbleMaskArray masks;
  fill(masks, n);
  const std::string file = libraryFile();
  for (auto _ : state) {
    CFile out;
    if (!out.Open(file.c_str(), CFile::modeCreate | CFile::modeWrite)) state.SkipWithError("open");
    benchmark::DoNotOptimize(bubbleData::libMasksWrite(out, masks));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_MasksWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_MasksRead(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::string file = libraryFile();
  {
    bubbleMaskArray masks;
    fill(masks, n);
    CFile out;
    if (!out.Open(file.c_str(), CFile::modeCreate | CFile::modeWrite) ||
        !bubbleData::libMasksWrite(out, masks))
      state.SkipWithError("write");
  }
  for (auto _ : state) {
    bubbleMaskArray masks;
    CStringArray actions, maskNames;
    CFile in;
    if (!in.Open(file.c_str(), CFile::modeRead)) state.SkipWithError("open");
    if (!bubbleData::libMasksRead(in, masks, actions, maskNames)) state.SkipWithError("read");
    benchmark::DoNotOptimize(masks.GetSize());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_MasksRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The data page's list of one action and mask with its proposal.
void BM_MasksGetDescs(benchmark::State& state) {
  const int n = int(state.range(0));
  HMODULE resources = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/vltools.vlr").c_str());
  if (resources) AfxSetResourceHandle(resources);
  bubbleData store;
  fill(store.masks, n);
  store.masks[n / 2]->lastUsed = true;
  for (auto _ : state) {
    CStringArray list;
    store.libMasksGetDescs("Podlaží 7", "&N", list, false, false);
    benchmark::DoNotOptimize(list.GetSize());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
  if (resources) FreeLibrary(resources);
}
BENCHMARK(BM_MasksGetDescs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
