// A part's geometry and a drawn part insert on any bytes. The input is an
// entity-data chain: nodes separated by the byte 0x1E, each a group code, a
// space and the value (text, "x,y,z" for points, a number otherwise);
// codes outside the few the parts use become 1000. Then:
//   - every entity of the chain is classified, a mark with its points;
//   - collecting the block's marks gives as many points as directions and
//     never touches the builder; the curves read are owned and freed;
//   - loading the chain as a drawn insert without a database fails and
//     leaves the part reset;
//   - nothing leaks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "piping/partdb/part_geometry.h"
#include "piping/partdb/part_insert.h"
#include "shared/geometry/curve_array.h"
#include "shared/rb/rb_chain.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

resbuf_16* chainOf(const std::string& input) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  std::size_t at = 0;
  while (at <= input.size()) {
    std::size_t end = input.find('\x1e', at);
    std::string node = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? input.size() + 1 : end + 1;
    std::size_t space = node.find(' ');
    int code = std::atoi(node.substr(0, space).c_str());
    std::string value = space == std::string::npos ? "" : node.substr(space + 1);
    switch (code) {
      case 0: case 8: case 62: case 10: case 11: case 40: case 41: case 50: case 51: case 90:
      case 1000: case 1001: case 1010: case 1070: break;
      default: code = 1000;
    }
    resbuf_16* made;
    if (code == 10 || code == 11 || code == 1010) {
      double p[3] = {0, 0, 0};
      std::sscanf(value.c_str(), "%lf,%lf,%lf", &p[0], &p[1], &p[2]);
      made = rbList(nullptr, code, p, kRbEnd);
    } else if (code == 40 || code == 41 || code == 50 || code == 51) {
      made = rbList(nullptr, code, std::atof(value.c_str()), kRbEnd);
    } else if (code == 62 || code == 90 || code == 1070) {
      made = rbList(nullptr, code, std::atoi(value.c_str()), kRbEnd);
    } else {
      made = rbList(nullptr, code, value.c_str(), kRbEnd);
    }
    *tail = made;
    tail = rbTail(tail);
  }
  return head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  resbuf_16* chain = chainOf(input);

  int marks = 0;
  for (const resbuf_16* node = chain; node; node = node->rbnext)
    if (node->restype == 0) {
      GcGePoint2d start, end;
      int kind = classifyPartEntity(node, &start, &end);
      check(kind >= kPartEntityVisible && kind <= kPartEntityMark, "a class out of range");
      marks += kind == kPartEntityMark;
    }

  GcGePoint2dArray points;
  GcGeVector2dArray directions;
  GcGeCurve2dPtrArray curves;
  Export2D none{};
  int collected = buildPartBlock(chain, nullptr, marks / 2, &none, &points, &directions, true,
                                 true, &curves);
  check(!chain || collected == 5100, "collecting failed");
  check(points.length() == marks && directions.length() == marks, "marks out of step");
  for (GcGeCurve2d* curve : curves)
    check(curve != nullptr, "a null curve");
  deleteCurves(curves);

  partInsert part;
  check(part.loadFromEntity(chain, nullptr) == kPartLookupFailed, "loaded without a database");
  check(!part.isFromEntity() && !part.getItemId() && part.getUserValueCount() == 0,
        "a failed load left values");

  rbFree(chain);
  return 0;
}
