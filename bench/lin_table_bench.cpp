// Reading the linear element table of one profession from KVZ_LIN.DAT (what
// the route dialogs do when they set up their defaults): a section of n
// element rows with five units, n / 2 materials and n / 4 dimension lines,
// beside the sections of the three other professions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "piping/partdb/lin_element_table.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

std::string section(char letter, int rows) {
  std::string out = std::string("[MODULE_") + letter + "]\n";
  for (int i = 0; i < rows; ++i)
    out += std::to_string(i) + "=" + letter + std::to_string(i) + ";Potrubi " + std::to_string(i) +
           ";TZB_" + letter + ";" + std::to_string(i % 3) + ";" + std::to_string(15 + i) + "\n";
  for (int i = 0; i < 5; ++i)
    out += "MJ" + std::to_string(i) + "=jednotka" + std::to_string(i) + "\n";
  for (int i = 0; i < rows / 2; ++i)
    out += "MAT" + std::to_string(i) + "=material" + std::to_string(i) + "\n";
  for (int i = 0; i < rows / 4; ++i)
    out += "DIM" + std::to_string(i) + "=" + std::to_string(10 + i) + ";DN" +
           std::to_string(10 + i) + ";;" + std::to_string(i) + "/4;\n";
  return out;
}

void readTable(benchmark::State& state) {
  int rows = int(state.range(0));
  char pattern[] = "/tmp/lintable-XXXXXX";
  fs::path folder = mkdtemp(pattern);
  fs::path file = folder / "KVZ_LIN.DAT";
  std::ofstream(file) << section('E', rows) << section('T', rows) << section('V', rows)
                      << section('Z', rows);
  std::string name = vl::text::narrow(vl::platform::homePath(file));
  linElementTable table;
  for (auto _ : state) {
    table.read('V', name.c_str());
    benchmark::DoNotOptimize(table.getRowCount());
  }
  fs::remove_all(folder);
}
BENCHMARK(readTable)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
