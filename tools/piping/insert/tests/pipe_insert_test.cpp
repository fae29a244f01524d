// The inserted pipe's length against values worked out by hand: the foot
// of the picked point on the connection's line, either side, in
// millimetres, less the plumbing socket at end B.
#include "piping/insert/pipe_insert.h"

#include <gtest/gtest.h>

TEST(InsertedPipeLength, TheFootAlongTheConnectionInMillimetres) {
  struct Case {
    const char* what;
    GcGePoint2d at;
    GcGeVector2d direction;
    GcGePoint2d picked;
    double units;
    char profession, letter;
    double length;
  } cases[] = {
      {"in front, off the line", {1000, 500}, {-1, 0}, {600, 530}, 1000, 'T', 'A', 400},
      {"behind: its mirror image", {1000, 500}, {-1, 0}, {1400, 470}, 1000, 'T', 'A', 400},
      {"a direction that is no unit vector", {0, 0}, {0, 5}, {20, 250}, 1000, 'T', 'B', 250},
      // (300, 400) along (3, 4)/5 is 500.
      {"at an angle", {100, 100}, {3, 4}, {400 - 40, 500 + 30}, 1000, 'E', 'C', 500},
      {"a drawing in metres", {1, 1}, {1, 0}, {2.25, 7}, 1, 'T', 'A', 1250},
      {"plumbing at B: the socket off", {0, 0}, {1, 0}, {400, 0}, 1000, 'Z', 'B', 340},
      {"plumbing at b", {0, 0}, {1, 0}, {400, 0}, 1000, 'Z', 'b', 340},
      {"plumbing at A or C: as picked", {0, 0}, {1, 0}, {400, 0}, 1000, 'Z', 'C', 400},
      {"plumbing at B within the socket", {0, 0}, {1, 0}, {40, 0}, 1000, 'Z', 'B', -20},
      {"the foot at the connection", {0, 0}, {1, 0}, {0, 300}, 1000, 'V', 'A', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(insertedPipeLength(c.at, c.direction, c.picked, c.units, c.profession, c.letter), c.length,
                1e-9);
  }
}
