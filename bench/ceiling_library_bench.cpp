// The ceiling libraries as the ceiling dialog opens and closes them: a panel
// library of panels with contour shapes (each decoded into its contours
// when read) and a precast beam library read, written and merged.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/library_files.h"
#include "ceiling/library/panel_items.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/mfc.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

// The module's resource texts (the default names every new item loads).
void loadResources() {
  static HMODULE resources = [] {
    HMODULE module = LoadLibraryW(vl::text::fromUtf8(std::string(VL_RUN_DIR) + "/vltools.vlr").c_str());
    AfxSetResourceHandle(module);
    registerAllCeilingLibraryClasses();
    return module;
  }();
  (void)resources;
}

dbValue textValue(const std::string& text) {
  dbValue value;
  value.setString(text);
  return value;
}

// Types of 50 panels each, every panel with one rectangular contour.
std::vector<std::uint8_t> panelLibrary(int panels) {
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingPanelsLibrary));
  dbItem* type = nullptr;
  for (int i = 0; i < panels; ++i) {
    if (i % 50 == 0) {
      type = panelsTypeItem::create();
      type->setProperty(1, textValue("Typ " + std::to_string(i / 50)));
      root->appendChildren(type);
    }
    auto* panel = static_cast<panelsItem*>(panelsItem::create());
    panel->setName("Panel " + std::to_string(i));
    panel->setWidth(1200);
    panel->setLength(3000 + i);
    GcGeCurve2dPtrArray contour;
    auto* outline = new GcGeCompositeCurve2d;
    GcGePoint2d a(0, 0), b(1200, 0), c(1200, 3000 + i), d(0, 3000 + i);
    outline->append(new GcGeLineSeg2d(a, b));
    outline->append(new GcGeLineSeg2d(b, c));
    outline->append(new GcGeLineSeg2d(c, d));
    outline->append(new GcGeLineSeg2d(d, a));
    contour.append(outline);
    panel->setContours(contour);
    delete outline;
    type->appendChildren(panel);
  }
  std::vector<std::uint8_t> bytes;
  root->saveTree(bytes);
  return bytes;
}

std::vector<std::uint8_t> beamLibrary(int beams, const char* prefix) {
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingPrefaLibrary));
  dbItem* group = nullptr;
  for (int i = 0; i < beams; ++i) {
    if (i % 50 == 0) {
      group = prefaTypeBeam::create();
      group->setProperty(1, textValue("Skupina " + std::to_string(i / 50)));
      root->appendChildren(group);
    }
    dbItem* beam = prefaBeam::create();
    beam->setProperty(1, textValue(prefix + std::to_string(i)));
    group->appendChildren(beam);
  }
  std::vector<std::uint8_t> bytes;
  root->saveTree(bytes);
  return bytes;
}

void ReadPanelLibrary(benchmark::State& state) {
  loadResources();
  std::vector<std::uint8_t> bytes = panelLibrary(int(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingPanelsLibrary));
    benchmark::DoNotOptimize(root->loadTree(bytes.data(), bytes.size()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(ReadPanelLibrary)->Arg(2000)->Unit(benchmark::kMillisecond);

void WritePanelLibrary(benchmark::State& state) {
  loadResources();
  std::vector<std::uint8_t> bytes = panelLibrary(int(state.range(0)));
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingPanelsLibrary));
  root->loadTree(bytes.data(), bytes.size());
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    benchmark::DoNotOptimize(root->saveTree(out));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WritePanelLibrary)->Arg(2000)->Unit(benchmark::kMillisecond);

// A delivery of as many new beams merged into a library (every new beam is
// asked of each of its 50 future siblings).
void MergeBeamLibrary(benchmark::State& state) {
  loadResources();
  const int beams = int(state.range(0));
  std::vector<std::uint8_t> user = beamLibrary(beams, "N");
  std::vector<std::uint8_t> delivery = beamLibrary(beams, "D");
  std::unique_ptr<dbItemBase> source(newCeilingLibraryRoot(kCeilingPrefaLibrary));
  source->loadTree(delivery.data(), delivery.size());
  const char* const names[] = {"prefaTypeBeam", "prefaBeam"};
  const int keys[] = {1, 1};
  for (auto _ : state) {
    std::unique_ptr<dbItemBase> destination(newCeilingLibraryRoot(kCeilingPrefaLibrary));
    destination->loadTree(user.data(), user.size());
    benchmark::DoNotOptimize(destination->mergeProperties(source.get(), names, keys, 2, true));
  }
  state.SetItemsProcessed(state.iterations() * beams);
}
BENCHMARK(MergeBeamLibrary)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
