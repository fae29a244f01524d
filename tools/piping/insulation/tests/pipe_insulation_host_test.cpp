// The pipe insulation commands end to end: vltools.vmx through vlcore.irx in
// the headless host over a copy of the product layout, on drawings of
// database parts written by make_part_drawing.py; the saved drawing is read
// back with ezdxf and the lines measured against the part's outline with
// shapely.
//
// The part is a rectangle 200 x 100 (block coordinates (0, -50) to
// (200, 50)) inserted at (1000, 500), scaled by the units per millimetre:
// its connection A, named "DN50", lies in the middle of its left edge; its
// connection B in the middle of the right edge has no name.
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

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The part for a drawing of `units` per metre; "extra" adds more JSON
// (a third point record that KVZ_INSPT does not have).
std::string part(double units, const std::string& extra = "", const char* nameB = "") {
  double k = units / 1000.0;
  auto n = [](double v) { return std::to_string(v); };
  return "{\"part\": \"ZKU0000-0001\", \"at\": [" + n(1000 * k) + ", " + n(500 * k) +
         "], \"outline\": [[0, -" + n(50 * k) + "], [" + n(200 * k) + ", -" + n(50 * k) + "], [" +
         n(200 * k) + ", " + n(50 * k) + "], [0, " + n(50 * k) + "]], "
         "\"points\": [{\"name\": \"DN50\", \"p\": [0, 0], \"d\": [-1, 0], \"letter\": \"A\"}, "
         "{\"name\": \"" + nameB + "\", \"p\": [" + n(200 * k) + ", 0], \"d\": [1, 0], \"letter\": \"B\"}]" +
         extra + ", \"values\": {\"DN\": \"50\"}}";
}

class PipeInsulationInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    layout_->addModule("vlhelp.dll");
    layout_->addModule("kvzDBase.dll");
    dir_ = layout_->folder();
    // An empty plumbing database where the profile looks by default: the
    // comment's key is then the default property name "_COMMENT".
    vl::testing::CommandRun made = vl::testing::runCommand(
        std::string("'") + vl::testing::kSystemPython + "' -c 'import sqlite3, sys; "
        "sqlite3.connect(sys.argv[2]).executescript(open(sys.argv[1], encoding=\"utf-8\").read())' '"
        KVZ_SCHEMA "' '" + (dir_ / "drives" / "c" / "Z.sqlite").string() + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  void settings(const std::string& text) {
    std::ofstream(layout_->profileFolder() / "DAT" / "KVZ.INI", std::ios::binary) << text;
  }
  void drawing(double units, const std::string& entities) {
    std::string spec = "{\"units\": " + std::to_string(units) + ", \"entities\": [" + entities + "]}";
    vl::testing::CommandRun made = vl::testing::runCommand(
        std::string("'") + vl::testing::kSystemPython + "' '" MAKE_PART_DRAWING "' '" +
        (dir_ / "in.dxf").string() + "' '" + spec + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    return ran.log;
  }
  std::string query(const std::string& body, const std::string& file = "drawing.dxf") {
    return vl::testing::runPythonScript(dir_.string(), std::string(kPrelude) + body,
                                        {(dir_ / file).string()});
  }

  // The insulation lines as shapely sees them: their count, whether every
  // point of them lies outside the outline at the distance (to 1e-6 of it),
  // and whether any lies beside the left edge, where the pipe connects.
  std::string measured(double units, double distance) {
    double k = units / 1000.0;
    return query("outline = box(" + std::to_string(1000 * k) + ", " + std::to_string(450 * k) +
                 ", " + std::to_string(1200 * k) + ", " + std::to_string(550 * k) + ")\n" +
                 "d = " + std::to_string(distance) + "\n" + R"(
lines = [e for e in msp if e.xdata and "KVZ_PIPE_INSULATION" in e.xdata.data and [tuple(t) for t in e.get_xdata("KVZ_PIPE_INSULATION")] == [(1000, "")]]
pts = [v for e in lines for v in ezdxf.path.make_path(e).flattening(d / 100)]
# ezdxf's paths give arcs as Bezier curves, within 1e-3 of the radius.
at = all(abs(outline.exterior.distance(Point(v.x, v.y)) - d) < d * 1e-3 for v in pts)
outside = all(not outline.contains(Point(v.x, v.y)) for v in pts)
x0, y0, x1, y1 = outline.bounds
left = any(LineString([(v.x, v.y) for v in ezdxf.path.make_path(e).flattening(d / 100)]).intersects(box(x0 - 2 * d, y0 + d, x0, y1 - d)) for e in lines)
print(len(lines), len(pts) > 0, at, outside, left, set(e.dxf.layer for e in lines))
)");
  }

  static constexpr const char* kPrelude = R"(import sys, ezdxf, ezdxf.path
from shapely.geometry import box, LineString, Point
def crosses(e, x0, y0, x1, y1):
    return LineString([(v.x, v.y) for v in ezdxf.path.make_path(e).flattening(0.01)]).intersects(box(x0, y0, x1, y1))
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def kvz(e):
    data = [v for c, v in e.get_xdata("KVZ_DATA")]
    return dict(zip(data[1::2], data[2::2]))
)";

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

const char kDialog[] =
    "dialog 111: set 1045 \"50\"; set 1046 \"Kaucuk\"; set 1047 \"AL\"; set 1048 \"pozn.\"; "
    "set 1122 \"IZOLACE\"; ok\n";

TEST_F(PipeInsulationInHost, LinesRunOutsideTheOutlineAtTheDistanceOpenWhereThePipeConnects) {
  struct Case {
    const char* name;
    double units;
    const char* settings;
    double distance;  // in drawing units
  } cases[] = {
      {"DISTANCE 20 in millimetres", 1000, "[PIPE_INSULATION]\r\nDISTANCE=20\r\n", 20},
      {"DISTANCE 20 in metres", 1, "[PIPE_INSULATION]\r\nDISTANCE=20\r\n", 0.02},
      // The thickness is millimetres too: 50 mm in a drawing in metres.
      {"REAL_THICKNESS in metres", 1, "[PIPE_INSULATION]\r\nDISTANCE=20\r\nREAL_THICKNESS=1\r\n",
       0.05},
      {"the default", 1000, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings(c.settings);
    drawing(c.units, part(c.units));
    std::string log = run(std::string(kDialog) + "PIPEINSULATION\npick " +
                          std::to_string(1100 * c.units / 1000) + "," +
                          std::to_string(550 * c.units / 1000) + "\n\n");
    EXPECT_FALSE(contains(log, "message box")) << log;
    EXPECT_EQ(measured(c.units, c.distance), "1 True True True False {'IZOLACE'}\n") << log;
    EXPECT_EQ(query(R"(
for e in msp.query("INSERT"): print(sorted(kvz(e).items()))
)"),
              "[('DN', '50'), ('IZ', '50'), ('PU', 'AL'), ('PX', 'Kaucuk'), ('_COMMENT', 'pozn.'), "
              "('_PTS', '2^J" "DN50^J1^J0^JA^J^J1^J0^JB^J'), ('_TYPE', '0')]\n");
  }
}

TEST_F(PipeInsulationInHost, OnlyTheConnectionsOfKvzInsptOpenTheOutline) {
  // Both connections named, and a third named record that KVZ_INSPT has no
  // point for: the outline opens at the two ends only, leaving two lines
  // along the top and the bottom edge.
  settings("[PIPE_INSULATION]\r\nDISTANCE=20\r\n");
  drawing(1000, part(1000, ", \"extra\": [{\"name\": \"DN40\", \"letter\": \"C\"}]", "DN50"));
  std::string log = run(std::string(kDialog) + "PIPEINSULATION\npick 1100,550\n\n");
  EXPECT_EQ(query(R"(
lines = [e for e in msp if e.xdata and "KVZ_PIPE_INSULATION" in e.xdata.data]
print(len(lines), any(crosses(e, 970, 470, 990, 530) for e in lines), any(crosses(e, 1210, 470, 1230, 530) for e in lines),
      all(crosses(e, 1090, 560, 1110, 580) or crosses(e, 1090, 420, 1110, 440) for e in lines))
)"),
            "2 False False True\n") << log;
}

TEST_F(PipeInsulationInHost, ALineComesBackAsItWasAndIsToldOf) {
  settings("[PIPE_INSULATION]\r\nDISTANCE=20\r\n");
  drawing(1000, part(1000) + ", {\"line\": [[0, 0], [500, 0]]}");
  std::string log = run(std::string(kDialog) + "PIPEINSULATION\npick 1100,550\npick 250,0\n\n");
  EXPECT_TRUE(contains(log, "Vybraný objekt není díl z databáze.")) << log;
  EXPECT_EQ(query(R"(
for e in msp.query("LINE"):
    if not (e.xdata and "KVZ_PIPE_INSULATION" in e.xdata.data): print(e.dxf.start, e.dxf.end, e.xdata is None or not e.xdata.data)
print(measured_parts := len([e for e in msp.query("INSERT") if "IZ" in kvz(e)]))
)"),
            "(0.0, 0.0, 0.0) (500.0, 0.0, 0.0) True\n1\n");
}

TEST_F(PipeInsulationInHost, ASecondRunDrawsASecondSetAndACancelledDialogChangesNothing) {
  settings("[PIPE_INSULATION]\r\nDISTANCE=20\r\n");
  drawing(1000, part(1000));
  run(std::string(kDialog) + "PIPEINSULATION\npick 1100,550\n\n" +
      "dialog 111: set 1045 \"30\"; set 1046 \"PE\"; set 1122 \"IZOLACE\"; ok\n"
      "PIPEINSULATION\npick 1100,550\n\n");
  EXPECT_EQ(query(R"(
lines = [e for e in msp if e.xdata and "KVZ_PIPE_INSULATION" in e.xdata.data]
e = msp.query("INSERT")[0]
print(len(lines), kvz(e)["IZ"], kvz(e)["PX"])
)"),
            "2 30 PE\n");

  const char* dump = R"(
print(sorted((e.dxftype(), sorted((k, str(v)) for k, v in e.dxf.all_existing_dxf_attribs().items() if k not in ("handle", "owner")), str(e.xdata.data if e.xdata else {})) for e in msp))
)";
  std::string before = query(dump, "in.dxf");
  std::string log = run("dialog 111: cancel\nPIPEINSULATION\npick 1100,550\n\n");
  EXPECT_EQ(query(dump), before) << log;
}

TEST_F(PipeInsulationInHost, DeleteRemovesTheLinesAndTheValuesAndLeavesTheRest) {
  settings("[PIPE_INSULATION]\r\nDISTANCE=20\r\n");
  drawing(1000, part(1000) + ", {\"insulation\": [[0, 0], [500, 0]]}, {\"text\": \"X\", \"at\": [0, 200]}");
  run(std::string(kDialog) + "PIPEINSULATION\npick 1100,550\n\nPIPEINSULATIONDELETE\n"
      "pick 1100,550\npick 250,0\npick 0,200\n\n");
  EXPECT_EQ(query(R"(
print(len([e for e in msp if e.xdata and "KVZ_PIPE_INSULATION" in e.xdata.data and e.dxftype() == "LINE"]))
print(sorted(kvz(msp.query("INSERT")[0]).items()))
print([(t.dxf.text, tuple(t.dxf.insert)) for t in msp.query("TEXT")])
)"),
            "0\n"
            "[('DN', '50'), ('_PTS', '2^JDN50^J1^J0^JA^J^J1^J0^JB^J'), ('_TYPE', '0')]\n"
            "[('X', (0.0, 200.0, 0.0))]\n");
}

}  // namespace
