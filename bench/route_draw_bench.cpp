// The route preview as the route dialogs rebuild it on every change: a grid
// template of k x k cells of 1,000 (2k(k + 1) segments) drawn into a scene
// with the flags 7 (entities, arrows, zoom), then painted to its end into a
// 1000 x 800 memory DC.
//   Template  no pipes yet: one template piece per segment, as the
//             selection reader cuts a grid; a junction marker at every node
//             (ids for the four-way crossings).
//   Pipes     a bundle of 3 built once (one template piece per grid line):
//             every pipe curve through the layer cache, the template's
//             arrows.
//   Paint     the pipes' scene painted from a cold scene.
//   RefreshPreviewCycle
//             what the user waits for after each change in a route
//             dialog: the bundle of 3 built again, drawn with the flags 6
//             (entities and arrows, the view kept) into the dialog's
//             scene, zoomed once when it opened, and painted to its end.
#include <benchmark/benchmark.h>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"
#include "shared/preview/preview_scene.h"

namespace {

constexpr double kCell = 1000.0;

// One piece per grid line (perSegment false) or per segment.
void gridTemplate(pipeDrawData& data, int k, bool perSegment) {
  for (int dir = 0; dir < 2; ++dir)
    for (int line = 0; line <= k; ++line) {
      pipeDrawData::piece* p = nullptr;
      for (int s = 0; s < k; ++s) {
        if (!p || perSegment) {
          p = new pipeDrawData::piece('Z');
          p->dimension = "20";
          p->layer = "PIPES";
          data.templatePieces.append(p);
        }
        GcGePoint2d a = dir ? GcGePoint2d(line * kCell, s * kCell) : GcGePoint2d(s * kCell, line * kCell);
        GcGePoint2d b = dir ? GcGePoint2d(line * kCell, (s + 1) * kCell)
                            : GcGePoint2d((s + 1) * kCell, line * kCell);
        auto* curve = new GcGeLineSeg2d(a, b);
        p->curves.append(curve);
        p->sourceCurves.append(curve);
      }
    }
}

constexpr int kDrawFlags = pipeDrawData::kDrawZoom | pipeDrawData::kDrawEntities | pipeDrawData::kDrawOverlay;

void drawTemplate(benchmark::State& state) {
  const int k = int(state.range(0));
  pipeDrawData data('Z');
  gridTemplate(data, k, true);
  previewScene scene;
  scene.viewport = box2d(GcGePoint2d(0, 0), GcGePoint2d(1000, 800));
  for (auto _ : state) {
    data.crossings.removeAll();
    data.draw(&scene, nullptr, kDrawFlags);
  }
  state.counters["segments"] = double(2 * k * (k + 1));
  state.counters["entities"] = double(scene.entityCount());
  state.counters["crossings"] = double(data.crossings.length());
  state.SetComplexityN(2 * k * (k + 1));
}

void withPipes(pipeDrawData& data, int k) {
  gridTemplate(data, k, false);
  for (int row = 0; row < 3; ++row)
    data.bundle.append(row);
  data.pipeSpacing = 100.0;
  data.buildPipes(nullptr);
}

void drawPipes(benchmark::State& state) {
  const int k = int(state.range(0));
  pipeDrawData data('Z');
  withPipes(data, k);
  previewScene scene;
  scene.viewport = box2d(GcGePoint2d(0, 0), GcGePoint2d(1000, 800));
  for (auto _ : state)
    data.draw(&scene, nullptr, kDrawFlags);
  state.counters["segments"] = double(2 * k * (k + 1));
  state.counters["entities"] = double(scene.entityCount());
  state.counters["arrows"] = double(scene.overlayCount());
  state.SetComplexityN(2 * k * (k + 1));
}

struct canvas {
  canvas() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, 1000, 800);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
  }
  ~canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

void paintPipes(benchmark::State& state) {
  const int k = int(state.range(0));
  pipeDrawData data('Z');
  withPipes(data, k);
  canvas target;
  for (auto _ : state) {
    previewScene scene;
    scene.viewport = box2d(GcGePoint2d(0, 0), GcGePoint2d(1000, 800));
    data.draw(&scene, nullptr, kDrawFlags);
    scene.attachDC(target.dc);
    int calls = 0;
    while (!scene.paint() && ++calls < 10000) {
    }
    scene.attachDC(nullptr);
  }
  state.SetComplexityN(2 * k * (k + 1));
}

void refreshPreviewCycle(benchmark::State& state) {
  const int k = int(state.range(0));
  pipeDrawData data('Z');
  withPipes(data, k);
  canvas target;
  previewScene scene;
  scene.viewport = box2d(GcGePoint2d(0, 0), GcGePoint2d(1000, 800));
  data.draw(&scene, nullptr, kDrawFlags);
  scene.attachDC(target.dc);
  for (auto _ : state) {
    data.buildPipes(nullptr);
    data.draw(&scene, nullptr, pipeDrawData::kDrawEntities | pipeDrawData::kDrawOverlay);
    int calls = 0;
    while (!scene.paint() && ++calls < 10000) {
    }
  }
  scene.attachDC(nullptr);
  state.counters["segments"] = double(2 * k * (k + 1));
  state.counters["pipes"] = double(data.pipes.length());
  state.counters["entities"] = double(scene.entityCount());
  state.SetComplexityN(2 * k * (k + 1));
}

// 544, 1,012 and 1,984 segments.
BENCHMARK(drawTemplate)->Arg(16)->Arg(22)->Arg(31)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(drawPipes)->Arg(16)->Arg(22)->Arg(31)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(paintPipes)->Arg(16)->Arg(22)->Arg(31)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(refreshPreviewCycle)->Arg(16)->Arg(22)->Arg(31)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
