// QTRN_TEXTDESC end to end. The drawing is in millimetres at 1:100, so with
// the default settings a number is 250 high, each character 160 wide, and
// the box it keeps clear 300 high and 160 per character plus 50 wide.
#include <string>

#include "fence_host.h"

namespace fenceTest {
namespace {

using QtrnHost = fenceHost;

// A fence along y = 500 from x = -100 to x = 1600, Enter ending it.
const char kFence[] = "QTRN_TEXTDESC\n-100,500\n1600,500\n\n";

TEST_F(QtrnHost, OnlyCrossedLinesAndPolylinesAreNumberedAndCut) {
  drawing(R"(
doc.appids.new("VL_TEST")
zig = msp.add_lwpolyline([(0, 0), (200, 1000), (400, 0), (600, 1000)], dxfattribs={"layer": "STENY"})
zig.set_xdata("VL_TEST", [(1000, "zed"), (1040, 2.5)])
msp.add_line((800, 500), (800, 1000))
msp.add_arc((1000, 500), 100, 0, 180)
msp.add_circle((1300, 500), 80)
msp.add_text("ABC", dxfattribs={"insert": (1400, 480), "height": 50})
)");
  const char* others = R"(
kept = [entity(e) for e in msp if e.dxftype() != "LWPOLYLINE" and (e.dxftype() != "TEXT" or e.dxf.text == "ABC")]
print("\n".join(sorted(kept)))
)";
  std::string before = query(others, "in.dxf");
  std::string log = run(std::string("dialog 367: ok\n") + kFence);
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;

  // The line that only touches the fence with its end, the arc, the circle
  // and the text come back as they were.
  EXPECT_EQ(query(others), before);
  // The polyline crosses the fence three times: three numbers from 00 on
  // along the fence, and four pieces that stay polylines with its XData.
  EXPECT_EQ(query(R"(
for e in msp.query("TEXT"):
    if e.dxf.text != "ABC": print(e.dxf.text, p(e.dxf.insert), p(e.dxf.align_point), e.dxf.height, e.dxf.halign, e.dxf.valign, round(e.dxf.width, 3))
pieces = msp.query("LWPOLYLINE")
print(len(pieces), set(e.dxf.layer for e in pieces), all(e.get_xdata("VL_TEST") == [(1000, "zed"), (1040, 2.5)] for e in pieces))
print(len(msp.query("LINE")), len(msp.query("ARC")), len(msp.query("CIRCLE")))
)"),
            "00 100,500 100,500 250.0 1 2 0.8\n"
            "01 300,500 300,500 250.0 1 2 0.8\n"
            "02 500,500 500,500 250.0 1 2 0.8\n"
            "4 {'STENY'} True\n"
            "1 1 1\n");
  // Each number sits in its gap: the pieces end where the box of two
  // characters (370 wide, 300 high) meets the polyline's spans.
  EXPECT_EQ(query(R"(
for e in msp.query("LWPOLYLINE"):
    pts = e.get_points()
    print(p(pts[0]), p(pts[-1]), len(pts))
)"),
            "0,0 70,350 2\n"
            "130,650 270,650 3\n"
            "330,350 470,350 3\n"
            "530,650 600,1000 2\n");
}

// Four lines, the fence from right to left: the numbers follow the fence.
TEST_F(QtrnHost, NumbersRunAlongTheFenceWithTheirStepAndWidth) {
  struct numbering {
    const char* answer;
    const char* texts;  // at x = 1500, 1000, 500, 0
  } cases[] = {
      {"set 1285 \"1\"; set 1286 \"1\"; check 1515; set 1325 \"3\"", "'001' '000' '-01' '-02'"},
      {"set 1285 \"1\"; set 1286 \"1\"; check 1514; set 1325 \"-5\"", "'1    ' '2    ' '3    ' '4    '"},
      {"set 1285 \"-1000\"; set 1286 \"1000\"; check 1514; set 1325 \"0\"", "'-1000' '0' '1000' '2000'"},
  };
  for (const numbering& c : cases) {
    drawing("for x in (0, 500, 1000, 1500): msp.add_line((x, 0), (x, 1000))");
    std::string log = run(std::string("dialog 367: ") + c.answer + "; ok\nQTRN_TEXTDESC\n1600,500\n-100,500\n\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(R"(
texts = sorted(msp.query("TEXT"), key=lambda e: -e.dxf.insert[0])
print(" ".join(repr(e.dxf.text) for e in texts))
)"),
              std::string(c.texts) + "\n")
        << c.answer;
  }
  // The last values are remembered for the next run.
  EXPECT_EQ(vl::testing::runPythonScript(dir_.string(), R"(
import sys, configparser
ini = configparser.ConfigParser()
ini.read(sys.argv[1])
num = ini["NUM"]
print(num["START"], num["STEP"], num["DIRECTION"], num["SPACE"], num["NUM"])
)", {(dat() / "QTRN.ini").string()}),
            "-1000 1000 1 0.5 0\n");
}

TEST_F(QtrnHost, ANumberWiderThanItsLineLeavesOnlyTheNumber) {
  drawing(R"(
msp.add_line((300, 450), (300, 550))
msp.add_line((700, 0), (700, 1000))
)");
  std::string log = run(std::string("dialog 367: ok\n") + kFence);
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(R"(
for e in msp: print(entity(e))
)"),
            "LINE 0 256 700,0 700,350\n"
            "LINE 0 256 700,650 700,1000\n"
            "TEXT 0 256 '00' 300,500 250\n"
            "TEXT 0 256 '01' 700,500 250\n");
}

