// DIMAUTO end to end. The drawing is in millimetres at 1:100: a paper
// millimetre of extension line is 100 drawing units.
#include <string>

#include "fence_host.h"

namespace fenceTest {
namespace {

using DimAutoHost = fenceHost;

// The dimensions: layer, text, dimension-line point, the two definition
// points, angle, and the dimension-style overrides.
const char kDimensions[] = R"(
for d in msp.query("DIMENSION"):
    over = tags(d.get_xdata("ACAD"))[2:-1] if d.has_xdata("ACAD") else []
    print(d.dxf.layer, repr(d.dxf.text), p(d.dxf.defpoint), p(d.dxf.defpoint2), p(d.dxf.defpoint3), round(d.dxf.angle, 6), over)
)";

const char kThreeWalls[] = R"(
doc.layers.add("KOTY").freeze()
doc.layers.get("KOTY").off()
for x in (0, 300, 1000): msp.add_line((x, 0), (x, 1000))
)";

// A fence along y = 500 and the dimension line through (500, 1500).
const char kFence[] = "DIMAUTO\n-100,500\n1200,500\n\n500,1500\n";

TEST_F(DimAutoHost, NeighbouringCrossingsGetOneDimensionEachOnALayerThawedAndOn) {
  drawing(kThreeWalls);
  std::string log = run(std::string("dialog 110: expect 1042 text \"0\"; set 1043 \"0\"; ok\n") + kFence);
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  // Without extension lines both are suppressed (DIMSE1, DIMSE2) at the
  // drawing's DIMSCALE.
  EXPECT_EQ(query(kDimensions),
            "KOTY '<>' 300,1500 0,500 300,500 0.0 [(1070, 40), (1040, 1.0), (1070, 75), (1070, 1), (1070, 76), (1070, 1)]\n"
            "KOTY '<>' 1000,1500 300,500 1000,500 0.0 [(1070, 40), (1040, 1.0), (1070, 75), (1070, 1), (1070, 76), (1070, 1)]\n");
  EXPECT_EQ(query("l = doc.layers.get('KOTY'); print(l.is_frozen(), l.is_on())\n"), "False True\n");

  // 5 paper millimetres of extension line: the lines start 1000 - 500 from
  // the dimension line (DIMEXO).
  drawing(kThreeWalls);
  log = run(std::string("dialog 110: set 1043 \"5\"; ok\n") + kFence);
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kDimensions),
            "KOTY '<>' 300,1500 0,500 300,500 0.0 [(1070, 40), (1040, 1.0), (1070, 42), (1040, 500.0)]\n"
            "KOTY '<>' 1000,1500 300,500 1000,500 0.0 [(1070, 40), (1040, 1.0), (1070, 42), (1040, 500.0)]\n");
}

// Two rows at one place on the dimension line: the opening's stays. The
// fence runs along y = 400 to x = 700 and back up to (-100, 600), so it
// crosses the walls at x = 0 and x = 600 twice, the plain line A at
// (300, 400) and the opening's jamb B at (300, 500).
TEST_F(DimAutoHost, OfCrossingsAtOnePlaceOneStaysAndAnOpeningWins) {
  drawing(R"(
doc.appids.new("VL_DIM_OPEN")
msp.add_line((0, 0), (0, 1000))
msp.add_line((300, 0), (300, 450))
msp.add_line((300, 460), (300, 1000)).set_xdata("VL_DIM_OPEN", [(1040, 0.9), (1041, 2.1)])
msp.add_line((600, 0), (600, 1000))
)");
  std::string log = run("dialog 110: set 1043 \"0\"; ok\nDIMAUTO\n-100,400\n700,400\n-100,600\n\n300,1500\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(R"(
for d in msp.query("DIMENSION"): print(repr(d.dxf.text), p(d.dxf.defpoint2)[-4:], p(d.dxf.defpoint3), p(d.dxf.defpoint))
)"),
            "'<>' ,400 300,500 300,1500\n"
            "'<>' ,500 600,400 600,1500\n");
}

