// The profile painter on any bytes. The input is lines: the first holds the
// doubles of the segments (numbers separated by white space), every further
// line a strip foundation part: its plan x and y, then up to eight value
// texts for "ZP_A" to "ZP_H" (words; a missing one leaves its key out). The
// parts become the selection buffer of a table of the fuzzer's own, in a
// drawing of metres, and the painter runs with its own builder. Then:
//   - the builder is started and ended once each, or not at all;
//   - every queued entity is a LINE with both its points;
//   - when every number of the input is finite and below 1e6, so is every
//     point queued;
//   - nothing leaks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drafting/foundation/profile_painter.h"
#include "shared/rb/rb_chain.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
int g_headers = 0, g_ends = 0;
bool g_bounded = true;

int units() { return 1; }
resbuf_16* entnext(int first) {
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}
void header() { ++g_headers; }
void eof(int) { ++g_ends; }
int queue(const resbuf_16* entity, int) {
  const resbuf_16* type = rbFind(entity, 0);
  const resbuf_16* from = rbFind(entity, 10);
  const resbuf_16* to = rbFind(entity, 11);
  check(type && type->resval.rstring && std::string(type->resval.rstring) == "LINE",
        "an entity that is not a LINE");
  check(from && to, "a LINE without its points");
  if (g_bounded)
    for (const resbuf_16* p : {from, to})
      check(std::isfinite(p->resval.rpoint[0]) && std::isfinite(p->resval.rpoint[1]),
            "a point that is not finite");
  return 5100;
}

bool bounded(double v) { return std::isfinite(v) && std::fabs(v) < 1e6; }

// The number at the start of a word as the painter reads it, for the bound.
bool boundedText(const std::string& word) {
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  return end == word.c_str() || bounded(v);
}

resbuf_16* partChain(double x, double y, const std::vector<std::string>& values) {
  const double at[3] = {x, y, 0.0};
  resbuf_16* chain = rbList(nullptr, 0, "INSERT", 8, "0", 10, at, 1001, "KVZ_DATA", 1000,
                            "ZKS0000-0001", kRbEnd);
  const char* keys[] = {"ZP_A", "ZP_B", "ZP_C", "ZP_D", "ZP_E", "ZP_F", "ZP_G", "ZP_H"};
  for (std::size_t i = 0; i < values.size() && i < 8; ++i)
    *rbTail(&chain) = rbList(nullptr, 1000, keys[i], 1000, values[i].c_str(), kRbEnd);
  return chain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096)
    return 0;
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  std::vector<double> doubles;
  g_bounded = true;
  if (std::getline(input, line)) {
    std::istringstream numbers(line);
    for (double v; doubles.size() < 64 && numbers >> v;) {
      doubles.push_back(v);
      g_bounded = g_bounded && bounded(v);
    }
  }
  while (g_buffer.size() < 16 && std::getline(input, line)) {
    std::istringstream words(line);
    double x = 0, y = 0;
    if (!(words >> x >> y))
      continue;
    std::vector<std::string> values;
    for (std::string word; values.size() < 8 && words >> word;) {
      values.push_back(word);
      g_bounded = g_bounded && boundedText(word);
    }
    g_bounded = g_bounded && bounded(x) && bounded(y);
    g_buffer.push_back(partChain(x, y, values));
  }

  static Export2D table = {};
  table.GetDrawingUnits = units;
  table.alt_entnext = entnext;
  table.DXF_HEADER_BIN = header;
  table.DXF_EOF_BIN = eof;
  table.alt_entmake_bin = queue;
  g_headers = g_ends = 0;
  paintStripFoundation(&table, doubles.data(), unsigned(doubles.size()), 1.0, false);
  check(g_headers == g_ends && g_headers <= 1, "the builder is not run once");
  for (resbuf_16* chain : g_buffer)
    rbFree(chain);
  g_buffer.clear();
  return 0;
}
