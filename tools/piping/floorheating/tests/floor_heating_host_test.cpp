// FLOORHEATING end to end: vlcore.irx in the headless host over a copy of
// the product layout runs the command of vltools.vmx; the script picks the
// corners and answers the dialog, ezdxf reads the saved drawing and shapely
// checks that what was drawn lies inside the room.
//
// The room is 4 x 3 in a metre drawing at 1:50 unless told otherwise, the
// dialog's settings a complete circuit (mark A1, spacing 150 mm, flow
// 2.5 L/min) and KVZ_OFFSET 100 mm, so s = 0.15, o = 0.1, a = 0.5 and
// cut = 0.4 - 0.1 sqrt 3 (the values of floor_heating_loops_test.cpp). The
// lead-in's tail ends at (0.95, cut + 0.95 / sqrt 3); the first line's
// tail at that point moved by o across it: (0.9, 0.86188).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char kRoom[] = "0,0\n4,0\n4,3\n0,3\n\n";
const char kRoomClockwise[] = "0,0\n0,3\n4,3\n4,0\n\n";

class FloorHeatingInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf() || !vl::testing::pythonHas("shapely"))
      GTEST_SKIP() << "python3-ezdxf or python3-shapely is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
    offset("100");
    settings("#1285=A1\n#1288=150\n#1289=2.5\n#1292=10\n");
    drawing(1.0, 50);
  }

  fs::path profile() const { return layout_->profileFolder() / "DAT"; }
  fs::path common() const { return layout_->commonFolder(); }
  // KVZ_OFFSET as the profile hands it to the host ("" for an empty value,
  // null for none), and the description's section.
  void offset(const char* value, const std::string& desc = "") {
    std::ofstream ini(profile() / "KVZ.INI");
    ini << "[ENVVAR]\n";
    if (value) ini << "KVZ_OFFSET=" << value << "\n";
    if (!desc.empty()) ini << "[DESC]\n" << desc;
  }
  void settings(const std::string& keys) { std::ofstream(profile() / "floorHeating.ini") << "[HISTORY]\n" << keys; }
  // A new drawing; with turned the user system's x axis is the world's y.
  void drawing(double unitsPerMetre, int scale, bool turned = false) {
    std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\n"
                         "doc.header['$USERI1'] = " + std::to_string(scale) + "\n"
                         "doc.header['$USERR5'] = " + std::to_string(unitsPerMetre) + "\n";
    if (turned) script += "doc.header['$UCSXDIR'] = (0, 1, 0)\ndoc.header['$UCSYDIR'] = (-1, 0, 0)\n";
    script += "doc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  // Runs the script over in.dxf; the session log. The drawing is saved to
  // drawing.dxf.
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    EXPECT_FALSE(contains(ran.log, "error: ")) << ran.log;
    return ran.log;
  }

  // What `body` prints about the saved drawing, with the helpers of the
  // prelude.
  std::string query(const std::string& body) {
    return vl::testing::runPythonScript(dir_.string(), std::string(kPrelude) + body,
                                        {(dir_ / "drawing.dxf").string()});
  }

  static constexpr const char* kPrelude = R"(import sys, ezdxf
from shapely.geometry import LineString, Point, Polygon
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def n(v):
    r = round(v, 5)
    return ("%.5f" % r).rstrip("0").rstrip(".") if r else "0"
def p(v):
    return n(v[0]) + "," + n(v[1])
def lines(layer):
    return [[(v[0], v[1]) for v in e.get_points()] for e in msp.query("LWPOLYLINE") if e.dxf.layer == layer]
def inside(room, points):
    return Polygon(room).buffer(1e-9).covers(LineString(points))
)";

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

