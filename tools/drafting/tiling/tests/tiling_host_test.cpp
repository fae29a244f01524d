// TILINGBYSELECT and TILINGBYPOINTS end to end: vlcore.irx in the headless
// host over a copy of the product layout runs the commands of vltools.vmx;
// the script selects or picks and answers the tiling dialog (314), ezdxf
// reads the saved drawing and shapely checks where the lines lie.
//
// The drawings are in millimetres (1000 units per metre) at 1:50 unless a
// test says otherwise, so one millimetre on paper is 50 units.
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

class TilingInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf() || !vl::testing::pythonHas("shapely"))
      GTEST_SKIP() << "python3-ezdxf or python3-shapely is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
  }

  fs::path profile() const { return layout_->profileFolder() / "DAT"; }
  void settings(const std::string& keys) { std::ofstream(profile() / "TILING.INI") << "[TILING_DLG]\n" << keys; }

  // A new drawing with what `body` adds to msp (ezdxf, "doc" and "msp").
  void drawing(const std::string& body, double unitsPerMetre = 1000, int scale = 50) {
    std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                         "doc.header['$USERI1'] = " + std::to_string(scale) + "\n"
                         "doc.header['$USERR5'] = " + std::to_string(unitsPerMetre) + "\n" + body +
                         "\ndoc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  // Runs the script over in.dxf (saved to drawing.dxf); the session log.
  std::string run(const std::string& script, bool mustSucceed = true) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    if (mustSucceed) {
      EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
      EXPECT_FALSE(contains(ran.log, "error: ")) << ran.log;
    }
    return ran.log;
  }

  // What `body` prints about drawing.dxf (or another saved drawing).
  std::string query(const std::string& body, const char* file = "drawing.dxf") {
    return vl::testing::runPythonScript(dir_.string(), std::string(kPrelude) + body, {(dir_ / file).string()});
  }

  static constexpr const char* kPrelude = R"(import sys, ezdxf
from shapely.geometry import LineString, Point, Polygon
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def n(v):
    r = round(v, 4)
    return ("%.4f" % r).rstrip("0").rstrip(".") if r else "0"
def p(v):
    return n(v[0]) + "," + n(v[1])
def tilings():
    return [e for e in msp.query("LWPOLYLINE") if e.dxf.layer == "OBKLADY"]
def points(e):
    return [(v[0], v[1]) for v in e.get_points()]
def xdata(e, app):
    return [(t.code, t.value) for t in e.get_xdata(app)] if e.has_xdata(app) else []
def kinds():
    return " ".join(sorted(e.dxftype() + ":" + e.dxf.layer for e in msp))
)";

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

const char kRoom[] = "msp.add_lwpolyline([(0, 0), (4000, 0), (4000, 3000), (0, 3000)], close=True)\n";

// A closed LWPOLYLINE and OK with the defaults: one tiling line 1 mm on
// paper (50 units) inside it, the polyline kept.
TEST_F(TilingInHost, ANewTilingInsideAClosedPolyline) {
  drawing(kRoom);
  std::string log = run("dialog 314: ok\n_TILINGBYSELECT\npick 0,1500\n\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  EXPECT_EQ(query(R"(
t = tilings()
print(kinds())
print(len(t), Polygon(points(msp.query("LWPOLYLINE[layer=='0']")[0])).buffer(1e-6).covers(LineString(points(t[0]))))
print(n(min(Polygon([(0, 0), (4000, 0), (4000, 3000), (0, 3000)]).exterior.distance(Point(v)) for v in points(t[0]))))
)"),
            "LWPOLYLINE:0 LWPOLYLINE:OBKLADY\n1 True\n50\n");
}

}  // namespace
