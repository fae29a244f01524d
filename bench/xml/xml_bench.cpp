// The XML library on a 20 MB document shaped like a menu-customisation
// file: nested groups of elements with several attributes, texts and
// comments. Loading (file read, parse) and saving (write, file write), and
// the parse and write alone, in bytes per second of the document.
//
// The document is left in the temporary folder as vl_xml_bench.xml, so that
// bench/xml/etree_bench.py can time Python's xml.etree on the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_parse.h"
#include "shared/xml/xml_write.h"

namespace {

constexpr std::size_t kTargetSize = 20u << 20;

std::string makeDocument() {
  std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<CustSection>";
  char line[512];
  for (int group = 0; text.size() < kTargetSize; ++group) {
    std::snprintf(line, sizeof line,
                  "\r\n<!-- group %d -->\n  <PopMenu UID=\"MMU_%d\" Name=\"Skupina %d\" >", group, group, group);
    text += line;
    for (int item = 0; item < 20; ++item) {
      std::snprintf(line, sizeof line,
                    "\n    <PopMenuItem UID=\"MMI_%d_%d\" IsSeparator=\"false\" Visible=\"true\" "
                    "COMMAND=\"LINE_LAYER\" LAYER=\"KVZ_%d\" >\n      <Name>Polo\x9Eka %d &amp; dal\x9A\xED</Name>\n"
                    "      <MacroRef>ID_%d</MacroRef>\n    </PopMenuItem>",
                    group, item, item, item, group * 20 + item);
      text += line;
    }
    text += "\n  </PopMenu>";
  }
  text += "\n</CustSection>";
  return text;
}

struct fixture {
  fixture() : bytes(makeDocument()) {
    path = (std::filesystem::temp_directory_path() / "vl_xml_bench.xml").string();
    std::ofstream(path, std::ios::binary) << bytes;
    doc.reset(xmlParseDocument(bytes.data(), bytes.size(), 0));
    outPath = (std::filesystem::temp_directory_path() / "vl_xml_bench_out.xml").string();
  }
  std::string bytes;
  std::string path;
  std::string outPath;
  xmlPtr doc;
};

fixture& data() {
  static fixture held;
  return held;
}

void BM_XmlLoadFile(benchmark::State& state) {
  fixture& f = data();
  for (auto _ : state) {
    xmlPtr doc(xmlLoad(f.path.c_str(), 0));
    if (!doc) state.SkipWithError("the document did not load");
    benchmark::DoNotOptimize(doc.get());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_XmlLoadFile)->Unit(benchmark::kMillisecond);

void BM_XmlSaveFile(benchmark::State& state) {
  fixture& f = data();
  for (auto _ : state)
    if (xmlSave(f.outPath.c_str(), f.doc.get(), 0, false) != 0) state.SkipWithError("the document did not save");
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_XmlSaveFile)->Unit(benchmark::kMillisecond);

void BM_XmlParse(benchmark::State& state) {
  fixture& f = data();
  for (auto _ : state) {
    xmlPtr doc(xmlParseDocument(f.bytes.data(), f.bytes.size(), 0));
    benchmark::DoNotOptimize(doc.get());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_XmlParse)->Unit(benchmark::kMillisecond);

void BM_XmlWrite(benchmark::State& state) {
  fixture& f = data();
  for (auto _ : state) {
    std::string out = xmlFormatDocument(f.doc.get());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);

// Loading with code page 1250 through UTF-16.
void BM_XmlLoadFileCodePage(benchmark::State& state) {
  fixture& f = data();
  for (auto _ : state) {
    xmlPtr doc(xmlLoad(f.path.c_str(), 1250));
    benchmark::DoNotOptimize(doc.get());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.bytes.size()));
}
BENCHMARK(BM_XmlLoadFileCodePage)->Unit(benchmark::kMillisecond);

}  // namespace
