// BREAKCONNECT end to end: vltools.vmx through vlcore.irx in the headless
// host over a copy of the product layout. The drawings are written by ezdxf
// and the saved drawing is read back with it; the ends are worked out by
// hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

// A millimetre drawing of the entities of the JSON list: {"line": [a, b]}
// or {"polyline": [[x, y, bulge], ...]}, each on layer SPOJE in colour 3.
const char kMakeDrawing[] = R"(import sys, json, ezdxf
doc = ezdxf.new("R2000")
doc.header["$USERR5"] = 1000.0
doc.layers.add("SPOJE")
msp = doc.modelspace()
for e in json.loads(sys.argv[2]):
    attribs = {"layer": "SPOJE", "color": 3}
    if "line" in e:
        msp.add_line(*e["line"], dxfattribs=attribs)
    else:
        msp.add_lwpolyline(e["polyline"], format="xyb", dxfattribs=attribs)
doc.saveas(sys.argv[1])
)";

// Every entity: type, layer, colour and its points (a polyline's with their
// bulges), sorted.
const char kShow[] = R"(import sys, ezdxf
out = []
def p(*v):
    return ",".join("%.3f" % (c + 0.0) for c in v)
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if e.dxftype() == "LINE":
        points = [p(e.dxf.start.x, e.dxf.start.y), p(e.dxf.end.x, e.dxf.end.y)]
    elif e.dxftype() == "LWPOLYLINE":
        points = [p(x, y, b) for x, y, b in e.get_points("xyb")] + (["closed"] if e.closed else [])
    else:
        points = []
    out.append(" ".join([e.dxftype(), e.dxf.layer, str(e.dxf.color)] + points))
print("\n".join(sorted(out)))
)";

const char kLine[] = R"({"line": [[0, 0], [1000, 0]]})";
// Down the Y axis, along X, then a half circle to the right up to
// (1000, 500) (through (1250, 250)).
const char kPolyline[] = R"({"polyline": [[0, 500, 0], [0, 0, 0], [1000, 0, 1], [1000, 500, 0]]})";

class BreakConnectInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
  }

  std::string show(const fs::path& file) {
    return vl::testing::runPythonScript(dir_.string(), kShow, {file.string()});
  }

  // The drawing of the entities after the command with the answers.
  std::string broken(const std::string& entities, const std::string& answers) {
    vl::testing::runPythonScript(dir_.string(), kMakeDrawing, {(dir_ / "in.dxf").string(), "[" + entities + "]"});
    vl::testing::ProductLayout::Run ran = layout_->run("BREAKCONNECT\n" + answers + "escape\n", "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    return show(dir_ / "drawing.dxf");
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

TEST_F(BreakConnectInHost, WhatLiesOnTheStretchIsCutOutAndMarked) {
  struct Case {
    const char* what;
    const char* entities;
    const char* answers;
    const char* drawing;
  } cases[] = {
      {"the middle of a line", kLine, "300,0\n700,0\n",
       "LINE PRERUSENI_SPOJE 256 300.000,0.000 700.000,0.000\n"
       "LINE SPOJE 3 0.000,0.000 300.000,0.000\n"
       "LINE SPOJE 3 700.000,0.000 1000.000,0.000\n"},
      {"two stretches, one after the other", kLine, "100,0\n200,0\n900,0\n800,0\n",
       "LINE PRERUSENI_SPOJE 256 100.000,0.000 200.000,0.000\n"
       "LINE PRERUSENI_SPOJE 256 900.000,0.000 800.000,0.000\n"
       "LINE SPOJE 3 0.000,0.000 100.000,0.000\n"
       "LINE SPOJE 3 200.000,0.000 800.000,0.000\n"
       "LINE SPOJE 3 900.000,0.000 1000.000,0.000\n"},
      {"a polyline segment: two polylines, the arc kept", kPolyline, "300,0\n700,0\n",
       "LINE PRERUSENI_SPOJE 256 300.000,0.000 700.000,0.000\n"
       "LWPOLYLINE SPOJE 3 0.000,500.000,0.000 0.000,0.000,0.000 300.000,0.000,0.000\n"
       "LWPOLYLINE SPOJE 3 700.000,0.000,0.000 1000.000,0.000,1.000 1000.000,500.000,0.000\n"},
      {"across the polyline's arc: unchanged", kPolyline, "1100,250\n1400,250\n",
       "LINE PRERUSENI_SPOJE 256 1100.000,250.000 1400.000,250.000\n"
       "LWPOLYLINE SPOJE 3 0.000,500.000,0.000 0.000,0.000,0.000 1000.000,0.000,1.000 1000.000,500.000,0.000\n"},
      {"across a line: unchanged", kLine, "500,-200\n500,200\n",
       "LINE PRERUSENI_SPOJE 256 500.000,-200.000 500.000,200.000\n"
       "LINE SPOJE 3 0.000,0.000 1000.000,0.000\n"},
      {"where no line runs: the marker only", kLine, "0,300\n1000,300\n",
       "LINE PRERUSENI_SPOJE 256 0.000,300.000 1000.000,300.000\n"
       "LINE SPOJE 3 0.000,0.000 1000.000,0.000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(broken(c.entities, c.answers), c.drawing);
  }
}

// A cancelled second point ends the command: the stretch before stays, the
// one begun changes nothing.
TEST_F(BreakConnectInHost, ACancelledSecondPointEndsTheCommand) {
  EXPECT_EQ(broken(kLine, "300,0\n700,0\n800,0\n"),
            "LINE PRERUSENI_SPOJE 256 300.000,0.000 700.000,0.000\n"
            "LINE SPOJE 3 0.000,0.000 300.000,0.000\n"
            "LINE SPOJE 3 700.000,0.000 1000.000,0.000\n");
}

}  // namespace
