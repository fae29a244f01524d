// KVZ_PIPING_Z and KVZ_PIPING_V end to end: vlcore.irx in the headless host
// over a copy of the product layout runs the commands of vltools.vmx; the
// script selects the axis and answers the route dialog; ezdxf reads the
// saved drawing.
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

class RouteCommandInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
    std::ofstream(layout_->profileFolder() / "DAT" / "KVZ_LIN.DAT", std::ios::binary)
        << "[MODULE_Z]\r\n0=ZAA0000-0001;PPR20;ZTI_A;;20\r\nMJ0=m\r\nMJ1=ks\r\nMAT0=PPR\r\n"
           "DIM0=20;1\r\nDIM1=25;2\r\n"
           "[MODULE_V]\r\n0=VAA0000-0001;SPIRO100;VZT_A;;100\r\n"
           "[MODULE_E]\r\n0=EAA0000-0001;CYKY;E_A;;3x1.5\r\n";
    std::string script =
        "import sys, ezdxf\ndoc = ezdxf.new('R2010')\ndoc.header['$USERI1'] = 100\n"
        "doc.header['$USERR5'] = 1000.0\nmsp = doc.modelspace()\n"
        "msp.add_line((5000, 3000), (6000, 3000), dxfattribs={'layer': 'OSY'})\n"
        "msp.add_line((6000, 3000), (6000, 3500), dxfattribs={'layer': 'OSY'})\n"
        "msp.add_text('X', dxfattribs={'layer': 'POPIS', 'insert': (5500, 3200), 'height': 50})\n"
        "doc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made =
        vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    EXPECT_FALSE(contains(ran.log, "error: ")) << ran.log;
    return ran.log;
  }
  std::string query(const std::string& body) {
    return vl::testing::runPythonScript(
        dir_.string(),
        "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\nmsp = doc.modelspace()\n" + body,
        {(dir_ / sys()).string()});
  }
  static const char* sys() { return "drawing.dxf"; }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

const char kEntities[] = R"(
for e in msp:
    t = e.dxftype()
    if t == "LINE":
        print(t, e.dxf.layer, "%g,%g" % (e.dxf.start.x, e.dxf.start.y), "%g,%g" % (e.dxf.end.x, e.dxf.end.y))
    elif t == "TEXT":
        print(t, e.dxf.layer, e.dxf.text, "%g,%g" % (e.dxf.insert.x, e.dxf.insert.y))
    elif t == "LWPOLYLINE":
        print(t, e.dxf.layer, " ".join("%g,%g" % (p[0], p[1]) for p in e.get_points("xy")),
              e.get_xdata("KVZ_DATA")[0][1] if e.has_xdata("KVZ_DATA") else "-")
    else:
        print(t)
)";

// Cancel (Esc answered yes, the cancel button): the drawing comes back as
// it was.
TEST_F(RouteCommandInHost, ACancelledRouteLeavesTheDrawingAsItWas) {
  for (const char* answer : {"dialog 188: cancel\n", "msgbox yes\ndialog 188: key escape\n"}) {
    SCOPED_TRACE(answer);
    run(std::string(answer) + "_KVZ_PIPING_Z\nwindow 4000,2000 7000,4000\n\n");
    EXPECT_EQ(query(kEntities),
              "LINE OSY 5000,3000 6000,3000\nLINE OSY 6000,3000 6000,3500\nTEXT POPIS X 5500,3200\n");
  }
}

// A pipe type ticked and drawn far from the origin: the pipe lands on the
// axis, the axis moves to the source layer, the text stays.
TEST_F(RouteCommandInHost, DrawingARouteMakesItsPipesWhereTheAxisLies) {
  std::string log =
      run("dialog 188: check 1261 #0 on; press 1028\n_KVZ_PIPING_Z\nwindow 4000,2000 7000,4000\n\n");
  EXPECT_EQ(query(kEntities),
            "LINE TRASA_ZTI 5000,3000 6000,3000\nLINE TRASA_ZTI 6000,3000 6000,3500\n"
            "TEXT POPIS X 5500,3200\n"
            "LWPOLYLINE ZTI_A 5000,3000 6000,3000 6000,3500 ZAA0000-0001\n")
      << log;
}

