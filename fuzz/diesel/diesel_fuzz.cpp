// DIESEL evaluator. The first byte picks the switches of the expansion pass;
// the other bytes are the text, one UTF-16 unit per byte. Text after a "|"
// is what the host answers for every variable, so host values that evaluate
// themselves are tried too. The same text split at line feeds is a direct
// call of the function named by its first line.
//   - the expansion never exceeds 1023 units and stops within what it read,
//     at "$M=" when it stops early with the stop switch;
//   - without evaluation nothing is added to the text;
//   - every result holds at most 1023 units.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/diesel/diesel_compiler.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

class fuzzDiesel : public dieselCompiler {
 public:
  std::u16string hostValue;
  std::u16string getVar(std::u16string_view) override { return hostValue; }
  std::u16string getEnv(std::u16string_view name) override { return std::u16string(name); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned switches = data[0] & 3u;
  std::u16string text;
  for (std::size_t i = 1; i < size; ++i) text += char16_t(data[i] ? data[i] : ' ');

  fuzzDiesel diesel;
  std::size_t bar = text.find(u'|');
  if (bar != std::u16string::npos) diesel.hostValue = text.substr(bar + 1);

  std::u16string out;
  const char16_t* stop = diesel.expand(text.c_str(), out, switches);
  const std::size_t read = std::min(text.size(), kDieselTextMax);
  check(stop >= text.c_str() && stop <= text.c_str() + read, "stop within what was read");
  const std::size_t at = std::size_t(stop - text.c_str());
  if (at < read) {
    check(switches & dieselStopAtMenu, "stopped early without the stop switch");
    check(at + 2 < text.size() && text[at] == u'$' && (text[at + 1] | 0x20) == u'm' && text[at + 2] == u'=',
          "stopped elsewhere than at $M=");
  }
  check(out.size() <= kDieselTextMax, "expansion too long");
  if (!(switches & dieselEvaluate)) check(out.size() <= at, "expansion without evaluation added text");

  check(diesel.evaluate(text).size() <= kDieselTextMax, "expression result too long");

  std::vector<std::u16string> lines;
  std::size_t from = 0;
  while (true) {
    std::size_t end = text.find(u'\n', from);
    lines.push_back(text.substr(from, end == std::u16string::npos ? end : end - from));
    if (end == std::u16string::npos) break;
    from = end + 1;
  }
  std::u16string result = diesel.callFunction(lines[0], lines.data() + 1, int(lines.size()) - 1);
  check(result.size() <= kDieselTextMax, "function result too long");
  return 0;
}
