// DIM_ALIGN, updateDimBaseECS and reverseDirection end to end in the
// headless host.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using GeometryEditsHost = draftingHost;

const char* kEntities() { return "for e in sorted(msp, key=lambda e: e.dxftype()): print(entity(e))\n"; }

// Dimension line point, text position and measured points of every
// dimension, in drawing order.
const char kDimensions[] = R"(
for d in msp.query("DIMENSION"):
    print(p(d.dxf.defpoint), p(d.dxf.text_midpoint), p(d.dxf.defpoint2), p(d.dxf.defpoint3))
)";

// Aligned dimensions with their dimension line point (10) beside the
// second measured point (14), as the host puts it: a 1000 long one whose
// line lies 500 above the reference's, one turned by 180.3 degrees and one
// by 1 degree, a rotated one; the reference (dimension line on y = 0)
// comes last, to be picked.
const char kDimensionsToAlign[] = R"(
import math
def aligned(at, deg, distance):
    a = math.radians(deg)
    end = (at[0] + 1000 * math.cos(a), at[1] + 1000 * math.sin(a))
    d = msp.add_aligned_dim(p1=at, p2=end, distance=distance).render().dimension
    d.dxf.defpoint = (end[0] - math.sin(a) * distance, end[1] + math.cos(a) * distance)
    d.dxf.dimtype = 33  # ezdxf makes it a rotated one
aligned((0, 200), 0, 300)
aligned((3000, 100), 180.3, -300)
aligned((5000, 100), 1, 300)
msp.add_linear_dim(base=(0, 900), p1=(0, 700), p2=(1000, 700)).render()
aligned((0, -200), 0, 200)
)";

// How far each dimension's line point and text moved, by its first
// measured point.
const char kMoves[] = R"(
was = {p(d.dxf.defpoint2): d for d in ezdxf.readfile(sys.argv[1].replace("out.dxf", "in.dxf")).modelspace().query("DIMENSION")}
for d in msp.query("DIMENSION"):
    w = was[p(d.dxf.defpoint2)]
    print(p(d.dxf.defpoint2), p(d.dxf.defpoint - w.dxf.defpoint), p(d.dxf.text_midpoint - w.dxf.text_midpoint))
)";

TEST_F(GeometryEditsHost, AlignedDimensionsMoveOntoTheReferenceLine) {
  drawing(kDimensionsToAlign);
  std::string log = run("DIM_ALIGN\npick last\nwindow -10000,-10000 10000,10000\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  // The reference stays; the one 500 above moves down with its text; the
  // one turned by 180.3 degrees counts as parallel and slides along its
  // extension lines (turned 0.3 degrees) onto y = 0, from y = 394.76 (by
  // hand: 394.76 * tan 0.3 degrees = 2.067 across); the one turned by 1
  // degree and the rotated one stay.
  EXPECT_EQ(query(kMoves),
            "0,-200 0,0 0,0\n"
            "0,200 0,-500 0,-500\n"
            "3000,100 2.066977,-394.759924 2.066977,-394.759924\n"
            "5000,100 0,0 0,0\n"
            "0,700 0,0 0,0\n")
      << log;
  // Message 603 once, for the one not parallel.
  const std::string message = "nebyly zarovnány";
  std::size_t at = log.find(message);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(message, at + 1), std::string::npos) << log;

  // Cancelled at the reference: nothing changes.
  drawing(kDimensionsToAlign);
  log = run("DIM_ALIGN\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kMoves), query(kMoves, "in.dxf"));
}

TEST_F(GeometryEditsHost, DimensionsTakeTheUcsAsTheirHorizontalDirection) {
  // The UCS turned by 30 degrees; one dimension with a direction of its
  // own, one without; a line beside them.
  drawing(R"(
import math
doc.header["$UCSXDIR"] = (math.cos(math.radians(30)), math.sin(math.radians(30)), 0)
doc.header["$UCSYDIR"] = (-math.sin(math.radians(30)), math.cos(math.radians(30)), 0)
d = msp.add_linear_dim(base=(0, 300), p1=(0, 0), p2=(1000, 0)).render().dimension
d.dxf.horizontal_direction = 1.0
msp.add_linear_dim(base=(0, 900), p1=(0, 700), p2=(1000, 700)).render()
msp.add_line((0, -100), (1000, -100))
)");
  std::string log = run("UPDATEDIMBASEECS\nwindow -10000,-10000 10000,10000\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(R"(
import math
for e in msp:
    if e.dxftype() == "DIMENSION": print(round(math.radians(e.dxf.get("horizontal_direction")), 12))
    else: print(entity(e))
)"),
            // The file holds degrees (330); the entity data 2 pi - 30
            // degrees, 5.759586531581287.
            "5.759586531581\n5.759586531581\nLINE 0 256 0,-100 1000,-100\n")
      << log;
}

TEST_F(GeometryEditsHost, LinesAndPolylinesTurnTheirDirection) {
  drawing(R"(
msp.add_line((0, 0), (10, 0))
msp.add_lwpolyline([(0, 20), (10, 20), (10, 30)])
msp.add_lwpolyline([(0, 40), (10, 40), (10, 50)], dxfattribs={"extrusion": (0, 0, -1)})
msp.add_circle((50, 50), 5)
)");
  std::string before = query(kEntities(), "in.dxf");
  std::string log = run("REVERSEDIRECTION\nwindow -100,-100 100,100\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  // The circle is not selected (the filter) and stays.
  EXPECT_EQ(query(kEntities()),
            "CIRCLE 0 256 50,50 5\n"
            "LINE 0 256 10,0 0,0\n"
            "LWPOLYLINE 0 256 10,30 10,20 0,20\n"
            "LWPOLYLINE 0 256 0,40 10,40 10,50\n")
      << before << log;
}

}  // namespace
}  // namespace draftingTest
