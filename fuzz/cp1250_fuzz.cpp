// Code page 1250 <-> UTF-16 with escapes. The input is read two ways: as
// narrow bytes and as UTF-16LE units.
//   - narrowToWide writes exactly the units a plain model of the escape rule
//     gives, never more units than bytes given;
//   - wideToNarrow writes each unit's byte or its escape, and converting
//     that back gives the original units when the text holds no "\U+" and
//     no NUL of its own;
//   - the boundary temporaries and heap copies agree with the conversions.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "platform/codepage.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The escape rule in its plainest form: escapes are looked for up to the
// first NUL; the first "\U+" decides whether there is one.
std::u16string modelWide(const std::string& bytes) {
  std::size_t zoneEnd = bytes.find('\0');
  if (zoneEnd == std::string::npos) zoneEnd = bytes.size();
  std::u16string out;
  std::size_t pos = 0;
  while (true) {
    std::size_t at = bytes.find("\\U+", pos);
    if (at == std::string::npos || at + 7 > zoneEnd) break;
    bool valid = true;
    for (std::size_t i = at + 3; i < at + 7; ++i) valid = valid && isHex(bytes[i]);
    if (!valid) break;
    for (std::size_t i = pos; i < at; ++i) out += vl::cp1250::toWide(static_cast<unsigned char>(bytes[i]));
    out += static_cast<char16_t>(std::stoul(bytes.substr(at + 3, 4), nullptr, 16));
    pos = at + 7;
  }
  for (std::size_t i = pos; i < bytes.size(); ++i) out += vl::cp1250::toWide(static_cast<unsigned char>(bytes[i]));
  return out;
}

std::string modelNarrow(const std::u16string& units) {
  std::string out;
  for (char16_t u : units) {
    int b = vl::cp1250::toNarrow(u);
    if (b >= 0) {
      out += static_cast<char>(b);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\U+%04x", static_cast<unsigned>(u));
      out += escape;
    }
  }
  return out;
}

void narrowInput(const std::uint8_t* data, std::size_t size) {
  // The bytes and a terminator, all of them converted.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  bytes += '\0';
  const int count = static_cast<int>(bytes.size());
  std::u16string expected = modelWide(bytes);
  check(expected.size() <= bytes.size(), "model wrote more units than bytes");

  // Exactly one unit per byte, so the sanitizer sees any write past it.
  auto* wide = static_cast<char16_t*>(std::malloc(count * sizeof(char16_t)));
  const char16_t kUnwritten = 0xFDD0;  // a noncharacter no conversion makes
  for (int i = 0; i < count; ++i) wide[i] = kUnwritten;
  check(narrowToWide(count, wide, bytes.data(), CP_1250) == wide, "narrowToWide result");
  check(std::u16string(wide, expected.size()) == expected, "narrowToWide units");
  for (int i = static_cast<int>(expected.size()); i < count; ++i)
    check(wide[i] == kUnwritten, "narrowToWide wrote more units than the text has");

  std::u16string text(wide);  // up to the first NUL
  std::free(wide);

  WideArgument argument(bytes.c_str());
  check(argument.get() && text == argument.get(), "wide argument");
  char16_t* copy = narrowToWideDup(bytes.c_str(), true);
  check(copy && std::u16string(copy) == text.substr(0, 255), "narrowToWideDup with cut");
  std::free(copy);
}

void wideInput(const std::uint8_t* data, std::size_t size) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  units += u'\0';
  const int count = static_cast<int>(units.size());

  std::vector<char> narrow(7 * static_cast<std::size_t>(count));
  check(wideToNarrow(count, units.data(), narrow.data(), CP_1250) == narrow.data(), "wideToNarrow result");
  std::string expected = modelNarrow(units);  // ends with the terminator's byte
  check(std::memcmp(narrow.data(), expected.data(), expected.size()) == 0, "wideToNarrow bytes");

  std::u16string text = units.substr(0, units.find(u'\0'));
  std::string narrowText(narrow.data());
  NarrowResult result(units.c_str());
  check(result.get() && narrowText == result.get(), "narrow result");
  char* copy = wideToNarrowDup(units.c_str());
  check(copy && narrowText == copy, "wideToNarrowDup");
  std::free(copy);

  if (text.find(u"\\U+") == std::u16string::npos) {
    std::vector<char16_t> back(narrowText.size() + 1);
    narrowToWide(static_cast<int>(back.size()), back.data(), narrowText.c_str(), CP_1250);
    check(std::u16string(back.data()) == text, "wide -> narrow -> wide round trip");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  narrowInput(data, size);
  wideInput(data, size);
  return 0;
}
