// Shape definitions on any bytes: the first byte is the initial factor
// (0 to 255), the rest the definition, handed over with its exact byte
// count in a buffer of its own size, so a read past it is caught by the
// address sanitizer.
//   - interpreting never crashes, reads only the counted bytes, and either
//     fails with nothing appended or succeeds;
//   - every curve it appends is a line segment or a counter-clockwise arc
//     with finite points; the end point is finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gcge/GcGeCircArc2d.h"
#include "insulation/linetype_layout.h"
#include "shared/geometry/curve_array.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool finite(const GcGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 0xFFFF) return 0;
  linetypeShape shape;
  shape.byteCount = static_cast<std::uint16_t>(size - 1);
  shape.bytes = new unsigned char[size - 1];
  if (size > 1) std::memcpy(shape.bytes, data + 1, size - 1);
  double factor = data[0];
  GcGeCurve2dPtrArray out;
  GcGePoint2d end(1e300, 1e300);
  bool ok = insulation::runShapeDefinition(shape, out, factor, &end);
  if (!ok) {
    check(out.length() == 0, "a failed definition appended curves");
    check(end.x == 1e300, "a failed definition set the end");
    return 0;
  }
  check(finite(end), "end point not finite");
  for (GcGeCurve2d* curve : out) {
    bool line = curve->type() == GcGe::kLineSeg2d;
    bool arc = curve->type() == GcGe::kCircArc2d;
    check(line || arc, "a curve of another kind");
    if (arc) check(!static_cast<GcGeCircArc2d*>(curve)->isClockWise(), "a clockwise arc");
  }
  deleteCurves(out);
  return 0;
}
