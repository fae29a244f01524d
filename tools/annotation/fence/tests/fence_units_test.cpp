// The parts of the fence tools that need no host: number texts, crossings
// and the pieces left around the numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "annotation/fence/qtrn_entities.h"
#include "resbuf/chain.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"

namespace {

TEST(QtrnNumbers, FormattedAsPrintfWithAnyWidth) {
  struct formatCase {
    long long value;
    int width;
    const char* text;
  } cases[] = {
      {5, 3, "005"},    {-1, 3, "-01"},  {0, 3, "000"},    {-12, 2, "-12"}, {-123, 2, "-123"},
      {1, -5, "1    "}, {-1, -3, "-1 "}, {42, 0, "42"},    {7, 1, "7"},
      {LLONG_MIN, 2, "-9223372036854775808"},
  };
  for (const formatCase& c : cases) {
    EXPECT_EQ(qtrnFormatNumber(c.value, c.width), c.text) << c.value << " " << c.width;
    EXPECT_EQ(qtrnFormatNumber(c.value, c.width), [&] {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%0*lld", c.width, c.value);
      return std::string(buffer);
    }());
  }
  std::string wide = qtrnFormatNumber(-7, 1000);
  EXPECT_EQ(wide.size(), 1000u);
  EXPECT_EQ(wide.substr(0, 3), "-00");
  EXPECT_EQ(wide.back(), '7');
  std::string left = qtrnFormatNumber(7, -1000);
  EXPECT_EQ(left.size(), 1000u);
  EXPECT_EQ(left.find_first_not_of(' ', 1), std::string::npos);
}

resbuf_16* lineData(double x0, double y0, double x1, double y1) {
  double from[3] = {x0, y0, 0}, to[3] = {x1, y1, 0};
  return rbList(nullptr, 0, "LINE", 8, "0", 10, from, 11, to, kRbEnd);
}

// A fence point on the line: the crossing is counted once, on the segment
// that ends there; the line's end points never count.
TEST(QtrnCrossings, OnceAtAFencePointAndNeverAtTheCurvesEnds) {
  resbuf_16* data = lineData(0, 0, 0, 1000);
  qtrnEntity line;
  ASSERT_TRUE(line.read(data));
  GcGePoint2dArray fence;
  for (GcGePoint2d p : {GcGePoint2d(-100, 400), GcGePoint2d(0, 500), GcGePoint2d(100, 400), GcGePoint2d(0, 1000),
                        GcGePoint2d(-50, 1000)})
    fence.append(p);
  ASSERT_EQ(line.intersect(fence), 1);
  EXPECT_EQ(line.items()[0].fenceSegment, 0);
  EXPECT_TRUE(line.items()[0].point.isEqualTo(GcGePoint2d(0, 500)));
  rbFree(data);

  double centre[3] = {0, 500, 0};
  data = rbList(nullptr, 0, "CIRCLE", 8, "0", 10, centre, 40, 50.0, kRbEnd);
  EXPECT_FALSE(qtrnEntity().read(data)) << "only lines and polylines";
  rbFree(data);
}

// A closed polyline crossed twice keeps two pieces, both polylines; a box
// wider than a line takes all of it.
TEST(QtrnGaps, PiecesOutsideTheBoxesStayPolylines) {
  qtrnTextSteps steps;
  steps.character = GcGeVector2d(10, 0);
  steps.gap = GcGeVector2d(4, 0);
  steps.line = GcGeVector2d(0, 20);
  double v[4][3] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  resbuf_16* square = rbList(nullptr, 0, "LWPOLYLINE", 8, "S", 90, 4, 70, 1, 10, v[0], 10, v[1], 10, v[2], 10, v[3],
                             kRbEnd);
  qtrnEntity polyline;
  ASSERT_TRUE(polyline.read(square));
  GcGePoint2dArray fence;
  fence.append(GcGePoint2d(-10, 50));
  fence.append(GcGePoint2d(110, 50));
  ASSERT_EQ(polyline.intersect(fence), 2);
  for (qtrnNumItem& item : polyline.items()) item.text = '1';
  std::vector<resbuf_16*> pieces = polyline.gapPieces(steps);
  ASSERT_EQ(pieces.size(), 2u);
  for (resbuf_16* piece : pieces) {
    EXPECT_STREQ(entityType(piece), "LWPOLYLINE");
    EXPECT_STREQ(rbFind(piece, 8)->resval.rstring, "S");
    rbFree(piece);
  }
  rbFree(square);

  resbuf_16* shortLine = lineData(50, 45, 50, 55);
  qtrnEntity line;
  ASSERT_TRUE(line.read(shortLine));
  ASSERT_EQ(line.intersect(fence), 1);
  line.items()[0].text = "12";
  EXPECT_TRUE(line.gapPieces(steps).empty());
  rbFree(shortLine);
}

}  // namespace
