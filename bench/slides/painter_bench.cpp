// Rendering image-menu cells: a slide of a typical menu picture (2,000
// vectors, a few colours and filled areas) prepared and replayed into the
// GDI painter of one 60 x 45 cell, at the menu's supersampling of 4 (drawn
// at 240 x 180 and reduced with halftone stretching) and at 1. A page is 20
// such cells, spread over the workers.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "shared/slides/gdi_painter.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes& out, int value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

Bytes menuSlide() {
  const char identifier[] = "AutoCAD Slide\r\n\x1a";
  Bytes out(identifier, identifier + 17);
  out.push_back(0x56), out.push_back(2);
  put16(out, 1000), put16(out, 750);
  for (int b : {0x00, 0x2D, 0x31, 0x01}) out.push_back(static_cast<unsigned char>(b));
  put16(out, 0), put16(out, 0x1234);
  for (int i = 0; i < 2000; ++i) {
    if (i % 250 == 0) out.push_back(static_cast<unsigned char>(1 + i / 250)), out.push_back(0xFF);
    if (i % 400 == 0) {
      // A filled quadrilateral: marker, four vertices, marker.
      int x = (i * 7) % 900, y = (i * 3) % 650;
      for (int v : {-2, 0, 1, 2, 3, -1}) {
        out.push_back(0x00), out.push_back(0xFD);
        if (v < 0) {
          put16(out, 0), put16(out, -1);
        } else {
          put16(out, x + (v == 1 || v == 2 ? 100 : 0)), put16(out, y + (v >= 2 ? 100 : 0));
        }
      }
    }
    int x = (i * 37) % 1000, y = (i * 53) % 750;
    put16(out, x), put16(out, y), put16(out, (x + 120) % 1000), put16(out, (y + 90) % 750);
  }
  out.push_back(0x00), out.push_back(0xFC);
  return out;
}

void BM_RenderMenuCell(benchmark::State& state) {
  Bytes bytes = menuSlide();
  vlAdeskSLD::Slide slide;
  if (!slide.attach(bytes.data(), std::uint32_t(bytes.size()), true)) {
    state.SkipWithError("the slide did not load");
    return;
  }
  vlAdeskSLD_GR_GDI painter;
  for (auto _ : state) {
    painter.prepare(60, 45);
    painter.setSupersampling(int(state.range(0)));
    bool drawn = slide.draw(painter);
    benchmark::DoNotOptimize(drawn);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderMenuCell)->Arg(4)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