// Both ways round, and round the inner corner of an L-shaped room, the two
// lines run inside the room, o and o + s from its walls, and leave the first
// corner side by side.
TEST_F(FloorHeatingInHost, TwoLinesRunInsideTheRoomEitherWayRound) {
  struct room {
    const char* name;
    const char* picks;
    const char* outline;  // the room in the world, for shapely
    const char* first;    // vertices of the first line
  } rooms[] = {
      {"counter-clockwise", kRoom, "[(0, 0), (4, 0), (4, 3), (0, 3)]",
       "0,0.1 3.9,0.1 3.9,2.9 0.1,2.9 0.1,0.4 0.9,0.86188"},
      // The mirror image in the diagonal of a 3 x 4 room picked
      // counter-clockwise: the tail turns the other way.
      {"clockwise", kRoomClockwise, "[(0, 0), (4, 0), (4, 3), (0, 3)]",
       "0.1,0 0.1,2.9 3.9,2.9 3.9,0.1 0.4,0.1 0.86188,0.9"},
      {"L-shaped", "0,0\n6,0\n6,2\n2,2\n2,5\n0,5\n\n", "[(0, 0), (6, 0), (6, 2), (2, 2), (2, 5), (0, 5)]",
       "0,0.1 5.9,0.1 5.9,1.9 1.9,1.9 1.9,4.9 0.1,4.9 0.1,0.4 0.9,0.86188"},
  };
  for (const room& r : rooms) {
    SCOPED_TRACE(r.name);
    std::string log = run(std::string("dialog 322: ok\n_FLOORHEATING\n") + r.picks);
    EXPECT_TRUE(contains(log, "prompt:  Počáteční bod: \nprompt:  Další bod: \nprompt:  Další bod: \n"
                              "prompt:  Další bod <konec>: \n"))
        << log;
    EXPECT_FALSE(contains(log, "message box")) << log;
    EXPECT_EQ(query(std::string("room = ") + r.outline + R"(
first, second = lines("UT_PODLAHA_1"), lines("UT_PODLAHA_2")
print(len(first), len(second))
print(" ".join(p(v) for v in first[0]))
print(inside(room, first[0]), inside(room, second[0]))
# The second line's spans s = 0.15 from the first, 0.25 from the walls.
gaps = [LineString(first[0]).distance(Point((u[0] + v[0]) / 2, (u[1] + v[1]) / 2)) for u, v in zip(second[0], second[0][1:])]
print(n(min(gaps)), n(max(gaps)), n(Polygon(room).exterior.distance(LineString(second[0][1:-2]))))
)"),
              std::string("1 1\n") + r.first + "\nTrue True\n0.15 0.15 0.25\n");
  }
}

// Kind 1 draws the first line only; four picks with the last on the first
// give a triangle (no closing edge of no length), and without KVZ_OFFSET
// the line runs 1 millimetre inside the outline. (vlcore sets KVZ_OFFSET
// at start-up, 100 when the profile has none, so the command meets a
// missing value only as an empty one.)
TEST_F(FloorHeatingInHost, OneLineInATriangleWithoutTheOffsetRunsAMillimetreInside) {
  offset("");
  std::string log = run("dialog 322: press 1431; ok\n_FLOORHEATING\n0,0\n4,0\n0,3\n0,0\n\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  EXPECT_EQ(query(R"(
room = [(0, 0), (4, 0), (0, 3)]
first = lines("UT_PODLAHA_1")
print(len(first), len(lines("UT_PODLAHA_2")), len(first[0]))
print(p(first[0][0]), p(first[0][1]), inside(room, first[0]))
# Along the first edge, the second edge and the shortened closing edge.
print(" ".join(n(LineString([first[0][i], first[0][i + 1]]).distance(LineString(room[i:i + 2] if i < 2 else [room[2], room[0]]))) for i in range(3)))
)"),
            "1 0 5\n0,0.001 3.997,0.001 True\n0.001 0.001 0.001\n");
}