// Without a pipe type the draw button only says so; the air route keeps
// its own dialog section.
TEST_F(RouteCommandInHost, DrawWithoutATypeKeepsTheDialogOpen) {
  std::string log = run(
      "dialog 188: press 1028; check 1260 on; check 1261 #0 on; press 1028\n"
      "msgbox ok\n_KVZ_PIPING_V\nwindow 4000,2000 7000,4000\n\n");
  EXPECT_TRUE(contains(log, "Zaškrtněte alespoň jeden typ potrubí.")) << log;
  EXPECT_EQ(query(kEntities),
            "TEXT POPIS X 5500,3200\nLWPOLYLINE VZT_A 5000,3000 6000,3000 6000,3500 VAA0000-0001\n");
}

// The electrical route: cancelled it leaves the drawing as it was; drawn,
// its pipe carries the electrical values and no branch description is
// made, the option written back as off.
TEST_F(RouteCommandInHost, AnElectricalRouteDrawsNoBranchDescriptions) {
  run("dialog 191: cancel\n_KVZ_PIPING_E\nwindow 4000,2000 7000,4000\n\n");
  EXPECT_EQ(query(kEntities),
            "LINE OSY 5000,3000 6000,3000\nLINE OSY 6000,3000 6000,3500\nTEXT POPIS X 5500,3200\n");
  std::string log = run(
      "dialog 191: check 1261 #0 on; set 1286 \"CYKY\"; set 1288 \"RA\"; press 1028\n"
      "_KVZ_PIPING_E\nwindow 4000,2000 7000,4000\n\n");
  EXPECT_EQ(query(kEntities),
            "LINE TRASA_ELEKTRO 5000,3000 6000,3000\nLINE TRASA_ELEKTRO 6000,3000 6000,3500\n"
            "TEXT POPIS X 5500,3200\nLWPOLYLINE E_A 5000,3000 6000,3000 6000,3500 E@1x10\n")
      << log;
  EXPECT_EQ(vl::testing::runPythonScript(
                dir_.string(),
                "import configparser, os, sys\n"
                "ini = configparser.ConfigParser(interpolation=None)\nini.optionxform = str\n"
                "ini.read(os.path.join(sys.argv[1], 'pipe_draw.ini'), encoding='cp1250')\n"
                "print(ini['pipeDrawData_E']['BRANCH_DESC_DRAW'], ini['pipeDrawDlgE']['PIPE_SOURCE'])\n",
                {(layout_->profileFolder() / "DAT").string()}),
            "0 RA\n");
}

// The dialog's state: the unit offered from the element table with its
// first dimension, kept in [pipeDrawDlgZ] with the spacing; the underline
// list in kvz.ini [DIM_DESC_Z]. A second run shows them again.
TEST_F(RouteCommandInHost, TheDialogKeepsItsStateForTheNextRun) {
  const std::string draw = "_KVZ_PIPING_Z\nwindow 4000,2000 7000,4000\n\n";
  run("dialog 188: expect 1266 text \"m\"; expect 1048 text \"20\"; set 1516 \"300\"; "
      "check 1261 #0 on; press 1028\n" + draw);
  const std::string readBack = R"(
import configparser, os, sys
def read(name):
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read(os.path.join(sys.argv[1], name), encoding="cp1250")
    return ini
box = read("pipe_draw.ini")["pipeDrawDlgZ"]
print(box.get("UNITS"), box.get("DIMENSIONS_0"), box.get("OFFSET"))
print("UNDERLINE_DESC_SL" in read("KVZ.INI")["DIM_DESC_Z"])
)";
  EXPECT_EQ(vl::testing::runPythonScript(dir_.string(), readBack,
                                         {(layout_->profileFolder() / "DAT").string()}),
            "m 20 300\nTrue\n");
  std::string log = run("dialog 188: expect 1266 text \"m\"; expect 1516 text \"300\"; cancel\n" + draw);
  EXPECT_FALSE(contains(log, "expected")) << log;
}

}  // namespace
