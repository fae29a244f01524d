// Compiled shape files. The input is the file; every shape of an accepted
// file is expanded.
//   - every shape record lies inside the file image;
//   - an expansion holds at most 1016 bytes and ends in its 0 byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "services/shapes/shape_parser.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  shapeParser parser;
  if (!parser.openMemory(data, size)) {
    check(parser.shapes().empty(), "a refused file keeps no shapes");
    return 0;
  }
  check(!parser.shapes().empty(), "an accepted file has its highest shape");
  check(parser.shapes().back().number == std::uint16_t(parser.highest()),
        "the index ends at the highest number");
  for (const shapeRecord& shape : parser.shapes()) {
    unsigned char* bytes = nullptr;
    std::uint16_t count = 0;
    if (!parser.getShapeData(shape.name, &bytes, &count)) {
      check(bytes == nullptr && count == 0, "a failed expansion hands out nothing");
      continue;
    }
    check(count >= 1 && count <= kShapeDataMax + 1, "expansion within its bound");
    check(bytes[count - 1] == 0, "expansion ends in 0");
    delete[] bytes;
  }
  return 0;
}
