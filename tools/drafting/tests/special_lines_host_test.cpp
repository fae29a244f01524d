// lineDraw end to end: the LINEDRAW commands of the command table (the
// kind as their fixed argument) draw into drawings of several units.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using SpecialLinesHost = draftingHost;

const char kEntities[] = "for e in msp: print(entity(e))\n";

TEST_F(SpecialLinesHost, BreakLinesScaleToTheUnitsAndKeepTheirMinimum) {
  struct lineCase {
    const char* what;
    double unitsPerMetre;
    const char* script;
    const char* drawn;
  } cases[] = {
      {"kind 1, millimetres", 1000, "LINEDRAW1\n0,0\n1000,0\n",
       "LWPOLYLINE ZLOM 256 -125,0 425,0 462.5,-75 537.5,75 575,0 1125,0\n"},
      {"kind 1, metres", 1, "LINEDRAW1\n0,0\n1,0\n",
       "LWPOLYLINE ZLOM 256 -0.125,0 0.425,0 0.4625,-0.075 0.5375,0.075 0.575,0 1.125,0\n"},
      {"below the minimum: centred", 1000, "LINEDRAW1\n0,0\n100,0\n",
       "LWPOLYLINE ZLOM 256 -150,0 -25,0 12.5,-75 87.5,75 125,0 250,0\n"},
      {"kind 3, zigzags touching", 1000, "LINEDRAW3\n0,0\n300,0\n",
       "LWPOLYLINE ZLOM 256 -125,0 0,0 37.5,-75 112.5,75 150,0 187.5,-75 262.5,75 300,0 425,0\n"},
      {"kind 3, a straight third", 1000, "LINEDRAW3\n0,0\n900,0\n",
       "LWPOLYLINE ZLOM 256 -125,0 150,0 187.5,-75 262.5,75 300,0 600,0 637.5,-75 712.5,75 750,0 "
       "1025,0\n"},
      {"kind 2, large", 1000, "LINEDRAW2\n0,0\n1000,0\n",
       "LWPOLYLINE ZLOM 256 -375,0 375,0 437.5,-125 562.5,125 625,0 1375,0\n"},
      // 10,000 units per metre do not divide 1000: the sizes still scale.
      {"10,000 units per metre", 10000, "LINEDRAW1\n0,0\n10000,0\n",
       "LWPOLYLINE ZLOM 256 -1250,0 4250,0 4625,-750 5375,750 5750,0 11250,0\n"},
      {"without arguments, turned up", 1000, "LINEDRAW\n0,0\n0,1000\n",
       "LWPOLYLINE ZLOM 256 0,-125 0,425 75,462.5 -75,537.5 0,575 0,1125\n"},
      {"the second point cancelled", 1000, "LINEDRAW1\n0,0\nescape\n", ""},
      // A drawing without units per metre is refused before any prompt.
      {"no units", 0, "LINEDRAW1\n", ""},
  };
  for (const lineCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing("", c.unitsPerMetre);
    std::string log = run(c.script);
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(kEntities), c.drawn) << log;
  }
}

TEST_F(SpecialLinesHost, WaveLoopAndMaskingBand) {
  // The wave: two arcs as one polyline with bulges of a quarter turn's
  // tangent (arc height L/8 over a chord L/2: bulge 0.5).
  drawing("");
  std::string log = run("LINEDRAW5\n0,0\n1000,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kEntities), "LWPOLYLINE ZLOM 256 0,0/0.5 500,0/-0.5 1000,0\n");

  // The filled loop: the hatch of the first two arcs, then the polyline.
  drawing("");
  log = run("LINEDRAW7\n0,0\n1000,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(R"(
for e in msp:
    if e.dxftype() == "HATCH": print("HATCH", e.dxf.layer, e.dxf.pattern_name, len(e.paths))
    else: print(entity(e))
)"),
            "HATCH ZLOM SOLID 1\nLWPOLYLINE ZLOM 256 500,0/0.5 0,0/0.5 500,0/-0.5 1000,0\n");

  // Both points on one place: nothing, not an empty hatch.
  drawing("");
  log = run("LINEDRAW7\n0,0\n0,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kEntities), "");

  // The band: wipeout frames off first, then the wipeout and its edges.
  drawing("");
  log = run("LINEDRAW8\n0,0\n1000,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(R"(
for e in msp:
    if e.dxftype() == "WIPEOUT": print("WIPEOUT", e.dxf.layer, p(e.dxf.insert), p(e.dxf.u_pixel), p(e.dxf.v_pixel), [p(v) for v in e.boundary_path_wcs()])
    else: print(entity(e))
)"),
            "WIPEOUT ZLOM -125,-50 1250,0 0,100 ['-125,-50', '1125,-50', '1125,50', '-125,50', '-125,-50']\n"
            "LINE ZLOM 256 -125,-50 1125,-50\n"
            "LINE ZLOM 256 -125,50 1125,50\n") << log;
  EXPECT_NE(log.find("wipeout frames OFF"), std::string::npos) << log;
}

}  // namespace
}  // namespace draftingTest
