// Converting a 1 MiB Czech text (UTF-16) to code page 1250 with escapes and
// back, against glibc's iconv doing the same job. Throughput is counted in
// bytes of the UTF-16 text for every direction.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "dispatch/text/boundary_text.h"
#include "dispatch/text/text_conversion.h"
#include "platform/codepage.h"
#include "platform/cp1250_literal.h"

namespace {

using namespace vl::literals;

// Czech prose with some ASCII, numbers and punctuation, and a few characters
// the code page lacks (å, an emoji) that travel as escapes.
const char16_t kProse[] =
    u"Příliš žluťoučký kůň úpěl ďábelské ódy. Stavba stropu nad 2. NP bude "
    u"provedena z keramických vložek MIAKO 19/62,5 a nosníků POT délky 4,25 m; "
    u"věnec ŽB 250×250 mm, beton C20/25, výztuž B500B. Hydroizolace pod "
    u"podlahou – 2× asfaltový pás, tepelná izolace EPS 100 tl. 120 mm. "
    u"Rozvody ÚT: měděné trubky 15×1, izolace Mirelon 9 mm; kotel v 1.PP. "
    u"Poznámka pro Åsu: detail napojení ověřit na stavbě 😀. "
    u"Odpadní potrubí PVC-KG DN 110, spád 2 %, čisticí tvarovky u paty stoupaček.\r\n";

std::u16string makeText() {
  const std::size_t units = (1u << 20) / sizeof(char16_t);
  std::u16string text;
  while (text.size() < units) text += kProse;
  text.resize(units - 1);  // with the terminator: exactly 1 MiB
  return text;
}

const std::u16string& wideText() {
  static const std::u16string text = makeText();
  return text;
}

const std::string& narrowText() {
  static const std::string text = [] {
    std::vector<char> out(7 * (wideText().size() + 1));
    wideToNarrow(static_cast<int>(wideText().size() + 1), wideText().c_str(), out.data(), CP_1250);
    return std::string(out.data());
  }();
  return text;
}

void WideToNarrow(benchmark::State& state) {
  const std::u16string& text = wideText();
  std::vector<char> out(7 * (text.size() + 1));
  for (auto _ : state) {
    wideToNarrow(static_cast<int>(text.size() + 1), text.c_str(), out.data(), CP_1250);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (text.size() + 1) * sizeof(char16_t));
}
BENCHMARK(WideToNarrow);

void NarrowToWide(benchmark::State& state) {
  const std::string& text = narrowText();
  std::vector<char16_t> out(text.size() + 1);
  for (auto _ : state) {
    narrowToWide(static_cast<int>(text.size() + 1), out.data(), text.c_str(), CP_1250);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (wideText().size() + 1) * sizeof(char16_t));
}
BENCHMARK(NarrowToWide);

// iconv doing the same job: characters the code page lacks are written as
// escapes (iconv stops at each one and the loop writes it).
void IconvWideToNarrow(benchmark::State& state) {
  const std::u16string& text = wideText();
  std::vector<char> out(7 * (text.size() + 1));
  iconv_t cd = iconv_open("CP1250", "UTF-16LE");
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.c_str()));
    std::size_t inLeft = (text.size() + 1) * sizeof(char16_t);
    char* outp = out.data();
    std::size_t outLeft = out.size();
    while (inLeft && iconv(cd, &in, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) {
      char16_t unit;
      std::memcpy(&unit, in, sizeof unit);
      std::snprintf(outp, 8, "\\U+%04x", unit);
      outp += 7;
      outLeft -= 7;
      in += 2;
      inLeft -= 2;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * (text.size() + 1) * sizeof(char16_t));
}
BENCHMARK(IconvWideToNarrow);

// iconv from code page 1250 to UTF-16 (escapes are left as they stand, so
// iconv has the lighter job).
void IconvNarrowToWide(benchmark::State& state) {
  const std::string& text = narrowText();
  std::vector<char16_t> out(text.size() + 1);
  iconv_t cd = iconv_open("UTF-16LE", "CP1250");
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.c_str());
    std::size_t inLeft = text.size() + 1;
    char* outp = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * sizeof(char16_t);
    iconv(cd, &in, &inLeft, &outp, &outLeft);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * (wideText().size() + 1) * sizeof(char16_t));
}
BENCHMARK(IconvNarrowToWide);

// A host wrapper's usual texts: a layer name in, an entity's text out.
void BoundaryShortTexts(benchmark::State& state) {
  const char* layer = "VL_STROPY_NÁVRH_ÚT"_cp1250;
  const char16_t* text = u"Strop nad 1.NP – keramické vložky, tl. 250 mm";
  for (auto _ : state) {
    WideArgument wide(layer);
    NarrowResult narrow(text);
    benchmark::DoNotOptimize(wide.get());
    benchmark::DoNotOptimize(narrow.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BoundaryShortTexts);

}  // namespace
