// The bounce's start distance: the picked point's foot on the pipe from
// end B, clamped to the pipe, in metres.
#include "piping/bounce/insert_pipe_bounce.h"

#include <gtest/gtest.h>

TEST(BounceStartDistance, TheFootFromBClampedToThePipeInMetres) {
  struct Case {
    const char* what;
    GcGePoint2d b, a, point;
    double units, distance;
  } cases[] = {
      {"2500 from B in millimetres", {0, 0}, {3000, 0}, {2500, 40}, 1000, 2.5},
      {"beyond A: the full length", {0, 0}, {3000, 0}, {3500, -10}, 1000, 3.0},
      {"beyond B: 0", {0, 0}, {3000, 0}, {-200, 10}, 1000, 0.0},
      {"a drawing in metres", {1, 1}, {1, 4}, {1.2, 2.5}, 1, 1.5},
      // (300, 400) from B along (3, 4)/5 is 500 mm.
      {"at an angle", {100, 100}, {700, 900}, {400 + 80, 500 - 60}, 1000, 0.5},
      {"a pipe of no length", {5, 5}, {5, 5}, {9, 9}, 1000, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(bounceStartDistance(c.b, c.a, c.point, c.units), c.distance, 1e-12);
  }
}
