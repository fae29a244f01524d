// The insulation commands end to end: vlcore.irx in the headless host over
// a copy of the product layout runs INSULATIONBYSELECT and
// INSULATIONBYPOINTS of vltools.vmx on drawings ezdxf builds, with the
// insulation dialog answered by the script; ezdxf reads the saved drawing.
#include <gtest/gtest.h>

#include <string>

#include "drafting_host.h"

namespace {

namespace fs = std::filesystem;

// Two patterns: a slanted stroke and a cross.
constexpr char kLibrary[] = "*SIKMA,sikma cara\nL:1,1\n*KRIZ\nL:1,1\nR:0,1\nL:1,0\n";

// Every entity of model space in a stable order, with its XData; the
// entities inside anonymous blocks that carry XData, counted.
constexpr char kListing[] = R"(
rows = sorted(entity(e) for e in msp)
print("\n".join(rows))
inside = sum(1 for b in doc.blocks if b.name.startswith('*U') for e in b if e.xdata and len(e.xdata.data))
print("xdata inside blocks:", inside)
)";

// Lengths of the lines and polylines per layer, and the kinds of the band.
constexpr char kLengths[] = R"(
import math
from collections import defaultdict
length = defaultdict(float)
for e in msp:
    if e.dxftype() == 'LINE':
        length[e.dxf.layer] += math.dist((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
    elif e.dxftype() == 'LWPOLYLINE':
        pts = [p[:2] for p in e.get_points()]
        length[e.dxf.layer] += sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
print(" ".join("%s=%s" % (k, n(v)) for k, v in sorted(length.items())))
)";

class InsulationHost : public draftingTest::draftingHost {
 protected:
  void SetUp() override {
    draftingHost::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(profile() / "ISOL");
    std::ofstream(dat() / "Library.ini", std::ios::binary)
        << "[LIBRARY_PATHS]\r\nINSUL_LIBRARY=C:\\Users\\varlek\\AppData\\Roaming\\QM House\\VARLEK2D\\ISOL\\\r\n";
    library(kLibrary);
  }
  fs::path profile() const { return dat().parent_path(); }
  void library(const std::string& text) { std::ofstream(profile() / "ISOL" / "Varlek.ISL", std::ios::binary) << text; }

  std::string listing(const std::string& file = "out.dxf") { return query(kListing, file); }
};

// A line and a polyline that do not touch, and a circle, are refused with
// their messages; the selection comes back.
TEST_F(InsulationHost, PathsThatAreNoOneChainComeBack) {
  drawing("msp.add_line((0, 0), (1000, 0))\nmsp.add_lwpolyline([(0, 500), (1000, 500)])");
  std::string before = listing("in.dxf");
  std::string log = run("INSULATIONBYSELECT\npick 500,0\nwindow -10,490 1010,510\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(log.find("netvoří jednu souvislou cestu"), std::string::npos) << log;
  EXPECT_EQ(listing(), before);

  drawing("msp.add_circle((0, 0), 100)");
  before = listing("in.dxf");
  log = run("INSULATIONBYSELECT\ncrossing -110,-110 110,110\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  bool noStart = log.find("nemá počátek") != std::string::npos;
  bool noCurve = log.find("nelze určit cestu") != std::string::npos;
  EXPECT_TRUE(noStart || noCurve) << log;
  EXPECT_EQ(listing(), before);
}

// PATH_FLAGS 1 leaves only the band; 4 moves the path onto the path layer.
// The band's entities carry VL_ISOL-1 with the pattern's text, the unit
// block's entities nothing.
TEST_F(InsulationHost, BySelectionThePathGoesOrMovesToThePathLayer) {
  writeDat("Insulation.DAT", "[InsulBySelection]\r\nBLOCK_SEGMENTS=0\r\n");
  drawing("msp.add_line((0, 0), (1000, 0))");
  std::string log = run(
      "dialog 102: expect 1001 selected #0; set 1009 \"100\"; check 1003; ok\n"
      "INSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  std::string out = listing();
  EXPECT_EQ(out.find("LINE 0 256 0,0 1000,0"), std::string::npos) << out;
  EXPECT_NE(out.find("LINE 0 256 0,100 1000,100"), std::string::npos) << "the far bound\n" << out;
  // Ten units of 100 along 1000.
  EXPECT_NE(out.find("xdata inside blocks: 0"), std::string::npos) << out;
  std::size_t inserts = 0;
  for (std::size_t at = out.find("INSERT IZOLACE"); at != std::string::npos; at = out.find("INSERT IZOLACE", at + 1))
    ++inserts;
  EXPECT_EQ(inserts, 10u) << out;
  EXPECT_NE(out.find("[('VL_LT_ELEM', [(1000, 'VL_ISOL-1'), (1000, 'SIKMA,sikma cara')])]"),
            std::string::npos)
      << out;

  drawing("msp.add_line((0, 0), (1000, 0))");
  log = run(
      "dialog 102: set 1009 \"100\"; check 1005; set 1006 \"CESTA\"; ok\n"
      "INSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  out = listing();
  EXPECT_NE(out.find("LINE CESTA 256 0,0 1000,0"), std::string::npos) << out;
  EXPECT_EQ(out.find("LINE 0 256 0,0 1000,0"), std::string::npos) << out;
}

// A path chained with a closing line of an earlier band: with END_CLOSE the
// new closing lines carry the closing mark, the far bound the mark found;
// the old closing line comes back without its mark.
TEST_F(InsulationHost, AClosingLineOfAnEarlierBandMarksTheNewBand) {
  drawing(
      "doc.appids.new('VL_LT_ELEM'); doc.appids.new('VL_WW')\n"
      "msp.add_line((0, 0), (1000, 0))\n"
      "c = msp.add_line((1000, 0), (1000, 300))\n"
      "c.set_xdata('VL_LT_ELEM', [(1000, '00')]); c.set_xdata('VL_WW', [(1000, 'CLOP1')])\n");
  std::string log = run(
      "dialog 102: set 1009 \"100\"; check 1004; check 1007; set 1008 \"HRANICE\"; check 1416 on; "
      "set 1017 \"UZAVRENI\"; ok\n"
      "INSULATIONBYSELECT\ncrossing -10,-10 1010,310\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  std::string marks = query(R"(
for e in msp:
    if e.dxf.layer in ('UZAVRENI', 'HRANICE', '0'):
        apps = sorted(e.xdata.data) if e.xdata else []
        print(e.dxftype(), e.dxf.layer, apps)
)");
  EXPECT_NE(marks.find("LINE UZAVRENI ['VL_LT_ELEM', 'VL_WW']"), std::string::npos) << marks;
  EXPECT_NE(marks.find("HRANICE ['VL_LT_ELEM', 'VL_WW']"), std::string::npos) << marks;
  EXPECT_NE(marks.find("LINE 0 []"), std::string::npos) << marks;
  EXPECT_EQ(marks.find("LINE 0 ['"), std::string::npos) << marks;
}

// By points along a line with PATH_FLAGS 2: the line's part on the picked
// path moves to the path layer, its part off the path stays, and only the
// stretch no line covers is drawn new: CESTA 600 + 400, STENA 200 (and
// the far bound on layer 0).
TEST_F(InsulationHost, ByPointsAlongALineOnlyTheUncoveredStretchIsNew) {
  drawing("doc.layers.add('STENA')\nmsp.add_line((-200, 0), (600, 0), dxfattribs={'layer': 'STENA'})");
  std::string log = run(
      "dialog 102: set 1009 \"100\"; check 1004; set 1006 \"CESTA\"; ok\n"
      "INSULATIONBYPOINTS\n0,0\n1000,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kLengths), "0=1000 CESTA=1000 STENA=200\n") << listing();
}

// TYPE past a non-empty library: pattern 0 is chosen and drawn. An empty
// library leaves OK disabled; Cancel puts the selection back.
TEST_F(InsulationHost, PatternPositionsOutsideTheLibrary) {
  writeDat("Insulation.DAT", "[InsulBySelection]\r\nTYPE=5\r\nLTYPE_FLAGS=1\r\n");
  drawing("msp.add_line((0, 0), (1000, 0))");
  std::string log = run(
      "dialog 102: expect 1001 selected #0; expect 1001 count 2; set 1009 \"100\"; ok\n"
      "INSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(listing().find("(1000, 'SIKMA,sikma cara')"), std::string::npos);

  library("");
  drawing("msp.add_line((0, 0), (1000, 0))");
  std::string before = listing("in.dxf");
  log = run("dialog 102: expect 1001 count 0; expect 1 disabled; cancel\nINSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(listing(), before);
}

// A line-type band of the host's standard library, chosen through the
// line-type choice, is drawn with an empty pattern library.
TEST_F(InsulationHost, ALineTypeBandWithAnEmptyLibrary) {
  library("");
  drawing("msp.add_line((0, 0), (1000, 0))");
  std::string log = run(
      "dialog 364: select 1001 \"ACAD_ISO02W100\"; ok\n"
      "dialog 102: check 1501; press 1500; expect 1001 count 1; set 1009 \"100\"; ok\n"
      "INSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  std::string out = listing();
  EXPECT_NE(out.find("(1000, 'VL_ISOL-2'), (1000, 'ACAD_ISO02W100')"), std::string::npos) << out;
  // Remembered for the next band.
  log = run("dialog 102: expect 1501 check on; expect 1001 count 1; expect 1001 selected #0; cancel\n"
            "INSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
}

// Escape at every prompt and Cancel at the dialog lose nothing.
TEST_F(InsulationHost, CancellingAtEveryStageLosesNothing) {
  const char* scripts[] = {
      "INSULATIONBYSELECT\nescape\n",
      "INSULATIONBYSELECT\npick 500,0\n\nescape\n",
      "dialog 102: cancel\nINSULATIONBYSELECT\npick 500,0\n\n500,100\n",
      "INSULATIONBYPOINTS\nescape\n",
      "INSULATIONBYPOINTS\n0,0\nescape\n",
      "INSULATIONBYPOINTS\n0,0\n1000,0\n\nescape\n",
      "dialog 102: cancel\nINSULATIONBYPOINTS\n0,0\n1000,0\n\n500,100\n",
  };
  for (const char* script : scripts) {
    drawing("msp.add_line((0, 0), (1000, 0))\nmsp.add_circle((300, 300), 50)");
    std::string before = listing("in.dxf");
    ASSERT_NE(before.find("LINE 0 256 0,0 1000,0"), std::string::npos) << before;
    std::string log = run(script);
    EXPECT_EQ(exitCode_, 0) << script << output_ << log;
    EXPECT_EQ(listing(), before) << script;
  }
}

}  // namespace
