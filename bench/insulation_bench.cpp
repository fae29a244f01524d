// The insulation pattern library read from its text, and one unit emitted
// at a band's scale (what laying a band repeats along its path).
#include <benchmark/benchmark.h>

#include <string>

#include "insulation/pattern_library.h"

namespace {

// A library of n patterns of a dozen records each: widths, moves, lines
// and arcs, with comments between them.
std::string library(int n) {
  std::string text = "# Izolace\r\n";
  for (int i = 0; i < n; ++i) {
    text += "*VZOR" + std::to_string(i) + ",popis, s čárkami\r\n# jednotka\r\n";
    text += "T:0,0.05\r\nL:0.25,-0.5\r\nR:0.25,0.5\r\nL:0.5,-0.5\r\nA:0.625,-0.375,0.75,-0.5\r\n";
    text += "T:0.01,0.01\r\nL:1,0.5\r\nR:0,-0.5\r\nL:1,-0.5\r\nR:0,0.5\r\nL:1,0.5\r\n";
  }
  return text;
}

void readLibrary(benchmark::State& state) {
  const std::string text = library(int(state.range(0)));
  for (auto _ : state) {
    insulation::patternList list;
    insulation::appendPatterns(text.c_str(), list);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(readLibrary)->Arg(10)->Arg(1000);

void emitUnit(benchmark::State& state) {
  insulation::patternList list;
  insulation::appendPatterns(library(1).c_str(), list);
  const insulation::pattern& unit = list.front();
  for (auto _ : state) {
    GcGeCurve2dPtrArray curves;
    double length = 0;
    unit.emitUnit(100.0, 50.0, curves, length);
    for (int i = 0; i < curves.length(); ++i) delete curves[i];
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(emitUnit);

}  // namespace