// Kind 2: the band between the loops at o and o + s hatched with the
// remembered pattern, or with the one chosen in the hatch set-up; its area
// is (W - 2o)(H - 2o) - (W - 2o - 2s)(H - 2o - 2s) = 3.8 x 2.8 - 3.5 x 2.5.
TEST_F(FloorHeatingInHost, TheBandIsHatchedBetweenItsTwoLoops) {
  fs::create_directories(common() / "SLB");
  std::ofstream(common() / "SLB" / "vl.pat") << "*ANSI31,Cihla\n45, 0,0, 0,3.175\n*CROSS,Kriz\n0, 0,0, 0,1\n90, 0,0, 0,1\n";
  const char* const kBand = "dialog 322: press 1432; set 1433 \"150\"; set 1434 \"100\"; ok\n";
  const char* const kStraight = "2 0.1,0.1-3.9,2.9 0.25,0.25-3.75,2.75\n1.89 1.89\n0 2,1.5\n";
  struct hatching {
    const char* name;
    std::string answers;
    bool turned;        // the user system's x axis along the world's y
    const char* hatch;  // pattern, angle, scale
    const char* band;   // the loops' corners, the areas, the insert
  } cases[] = {
      {"remembered", kBand, false, "ANSI31 30 0.002", kStraight},
      {"set up",
       "dialog 325: select 1285 \"CROSS\"; set 1440 \"4\"; set 1441 \"15\"; ok\n"
       "dialog 322: press 1432; set 1433 \"150\"; set 1434 \"100\"; press 1435; ok\n",
       false, "CROSS 15 0.004", kStraight},
      // Served by vlcore, the hatch keeps the remembered angle whatever the
      // user system; the room lies at (0, 0), (0, 4), (-3, 4), (-3, 0).
      {"in a turned user system", kBand, true, "ANSI31 30 0.002",
       "2 -2.9,0.1--0.1,3.9 -2.75,0.25--0.25,3.75\n1.89 1.89\n0 -1.5,2\n"},
  };
  for (const hatching& c : cases) {
    SCOPED_TRACE(c.name);
    drawing(1.0, 50, c.turned);
    settings("#1285=A1\n#1288=150\n#1289=2.5\nHATCH_NAME=ANSI31\nHATCH_PATH=vl.pat\nHATCH_INDEX=0\n"
             "HATCH_SCALE=2\nHATCH_ANGLE=30\n");
    std::string log = run(std::string(c.answers) + "_FLOORHEATING\n" + kRoom);
    EXPECT_FALSE(contains(log, "message box")) << log;
    EXPECT_EQ(query(R"(
hatches = msp.query("HATCH")
h = hatches[0]
print(len(hatches), h.dxf.layer, h.dxf.pattern_name, n(h.dxf.pattern_angle), n(h.dxf.pattern_scale))
loops = [[(v[0], v[1]) for v in path.vertices] if hasattr(path, "vertices") else [(e.start[0], e.start[1]) for e in path.edges] for path in h.paths]
def box(loop):
    xs, ys = [x for x, y in loop], [y for x, y in loop]
    return p((min(xs), min(ys))) + "-" + p((max(xs), max(ys)))
print(len(loops), " ".join(box(loop) for loop in loops))
print(n(Polygon(loops[0], [loops[1]]).area), n(3.8 * 2.8 - 3.5 * 2.5))
print(len(msp.query("LWPOLYLINE")), p(msp.query("INSERT")[0].dxf.insert))
)"),
              std::string("1 UT_PODLAHA_SRAFA ") + c.hatch + "\n" + c.band);
  }
}

