// Converting a 1 MiB Czech text (UTF-16) to code page 1250 with escapes and
// back, against glibc's iconv doing the same job. Throughput is counted in
// bytes of the UTF-16 text for every direction.
//
//   bench_cp1250 --make=<MiB> <file>   writes the text (UTF-16LE) of that size
//   bench_cp1250 --convert <file>      converts such a file to code page 1250
//                                      and back, for timing it as a whole
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "text/boundary_text.h"
#include "text/text_conversion.h"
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

// The prose repeated to `bytes` (1 MiB) with its terminator; `plain` leaves
// out the characters the code page lacks (for iconv's best case).
std::u16string makeText(bool plain, std::size_t bytes = 1u << 20) {
  std::u16string prose = kProse;
  if (plain) {
    std::erase_if(prose, [](char16_t u) { return u == u'Å' || (u >= 0xD800 && u <= 0xDFFF); });
  }
  const std::size_t units = bytes / sizeof(char16_t);
  std::u16string text;
  while (text.size() < units) text += prose;
  text.resize(units - 1);
  return text;
}

// Argument 0: the text with escapes; 1: the plain text.
const std::u16string& wideText(const benchmark::State& state) {
  static const std::u16string texts[] = {makeText(false), makeText(true)};
  return texts[state.range(0)];
}

const std::string& narrowText(const benchmark::State& state) {
  static const auto convert = [](const std::u16string& wide) {
    std::vector<char> out(7 * (wide.size() + 1));
    wideToNarrow(static_cast<int>(wide.size() + 1), wide.c_str(), out.data(), CP_1250);
    return std::string(out.data());
  };
  static const std::string texts[] = {convert(makeText(false)), convert(makeText(true))};
  return texts[state.range(0)];
}

void WideToNarrow(benchmark::State& state) {
  const std::u16string& text = wideText(state);
  std::vector<char> out(7 * (text.size() + 1));
  for (auto _ : state) {
    wideToNarrow(static_cast<int>(text.size() + 1), text.c_str(), out.data(), CP_1250);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (text.size() + 1) * sizeof(char16_t));
}
BENCHMARK(WideToNarrow)->ArgName("plain")->Arg(0)->Arg(1);

void NarrowToWide(benchmark::State& state) {
  const std::string& text = narrowText(state);
  std::vector<char16_t> out(text.size() + 1);
  for (auto _ : state) {
    narrowToWide(static_cast<int>(text.size() + 1), out.data(), text.c_str(), CP_1250);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (wideText(state).size() + 1) * sizeof(char16_t));
}
BENCHMARK(NarrowToWide)->ArgName("plain")->Arg(0)->Arg(1);

// iconv doing the same job: characters the code page lacks are written as
// escapes (iconv stops at each one and the loop writes it).
void IconvWideToNarrow(benchmark::State& state) {
  const std::u16string& text = wideText(state);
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
BENCHMARK(IconvWideToNarrow)->ArgName("plain")->Arg(0)->Arg(1);

// iconv from code page 1250 to UTF-16 (escapes are left as they stand, so
// iconv has the lighter job).
void IconvNarrowToWide(benchmark::State& state) {
  const std::string& text = narrowText(state);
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
  state.SetBytesProcessed(state.iterations() * (wideText(state).size() + 1) * sizeof(char16_t));
}
BENCHMARK(IconvNarrowToWide)->ArgName("plain")->Arg(0)->Arg(1);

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

int main(int argc, char** argv) {
  if (argc == 3 && std::strncmp(argv[1], "--make=", 7) == 0) {
    std::u16string text = makeText(false, std::size_t(std::atoi(argv[1] + 7)) << 20);
    std::ofstream out(argv[2], std::ios::binary);
    for (char16_t u : text) out.put(static_cast<char>(u & 0xFF)).put(static_cast<char>(u >> 8));
    return out ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--convert") == 0) {
    // The file in pieces of 64 Ki units, each to code page 1250 and back.
    std::FILE* in = std::fopen(argv[2], "rb");
    if (!in) return 2;
    constexpr std::size_t kPiece = 1 << 16;
    std::vector<char16_t> wide(kPiece + 1), back(7 * kPiece + 1);
    std::vector<char> narrow(7 * (kPiece + 1));
    std::size_t units = 0, bytes = 0;
    bool same = true;
    for (std::size_t n; (n = std::fread(wide.data(), sizeof(char16_t), kPiece, in)) > 0;) {
      wide[n] = u'\0';
      wideToNarrow(static_cast<int>(n + 1), wide.data(), narrow.data(), CP_1250);
      std::size_t length = std::strlen(narrow.data());
      narrowToWide(static_cast<int>(length + 1), back.data(), narrow.data(), CP_1250);
      same = same && std::memcmp(back.data(), wide.data(), (n + 1) * sizeof(char16_t)) == 0;
      units += n;
      bytes += length;
    }
    std::fclose(in);
    std::printf("%zu units, %zu bytes in code page 1250, %s\n", units, bytes, same ? "back the same" : "CHANGED");
    return same ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
