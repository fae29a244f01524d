// Linetype and hatch-pattern files. The first byte picks the reader (even:
// a linetype file, odd: a pattern file, read for all its patterns or, with
// bit 1, for the one named by the first header); the other bytes are the
// file.
//   - a loaded linetype library has named records of known element kinds,
//     whose strings lie in the library's image; a failed load leaves it empty;
//   - every pattern line keeps at most 63 dashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/hatch/hatch_patterns.h"
#include "services/linetypes/linetype_library.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void linetypes(const char* text, std::size_t size) {
  linetypeLibrary library;
  if (!library.loadText(text, size)) {
    check(library.records().empty(), "a failed load keeps no records");
    return;
  }
  for (const linetypeRecord& record : library.records()) {
    check(record.name != nullptr, "every record has a name");
    (void)std::strlen(record.name);
    if (record.description) (void)std::strlen(record.description);
    if (record.remark) (void)std::strlen(record.remark);
    check(!record.elements.empty(), "every record has a pattern");
    for (const linetypeElement& element : record.elements) {
      check(element.kind >= kLinetypeAlign && element.kind <= kLinetypeShape, "known kind");
      if (element.kind == kLinetypeShape) check(element.text != nullptr, "a shape has a name");
      if (element.text) (void)std::strlen(element.text);
      if (element.source) (void)std::strlen(element.source);
    }
  }
}

void patterns(const char* text, std::size_t size, bool findOne) {
  std::string name;
  if (findOne) {
    const char* star = static_cast<const char*>(std::memchr(text, '*', size));
    if (star) {
      const char* end = star + 1;
      while (end < text + size && *end != ',' && *end != '\r' && *end != '\n') ++end;
      name.assign(star + 1, end);
    }
  }
  patternQuery query;
  query.findOne = findOne;
  query.patternName = name.c_str();
  resetHatchPatterns(0);
  parsePatternFile(text, size, "fuzz.pat", kOtherPatternFile, query);
  const patternRecord* records = hatchPatterns();
  for (int i = 0; i < hatchPatternCount(); ++i) {
    check(records[i].lineCount <= records[i].lineCapacity, "lines within capacity");
    for (int j = 0; j < records[i].lineCount; ++j)
      check(records[i].lines[j]->dashCount >= 0 &&
                records[i].lines[j]->dashCount <= kPatternDashesMax,
            "at most 63 dashes");
  }
  if (findOne) check(hatchPatternCount() <= 1, "one pattern at most");
  releaseHatchPatterns();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* text = reinterpret_cast<const char*>(data + 1);
  if ((data[0] & 1) == 0)
    linetypes(text, size - 1);
  else
    patterns(text, size - 1, (data[0] & 2) != 0);
  return 0;
}