// The description of a three-character mark at 1:50 in a millimetre drawing
// with the default settings: mark height 175, the frame 2.9 x 175 = 507.5
// wide (more than 3 x 175 x 0.8) and 350 high, the attributes under the
// mark 1.5 x 175 apart, beside the end of the lead-in.
TEST_F(FloorHeatingInHost, TheDescriptionIsABlockWithItsAttributesAndTheApplication) {
  drawing(1000.0, 50);
  settings("#1285=AB1\n#1286=pokoj\n#1288=150\n#1289=2.5\n#1292=10\n");
  std::string log = run(std::string("dialog 322: expect 1290 text \"25\"; set 1287 \"větev 2\"; ok\n_FLOORHEATING\n") +
                        "0,0\n5000,0\n5000,5000\n0,5000\n\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  // The lead-in's first line ends at (900, 861.88022) here; the anchor is 3 and
  // 2 mark heights beyond it.
  EXPECT_EQ(query(R"(
inserts = msp.query("INSERT")
i = inserts[0]
print(len(inserts), i.dxf.layer, p(i.dxf.insert), n(i.dxf.rotation), i.has_xdata("VL_FLOOR_HEATING"))
frame = [e for e in doc.blocks[i.dxf.name]]
xs = [c for e in frame for c in (e.dxf.start[0], e.dxf.end[0])]
ys = [c for e in frame for c in (e.dxf.start[1], e.dxf.end[1])]
print(len(frame), set(e.dxf.layer for e in frame), n(max(xs) - min(xs)), n(max(ys) - min(ys)))
for a in i.attribs:
    print(a.dxf.tag, a.dxf.text, a.dxf.layer, n(a.dxf.height), n(a.dxf.width), p(a.dxf.insert), a.dxf.flags & 1, a.dxf.halign, a.dxf.valign)
)"),
            "1 0 1425,1211.88022 0 True\n"
            "4 {'POZICE'} 507.5 350\n"
            "MARK AB1 0 175 0.8 1425,1211.88022 0 1 2\n"
            "S S=25.00m2 0 175 0.8 1425,774.38022 0 1 2\n"
            "L L=166.67m 0 175 0.8 1425,511.88022 0 1 2\n"
            "R R=150mm 0 175 0.8 1425,249.38022 0 1 2\n"
            "Q Q=2.50 L/min 0 175 0.8 1425,-13.11978 0 1 2\n"
            "M pokoj 0 175 0.8 1425,-275.61978 1 1 2\n"
            "D větev 2 0 175 0.8 1425,-538.11978 1 1 2\n");
}

// In a user system turned by 90 degrees the corners are user points: the
// room lies at (0, 0), (0, 4), (-3, 4), (-3, 0) in the world. The
// description turns with the user system, its anchor 3 and 2 mark heights
// (0.175) beyond the lead-in along the world axes, the attributes below the
// mark along the user y axis: S is 1.5 x 0.125 + 0.175 below it with the
// texts 2.5 mm high. The layers of the mark and of the insert come from the
// description's settings; the other attributes are by block.
TEST_F(FloorHeatingInHost, CornersAreUserPointsAndTheDescriptionTurnsWithTheUserSystem) {
  drawing(1.0, 50, true);
  offset("100", "LAYER_BRANCH=UT_POPIS\nLAYER=UT_OKRUH\nHEIGHT=2.5\nSCFACTOR=0.7\n");
  run(std::string("dialog 322: ok\n_FLOORHEATING\n") + kRoom);
  EXPECT_EQ(query(R"(
first = lines("UT_PODLAHA_1")[0]
print(" ".join(p(v) for v in first), inside([(0, 0), (0, 4), (-3, 4), (-3, 0)], first))
i = msp.query("INSERT")[0]
print(p(i.dxf.insert), n(i.dxf.rotation), i.dxf.layer, " ".join(p(a.dxf.insert) + "/" + n(a.dxf.rotation) for a in i.attribs if a.dxf.tag in ("MARK", "S")))
for a in i.attribs:
    print(a.dxf.tag, a.dxf.layer, a.dxf.color, a.dxf.linetype.upper(), n(a.dxf.height), n(a.dxf.width))
)"),
            "-0.1,0 -0.1,3.9 -2.9,3.9 -2.9,0.1 -0.4,0.1 -0.86188,0.9 True\n"
            "-0.33688,1.25 90 UT_OKRUH -0.33688,1.25/90 0.02562,1.25/90\n"
            "MARK UT_POPIS 256 BYLAYER 0.175 0.8\n"
            "S 0 0 BYBLOCK 0.125 0.7\nL 0 0 BYBLOCK 0.125 0.7\nR 0 0 BYBLOCK 0.125 0.7\n"
            "Q 0 0 BYBLOCK 0.125 0.7\nM 0 0 BYBLOCK 0.125 0.7\nD 0 0 BYBLOCK 0.125 0.7\n");
}

// Nothing is drawn when a corner is cancelled, fewer than three corners are
// given or the dialog is cancelled (no message), nor when the geometry
// fails: the first corner picked twice at the end leaves a closing edge of
// no length after the last one is dropped (message 460 under 413).
TEST_F(FloorHeatingInHost, NothingIsDrawnWhenTheCommandEndsEarlyOrTheGeometryFails) {
  struct ending {
    const char* name;
    const char* script;
    bool dialog;
    bool message;
  } endings[] = {
      {"a cancelled corner", "_FLOORHEATING\n0,0\n4,0\nescape\n", false, false},
      {"two corners", "_FLOORHEATING\n0,0\n4,0\n\n", false, false},
      {"three with the last on the first", "_FLOORHEATING\n0,0\n4,0\n0,0\n\n", false, false},
      {"a cancelled dialog", "dialog 322: cancel\n_FLOORHEATING\n0,0\n4,0\n4,3\n\n", true, false},
      {"no closing edge", "dialog 322: ok\n_FLOORHEATING\n0,0\n4,0\n4,3\n0,0\n0,0\n\n", true, true},
  };
  for (const ending& e : endings) {
    SCOPED_TRACE(e.name);
    std::string log = run(e.script);
    EXPECT_EQ(contains(log, "dialog 322"), e.dialog) << log;
    EXPECT_EQ(contains(log, "message box \"Upozornění\": Okruh podlahového topení nelze v zadaném obrysu sestrojit."),
              e.message)
        << log;
    EXPECT_EQ(query("print(len(msp), len([b for b in doc.blocks if b.name.startswith('*U')]))"), "0 0\n");
  }
}

}  // namespace
