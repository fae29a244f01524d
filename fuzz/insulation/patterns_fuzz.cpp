// The insulation pattern library reader on any bytes:
//   - reading never crashes and never reads past the text; every stop lies
//     inside it;
//   - names and descriptions keep at most 1023 bytes; periods and all
//     coordinates are finite, the period never negative;
//   - every pattern read copies to an equal pattern and emits a unit at
//     ordinary and mirrored scales, one curve per segment it can emit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "insulation/pattern_library.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool finite(const GcGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void checkSegment(const insulation::segment& s) {
  switch (s.kind()) {
    case insulation::segment::kLine:
    case insulation::segment::kSolidLine: {
      auto& line = static_cast<const insulation::segmentLine&>(s);
      check(finite(line.start) && finite(line.end), "a line with a coordinate that is no number");
      break;
    }
    case insulation::segment::kArc: {
      auto& arc = static_cast<const insulation::segmentArc&>(s);
      check(finite(arc.start) && finite(arc.through) && finite(arc.end), "an arc with a coordinate that is no number");
      break;
    }
    default:
      check(false, "the text made a segment of another kind");
  }
  s.bounds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // zero-terminated copy
  const char* end = text.c_str() + std::strlen(text.c_str());

  insulation::pattern one;
  const char* next = nullptr;
  insulation::parsePatternDefinition(one, text.c_str(), &next);
  check(next >= text.c_str() && next <= end, "a stop outside the text");

  insulation::patternList list;
  insulation::appendPatterns(text.c_str(), list);
  for (const insulation::pattern& p : list) {
    check(p.name.size() <= insulation::kPatternTextLimit, "a name over its limit");
    check(p.description.size() <= insulation::kPatternTextLimit, "a description over its limit");
    check(std::isfinite(p.period) && p.period >= 0, "a period that is negative or no number");
    for (const auto& s : p.segments) checkSegment(*s);

    insulation::pattern copy(p);
    check(copy.segments.size() == p.segments.size() && copy.name == p.name && copy.period == p.period,
          "a copy differs");
    for (double xScale : {1.0, -2.5}) {
      GcGeCurve2dPtrArray curves;
      double length = 0;
      check(p.emitUnit(xScale, 40.0, curves, length), "a unit of readable segments failed");
      check(curves.length() == int(p.segments.size()), "a unit without one curve per segment");
      check(length == p.period * xScale, "a unit length other than period times scale");
      for (int i = 0; i < curves.length(); ++i) delete curves[i];
    }
  }
  return 0;
}
