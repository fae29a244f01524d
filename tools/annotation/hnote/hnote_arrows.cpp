// hnoteData::buildArrowPreview: sketches of the leader's arrow heads for
// the previews, laid out for a leader rising from T up and to the right.
#include <cstring>

#include "annotation/hnote/hnote_data.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"

namespace {

struct offset {
  double x, y;
};

GcGePoint2d at(const GcGePoint2d& t, offset o) { return t + GcGeVector2d(o.x, o.y); }

GcGeCompositeCurve2d* path(const GcGePoint2d& t, std::initializer_list<offset> points) {
  auto* composite = new GcGeCompositeCurve2d();
  const offset* previous = nullptr;
  for (const offset& o : points) {
    if (previous) composite->append(new GcGeLineSeg2d(at(t, *previous), at(t, o)));
    previous = &o;
  }
  return composite;
}

constexpr offset kT{0.0, 0.0};
constexpr offset kQ1{-0.196, 0.007}, kQ2{-0.419, -1.178}, kQ3{0.226, -0.057};
constexpr offset kDotCentre{-0.204, -0.591};
constexpr double kDotRadius = 0.625;
constexpr double kSmallDotRadius = 0.156;

}  // namespace

bool hnoteData::buildArrowPreview(const GcGePoint2d& T, const GcGePoint2d& U, double /*size*/,
                                  GcGeCurve2dPtrArray& outlines, GcGeCurve2dPtrArray& fills,
                                  const CString& arrowName) {
  outlines.append(new GcGeLineSeg2d(T, U));
  const std::string name = arrowName.GetString();
  auto segment = [&](offset from, offset to) { outlines.append(new GcGeLineSeg2d(at(T, from), at(T, to))); };
  auto circle = [&](offset centre, double radius, bool filled) {
    outlines.append(new GcGeCircArc2d(at(T, centre), radius));
    if (filled) fills.append(new GcGeCircArc2d(at(T, centre), radius));
  };
  auto closedPath = [&](std::initializer_list<offset> points, bool filled) {
    outlines.append(path(T, points));
    if (filled) fills.append(path(T, points));
  };

  if (name == ".") {
    closedPath({kQ1, kQ2, kQ3, kQ1}, true);
    segment(kQ2, kT);
  } else if (name == "_CLOSED") {
    closedPath({kQ1, kQ2, kQ3, kQ1}, false);
    segment(kQ2, kT);
  } else if (name == "_CLOSEDBLANK") {
    closedPath({kQ1, kQ2, kQ3}, false);
    segment(kQ2, kT);
  } else if (name == "_DOT") {
    circle(kDotCentre, kDotRadius, true);
  } else if (name == "_DOTBLANK") {
    circle(kDotCentre, kDotRadius, false);
  } else if (name == "_OBLIQUE" || name == "_ARCHTICK") {
    segment({-0.379, 0.798}, {0.379, -0.798});
  } else if (name == "_OPEN") {
    segment(kT, {0.223, 1.248});
    segment(kT, {0.615, 1.108});
  } else if (name == "_OPEN90") {
    segment(kT, {-0.387, 0.795});
    segment(kT, {0.795, 0.387});
  } else if (name == "_OPEN30") {
    segment(kT, {0.093, 1.297});
    segment(kT, {0.724, 1.072});
  } else if (name == "_ORIGIN") {
    circle(kT, kDotRadius, false);
  } else if (name == "_DOTSMALL") {
    circle(kT, kSmallDotRadius, true);
  } else if (name == "_BOXFILLED" || name == "_BOXBLANK") {
    closedPath({{-0.591, 0.204}, {-0.998, -0.978}, {0.183, -1.385}, {0.591, -0.204}, {-0.591, 0.204}},
               name == "_BOXFILLED");
  } else if (name == "_DATUMFILLED" || name == "_DATUMBLANK") {
    closedPath({kT, {-1.09, -0.941}, {0.275, -1.411}, kT}, name == "_DATUMFILLED");
  } else if (name == "_INTEGRAL") {
    auto* composite = new GcGeCompositeCurve2d();
    composite->append(new GcGeCircArc2d(at(T, {-0.274, 0.558}), at(T, {-0.221, 0.24}), at(T, {-0.003, 0.002})));
    composite->append(new GcGeCircArc2d(at(T, {0.274, -0.558}), at(T, {0.221, -0.24}), at(T, {0.003, -0.002})));
    outlines.append(composite);
  }
  // _NONE and unknown names: the leader line alone.
  return true;
}
