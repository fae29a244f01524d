// Slides replayed by several threads at once: a slide of 200,000 records
// (vectors, offset and common-endpoint vectors, colours, fill polygons) in
// one library, asked for through one cache by every thread on every
// iteration and replayed into a counting painter. Reports records per
// second over all threads.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "shared/slides/slide_cache.h"

namespace {

constexpr int kRecords = 200000;

using Bytes = std::vector<unsigned char>;

void append(Bytes& out, std::initializer_list<int> bytes) {
  for (int byte : bytes) out.push_back(static_cast<unsigned char>(byte));
}
void appendText(Bytes& out, const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>(text[i]));
}

void put16(Bytes& out, int value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// A slide of kRecords records before its end record, in a repeating mix:
// 4 in 10 full vectors, 2 offset vectors, 2 common-endpoint vectors, a
// colour and a fill vertex (every fifth fill vertex a polygon marker).
Bytes largeSlide() {
  Bytes out;
  out.reserve(31 + 6 * std::size_t(kRecords));
  appendText(out, "AutoCAD Slide\r\n\x1a", 17);
  append(out, {0x56, 2});
  put16(out, 4000), put16(out, 3000);
  append(out, {0x00, 0x2D, 0x31, 0x01});  // 20 000 000: aspect ratio 2
  put16(out, 0), put16(out, 0x1234);
  for (int i = 0; i < kRecords; ++i) {
    int x = (i * 37) % 4000, y = (i * 53) % 3000;
    switch (i % 10) {
      case 0: case 1: case 5: case 6:
        put16(out, x), put16(out, y), put16(out, (x + 100) % 4000), put16(out, (y + 70) % 3000);
        break;
      case 2: case 7:
        append(out, {3, 0xFB, 250, 10, 246});  // from (3, -6), to (10, -10)
        break;
      case 3: case 8:
        append(out, {12, 0xFE, 7});
        break;
      case 4:
        append(out, {i % 256, 0xFF});
        break;
      default:
        append(out, {0x00, 0xFD});
        put16(out, x), put16(out, i % 50 == 9 ? -1 : y);
        break;
    }
  }
  append(out, {0x00, 0xFC});
  return out;
}

// The library file, written once per process.
const std::string& libraryPath() {
  static const std::string path = [] {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vl-bench-slides-" + std::to_string(getpid()) + ".slb");
    Bytes slide = largeSlide();
    Bytes out;
    appendText(out, "AutoCAD Slide Library 1.0\r\n\x1a", 28);
    append(out, {0, 0, 0, 0});
    appendText(out, "BIG", 3);
    out.resize(out.size() + 29, 0);  // the name padded to 32 bytes
    std::uint32_t offset = 32 + 2 * 36;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(offset >> (8 * i)));
    out.resize(out.size() + 36, 0);  // the end entry
    out.insert(out.end(), slide.begin(), slide.end());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    std::atexit([] { std::filesystem::remove(libraryPath()); });
    return file.string();
  }();
  return path;
}

class CountingPainter : public vlAdeskSLD::GR {
public:
  std::int64_t records = 0;
  std::int64_t sum = 0;
  bool begin(double, double, double) override { return true; }
  bool setColor(int color) override {
    ++records, sum += color;
    return true;
  }
  bool drawVector(const vlAdeskSLD::Point& from, const vlAdeskSLD::Point& to) override {
    ++records, sum += from.x + to.y;
    return true;
  }
  bool fillSolid(const vlAdeskSLD::Point* points, int count) override {
    ++records, sum += points[count - 1].x;
    return true;
  }
  bool end() override { return true; }
};

vlAdeskSLD::Cache* g_cache = nullptr;

void BM_ReplayLibrarySlide(benchmark::State& state) {
  if (state.thread_index() == 0) g_cache = new vlAdeskSLD::Cache;
  // Benchmark threads start their loops together, after thread 0's set-up.
  std::int64_t records = 0;
  for (auto _ : state) {
    vlAdeskSLD::Slide* slide = g_cache->slideFromLibrary(libraryPath().c_str(), "big");
    if (!slide) {
      state.SkipWithError("the library slide did not load");
      break;
    }
    CountingPainter painter;
    slide->draw(painter);
    benchmark::DoNotOptimize(painter.sum);
    records += painter.records;
  }
  // Every record drawn, fill vertices counted where their polygon goes out.
  state.SetItemsProcessed(state.iterations() * kRecords);
  benchmark::DoNotOptimize(records);
  if (state.thread_index() == 0) {
    delete g_cache;
    g_cache = nullptr;
  }
}
BENCHMARK(BM_ReplayLibrarySlide)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