TEST_F(DimAutoHost, AnOpeningAddsItsValuesToTheDimensionThatSpansIt) {
  struct openingCase {
    const char* second;  // VL_DIM_OPEN 1041 of the jambs, metres
    const char* texts;
  } cases[] = {
      {"2.1", "'<>' '<>\\\\X900(2100)' '<>' '<>'"},
      {"0", "'<>' '<>\\\\X900' '<>' '<>'"},
  };
  for (const openingCase& c : cases) {
    // A wall, three jambs with the same values, a wall: only the first
    // span between jambs is the opening.
    drawing(std::string(R"(
doc.appids.new("VL_DIM_OPEN")
msp.add_line((0, 0), (0, 1000))
for x in (800, 1700, 2500): msp.add_line((x, 0), (x, 1000)).set_xdata("VL_DIM_OPEN", [(1040, 0.9), (1041, )") +
            c.second + R"()])
msp.add_line((3000, 0), (3000, 1000))
)");
    std::string log = run("dialog 110: set 1043 \"0\"; ok\nDIMAUTO\n-100,500\n3100,500\n\n500,1500\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(R"(
print(" ".join(repr(d.dxf.text) for d in sorted(msp.query("DIMENSION"), key=lambda d: d.dxf.defpoint2[0])))
)"),
              std::string(c.texts) + "\n");
  }
}

// A fence of three points: the crossings of both segments are dimensioned,
// in the direction of the first segment (8.746 degrees).
TEST_F(DimAutoHost, TheDirectionFollowsTheFirstFenceSegment) {
  drawing(R"(
for x in (0, 300, 1000): msp.add_line((x, 0), (x, 2000))
msp.add_line((1100, 900), (1300, 900))
)");
  std::string log =
      run("dialog 110: expect 1042 text \"8,746\"; set 1043 \"0\"; ok\nDIMAUTO\n-100,400\n1200,600\n1200,1200\n\n0,2500\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(R"(
dims = msp.query("DIMENSION")
print(len(dims), all(abs(d.dxf.angle - 8.746) < 1e-9 for d in dims))
print(sorted(p(d.dxf.defpoint3) for d in dims))
)"),
            "3 True\n['1000,569.230769', '1200,900', '300,461.538462']\n");
}

TEST_F(DimAutoHost, TheLayerComesFromTheRemapTableAndABadNameMakesNoCommand) {
  struct layerCase {
    const char* remap;       // RemapKey.map, or null for none
    const char* layer;       // of the dimensions
    const char* afterwards;  // KOTY and ROZMERY: frozen, on
    bool command;            // the layer command ran
  } cases[] = {
      {nullptr, "KOTY", "False True True False", true},
      {"[REMAP_KEYS]\r\n0=\r\n1=ROZMERY\r\n", "KOTY", "False True True False", true},
      {"[REMAP_KEYS]\r\n0=ROZMERY\r\n", "ROZMERY", "True False False True", true},
      {"[REMAP_KEYS]\r\n0=A\\n_ERASE\r\n", "KOTY", "True False True False", false},
      {"[REMAP_KEYS]\r\n0=A B;C\r\n", "KOTY", "True False True False", false},
  };
  for (const layerCase& c : cases) {
    if (c.remap) writeDat("RemapKey.map", c.remap);
    drawing(R"(
for name in ("KOTY", "ROZMERY"):
    doc.layers.add(name).freeze()
    doc.layers.get(name).off()
for x in (0, 300): msp.add_line((x, 0), (x, 1000))
)");
    std::string log = run(std::string("dialog 110: set 1043 \"0\"; ok\n") + kFence);
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(R"(
print(" ".join(d.dxf.layer for d in msp.query("DIMENSION")))
k, r = doc.layers.get("KOTY"), doc.layers.get("ROZMERY")
print(k.is_frozen(), k.is_on(), r.is_frozen(), r.is_on())
)"),
              std::string(c.layer) + "\n" + c.afterwards + "\n")
        << (c.remap ? c.remap : "no map");
    EXPECT_EQ(log.find("command: -LAYER") != std::string::npos, c.command) << log;
    EXPECT_EQ(log.find("dimAutoFun::dimensionLayer") != std::string::npos, !c.command) << log;
  }
}

// The picks fill the boxes: a length of 300 is 3 paper millimetres, two
// points from right to left give 180 degrees. Without a drawing scale the length box
// keeps its stored value. The boxes keep their values in VLTOOLS.INI.
TEST_F(DimAutoHost, PickedAngleAndLengthFillTheBoxes) {
  const std::string picks = "0,0\n300,0\n100,0\n0,0\n";
  writeDat("VLTOOLS.INI", "[dimAutoDlg]\r\n#1043=7\r\n");
  drawing(kThreeWalls);
  std::string log = run(
      "dialog 110: expect 1043 text \"7\"; press 1045\n"
      "dialog 110: expect 1043 text \"3\"; press 1044\n"
      "dialog 110: expect 1042 text \"180\"; expect 1043 text \"3\"; ok\n" +
      std::string(kFence) + picks);
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(R"(
for d in msp.query("DIMENSION"): print(round(d.dxf.angle, 6), tags(d.get_xdata("ACAD"))[2:-1])
)"),
            "180.0 [(1070, 40), (1040, 1.0), (1070, 42), (1040, 700.0)]\n"
            "180.0 [(1070, 40), (1040, 1.0), (1070, 42), (1040, 700.0)]\n");
  std::string settings = readDat("VLTOOLS.INI");
  EXPECT_NE(settings.find("#1043=3"), std::string::npos) << settings;
  EXPECT_NE(settings.find("#1042=180"), std::string::npos) << settings;

  writeDat("VLTOOLS.INI", "[dimAutoDlg]\r\n#1043=7\r\n");
  drawing(kThreeWalls, false);
  log = run(
      "dialog 110: press 1045\n"
      "dialog 110: expect 1043 text \"7\"; cancel\n" +
      std::string(kFence) + "0,0\n300,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("print(len(msp.query('DIMENSION')))\n"), "0\n");
}

}  // namespace
}  // namespace fenceTest
