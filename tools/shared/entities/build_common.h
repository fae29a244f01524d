// What the builders share: starting and finishing an entity chain, angles,
// the entity form of an ellipse.
#pragma once

#include <cmath>
#include <numbers>

#include "gcge/GcGeEllipArc2d.h"
#include "shared/entities/chain_writer.h"
#include "shared/entities/ent_props.h"
#include "shared/rb/rb_chain.h"

namespace vl::entities {

// A chain (0 type), the property groups, what `body` writes, a copy of the
// extra groups; null when memory ran out.
template <class Body>
resbuf_16* build(const char* type, const entProps& props, Body body) {
  resbuf_16* head = nullptr;
  chainWriter w(&head);
  w.str(0, type);
  w.props(props);
  body(w);
  w.copy(props.extra);
  return w.finish(head);
}

// The angle brought into [0, 2 pi).
inline double normalizedAngle(double a) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  return a >= kTwoPi ? 0.0 : a;
}

// An ellipse as entity data holds it: counter-clockwise, the major axis the
// longer one (as a vector from the centre), the ratio of the minor radius to
// it and the parameters from start to end, start in [0, 2 pi).
struct ellipseForm {
  GcGeVector2d major;
  double ratio;
  double start;
  double end;
};

inline ellipseForm ellipseFormOf(const GcGeEllipArc2d& e) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  GcGeVector2d major = e.majorAxis(), minor = e.minorAxis();
  double a = e.majorRadius(), b = e.minorRadius();
  double start = e.startAng();
  double sweep = e.endAng() - start;
  // Clockwise: the same points traversed the other way, from -end to -start.
  if (major.crossProduct(minor) < 0.0) start = -e.endAng();
  ellipseForm f;
  if (a >= b) {
    f.major = major * a;
    f.ratio = a > 0.0 ? b / a : 1.0;
  } else {
    GcGeVector2d ccwMinor = major.perpVector();
    f.major = ccwMinor * b;
    f.ratio = a / b;
    start -= std::numbers::pi / 2.0;
  }
  if (sweep >= kTwoPi - 1e-12) {
    f.start = 0.0;
    f.end = kTwoPi;
  } else {
    f.start = normalizedAngle(start);
    f.end = f.start + sweep;
  }
  return f;
}

}  // namespace vl::entities