// The layer and colour of the numbers from KVZ.INI.
TEST_F(QtrnHost, NumbersTakeTheirLayerFromTheSettingsOrTheCrossedLine) {
  struct layerCase {
    const char* settings;
    const char* expected;  // layer and colour of the number
  } cases[] = {
      {"[DESC]\r\nREADLAYFROMENT=1\r\nTEXT_BEHIND_COLOR=3\r\n[TEXT_BEHIND]\r\nHISTORY0=_POPIS\r\n", "ROZVOD_POPIS 3"},
      {"[DESC]\r\nREADLAYFROMENT=1\r\nTEXT_BEHIND_COLOR=3\r\n", "ROZVOD 3"},
      {"[DESC]\r\nLAYER=POPISY\r\nTEXT_BEHIND_COLOR=3\r\n[TEXT_BEHIND]\r\nHISTORY0=_POPIS\r\n", "POPISY 256"},
      {"[DESC]\r\nLAYER=aktu\xE1ln\xED\r\n", "HLADINA 256"},  // the current layer's name, code page 1250
      {"", "HLADINA 256"},
  };
  for (const layerCase& c : cases) {
    writeDat("KVZ.INI", c.settings);
    drawing(R"(
doc.layers.add("HLADINA")
doc.header["$CLAYER"] = "HLADINA"
msp.add_line((300, 0), (300, 1000), dxfattribs={"layer": "ROZVOD", "color": 5})
)");
    std::string log = run(std::string("dialog 367: ok\n") + kFence);
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(R"(
for e in msp.query("TEXT"): print(e.dxf.layer, e.dxf.get("color", 256))
)"),
              std::string(c.expected) + "\n")
        << c.settings;
  }
}

TEST_F(QtrnHost, CancelledNumberingPutsEverythingBack) {
  drawing(R"(
doc.appids.new("VL_TEST")
msp.add_lwpolyline([(0, 0), (200, 1000), (400, 0)], dxfattribs={"layer": "STENY"}).set_xdata("VL_TEST", [(1000, "zed")])
msp.add_line((800, 0), (800, 1000), dxfattribs={"color": 1})
msp.add_circle((1300, 500), 80)
)");
  const char* dump = R"(
print("\n".join(sorted(entity(e) for e in msp)))
)";
  std::string before = query(dump, "in.dxf");
  std::string log = run(std::string("dialog 367: cancel\n") + kFence);
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(log.find("note: dialog 367 \"Číslování popisů\" -> 2"), std::string::npos) << log;
  EXPECT_EQ(query(dump), before);
  EXPECT_EQ(readDat("QTRN.ini"), "") << "nothing is remembered";
}

TEST_F(QtrnHost, RepeatedFencePointsAreIgnoredAndEscapeCancels) {
  drawing("msp.add_line((300, 0), (300, 1000))");
  std::string log = run("dialog 367: ok\nQTRN_TEXTDESC\n-100,500\n-100,500\n600,500\n600,500\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("print(len(msp.query('TEXT')), len(msp.query('LINE')))\n"), "1 2\n");

  log = run("QTRN_TEXTDESC\n-100,500\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("for e in msp: print(entity(e))\n"), "LINE 0 256 300,0 300,1000\n");
}

}  // namespace
}  // namespace fenceTest
