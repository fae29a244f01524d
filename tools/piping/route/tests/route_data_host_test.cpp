// The route data end to end: vlcore.irx in the headless host runs the test
// module ROUTEDATA.VMX (from a command table signed for the test), which
// makes the route data of a profession with vlcore's function table over
// the product layout, as a route command does; its settings files are read
// back with Python's configparser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class RouteDataInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vltest::newTempFolder();
    fs::path run = VL_RUN_DIR;
    fs::create_directories(dir / "program");
    for (const char* module : {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX",
                               "ROUTEDATA.VMX"})
      fs::create_symlink(run / module, dir / "program" / module);
    // The test module's resources are vltools's, beside it under its name.
    fs::create_symlink(run / "vltools.vlr", dir / "program" / "ROUTEDATA.vlr");
    for (const char* file : {"config.ini", "VARLEK2D.RES"})
      fs::copy_file(run / file, dir / "program" / file);
    fs::copy(run / "drives", dir / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir / "registry.txt");

    std::ofstream(dir / "table.txt") << "; the test's commands\r\n"
                                        "ROUTEDATA.VMX : :\r\n"
                                        ": ROUTEDATA : _ROUTEDATA : VARLEK2D : routeData : :\r\n";
    // A command table with the test module's command, signed with the
    // build's key: the only key vlcore.irx reads is the one built into it.
    command("'" VLCMDSIGN "' sign '" VL_COMMAND_PRIVATE_KEY "' '" + (dir / "table.txt").string() +
            "' '" + (dir / "drives/c/ProgramData/QM House/VARLEK2D/regCmds.dat").string() + "'");
  }
  void TearDown() override { fs::remove_all(dir); }

  void command(const std::string& line) {
    vl::testing::CommandRun ran = vl::testing::runCommand(line);
    ASSERT_EQ(ran.exitCode, 0) << line << "\n" << ran.output;
  }
  fs::path userDat() const {
    return dir / "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D/DAT";
  }

  // The session log of the script over a drawing of 1000 units per metre
  // at 1:100, prepared by this version, with a linetype scale of its own.
  std::string run(const std::string& script) {
    std::ofstream(dir / "input.dxf", std::ios::binary)
        << "0\nSECTION\n2\nHEADER\n9\n$USERR5\n40\n1000.0\n9\n$USERI1\n70\n100\n"
           "9\n$USERR1\n40\n1511.2002\n9\n$LTSCALE\n40\n2.5\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    std::ofstream(dir / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --script session.scr"
        " --drawing input.dxf --log session.log --output drawing.dxf",
        dir, "VL_REGISTRY_FILE='" + (dir / "registry.txt").string() + "'");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    return vl::testing::readFile(dir / "session.log");
  }

  // The session log of the script over input.dxf as the test made it.
  std::string runOver(const std::string& script) {
    std::ofstream(dir / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --script session.scr"
        " --drawing input.dxf --log session.log --output drawing.dxf",
        dir, "VL_REGISTRY_FILE='" + (dir / "registry.txt").string() + "'");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    return vl::testing::readFile(dir / "session.log");
  }
  // A drawing of 1000 units per metre at 1:100 made by ezdxf with the
  // script's entities (msp, doc in scope).
  void makeDrawing(const std::string& entities) {
    std::string script =
        "import sys, ezdxf\ndoc = ezdxf.new('R2010')\ndoc.header['$USERI1'] = 100\n"
        "doc.header['$USERR5'] = 1000.0\ndoc.appids.new('KVZ_DATA')\nmsp = doc.modelspace()\n" +
        entities + "doc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made =
        vl::testing::runPython(dir.string(), script, {(dir / "input.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  std::string query(const std::string& body) {
    return vl::testing::runPythonScript(
        dir.string(), "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\nmsp = doc.modelspace()\n" + body,
        {(dir / "drawing.dxf").string()});
  }
  bool haveEzdxf() {
    return vl::testing::runPythonScript(dir.string(), "import ezdxf\nprint('ok')\n", {}) == "ok\n";
  }

  fs::path dir;
};

const char kReadOptions[] = R"(
import configparser, os, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
with open(os.path.join(sys.argv[1], "pipe_draw.ini"), encoding="cp1250") as f:
    ini.read_file(f)
for section in sorted(ini.sections()):
    print(section, " ".join("%s=%s" % kv for kv in ini.items(section)))
)";

// Three runs of three professions: each reads the settings of the product
// layout (KVZ_OFFSET from the profile's KVZ.INI, the description styles of
// its [DESC], the linear elements of KVZ_LIN.DAT, the resource module's
// texts) and writes its options and the spacing when it ends; the next run
// reads the spacing the first wrote. The kept source lines of the first
// come back on the plumbing source layer.
TEST_F(RouteDataInHost, EachProfessionReadsAndWritesItsSettings) {
  {
    std::ofstream ini(userDat() / "KVZ.INI", std::ios::app | std::ios::binary);
    ini << "\r\n[DESC]\r\nHEIGHT_BRANCH=3\r\nLAYER_BRANCH=*\r\nRISER_BUBBLE=0\r\n";
  }
  std::ofstream(userDat() / "KVZ_LIN.DAT", std::ios::binary)
      << "[MODULE_T]\r\n0=TAA0000-0001;Cu15;UT;;15\r\n1=TAA0000-0002;Cu18;UT;;18\r\n";

  std::string log = run(
      "_-LAYER\n_M\nPIPES\n\n"
      "_LINE\n0,0\n1000,0\n@0,500\n\n"
      "ROUTEDATA\nZ\nkeep\nwindow -10,-10 1010,510\n\nspacing/250\n\n"
      "expect entities TRASA_ZTI 2 LINE\n"
      "ROUTEDATA\nT\nerase\nuse/cu18\nuse/Cu22\n\n"
      "ROUTEDATA\nV\n\n");
  const std::string styles =
      "branch=300/250/0.8/PIPES/POZICE/1 riser=250/250/0.8/PIPES/POZICE/0 varies=<různé> run=16";
  EXPECT_TRUE(contains(log, "pipeDrawData_Z units=1000 scale=100 lt=2.5 celt=1 spacing=150 rows=0 "
                            "erase=0 " + styles + "; keep=2; spacing=0; KVZ_OFFSET=250"))
      << log;
  EXPECT_TRUE(contains(log, "pipeDrawData_T units=1000 scale=100 lt=2.5 celt=1 spacing=250 rows=2 "
                            "erase=0 " + styles + "; erase=0; use=0; use=refused; KVZ_OFFSET=250"))
      << log;
  EXPECT_TRUE(contains(log, "pipeDrawData_V units=1000 scale=100 lt=2.5 celt=1 spacing=250 rows=0 "
                            "erase=0 " + styles + "; KVZ_OFFSET=250"))
      << log;

  std::string options =
      vl::testing::runPythonScript(dir.string(), kReadOptions, {userDat().string()});
  EXPECT_EQ(options,
            "pipeDrawData_T USED_PIPE_TYPES=1 ERASE_SOURCE=1 BRANCH_DESC_DRAW=1 RISER_DESC_DRAW=1 "
            "NBRANCH_DESC= REDUCTION_OFFSET=10 REDUCTION_PAINT=0\n"
            "pipeDrawData_V USED_PIPE_TYPES= ERASE_SOURCE=0 BRANCH_DESC_DRAW=1 RISER_DESC_DRAW=1 "
            "NBRANCH_DESC= REDUCTION_OFFSET=10 REDUCTION_PAINT=0\n"
            "pipeDrawData_Z USED_PIPE_TYPES= ERASE_SOURCE=0 BRANCH_DESC_DRAW=1 RISER_DESC_DRAW=1 "
            "NBRANCH_DESC= REDUCTION_OFFSET=10 REDUCTION_PAINT=0\n");
}

const char kReadPipes[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() not in ("LINE", "LWPOLYLINE"):
        continue
    values = [str(v) for code, v in e.get_xdata("KVZ_DATA")] if e.has_xdata("KVZ_DATA") else []
    print(e.dxftype(), e.dxf.layer, "|".join(values))
)";

// Pipes written in one builder run and saved by the host: a plumbing pipe
// of 2 m in a millimetre drawing with its length, height and run id, the
// electrical one with its ten values, and a piece of no profession without
// extended data.
TEST_F(RouteDataInHost, PipesAreSavedWithTheirExtendedData) {
  if (vl::testing::runPythonScript(dir.string(), "import ezdxf\nprint('ok')\n", {}) != "ok\n")
    GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string log = run(
      "ROUTEDATA\nZ\npipe/0/0/2000/0\nset/itemId/ZAA0000-0001\nset/typeName/PPR\n"
      "set/dimension/40\nset/height/0.35\nset/underlineDesc/pod\n"
      "pipe/2000/0/2000/500\nset/kind/0\nwrite\n\n"
      "ROUTEDATA\nE\npipe/0/1000/300/1000\nset/itemId/EAA0000-0001\nset/typeName/CYKY\n"
      "set/number/1\nset/pipeType/T\nset/dimension/3x1.5\nset/source/RA\n"
      "set/destination/Z1\nset/performance/2kW\nset/description/D\nset/underlineDesc/U\n"
      "set/height/1.2\nwrite\n\n");
  std::vector<std::string> runIds;
  for (std::size_t at = log.find("write="); at != std::string::npos; at = log.find("write=", at + 1))
    runIds.push_back(log.substr(at + 6, 16));
  ASSERT_EQ(runIds.size(), 2u) << log;
  std::string pipes =
      vl::testing::runPythonScript(dir.string(), kReadPipes, {(dir / "drawing.dxf").string()});
  EXPECT_EQ(pipes,
            "LWPOLYLINE PIPES ZAA0000-0001|_NAME|PPR|_MATERIAL||_MJ||_DIM|40|_TYPE|128|_HEIGHT|"
            "350.000000|_BRANCH||_LENGTH|2.000|_UNDERLINE_DESC|pod|_NUM_ASSOC|" + runIds[0] + "\n"
            "LWPOLYLINE PIPES \n"
            "LWPOLYLINE PIPES E@1x10|EAA0000-0001|CYKY|1|T|3x1.5|RA|Z1|2kW|D|U|_TYPE|128|_HEIGHT|"
            "1200.000000|_NUM_ASSOC|" + runIds[1] + "\n");
}

// A plumbing axis selected in the host: the lines, arcs, circles and
// polylines become the route (pipes with their data, the source curves on
// the source layer, a description per run); ellipses, rays and lines are
// written back as they were.
TEST_F(RouteDataInHost, ASelectedAxisBecomesPipesAndTheRestComesBack) {
  if (!haveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed";
  std::ofstream(userDat() / "KVZ_LIN.DAT", std::ios::binary)
      << "[MODULE_Z]\r\n0=ZAA0000-0001;PPR20;ZTI_A;;20\r\n";
  makeDrawing(
      "msp.add_line((0, 0), (1000, 0))\n"
      "msp.add_ellipse((0, 5000), major_axis=(500, 0), ratio=0.5)\n"
      "msp.add_arc((0, 2000), 200, 0, 90)\n"
      "msp.add_ray((0, 9000), (1, 0))\n"
      "msp.add_circle((3000, 3000), 100)\n"
      "msp.add_xline((0, 9500), (0, 1))\n"
      "msp.add_lwpolyline([(5000, 0), (6000, 0), (6000, 1000)])\n");
  std::string log = runOver(
      "ROUTEDATA\nZ\nuse/PPR20\ndefault/branchDesc/B\nread\ncrossing -20000,-20000 20000,20000\n\n"
      "build\nout\n\n");
  EXPECT_TRUE(contains(log, "; read=0/4/0/0/3; build=4; out=4;")) << log;

  std::string saved = query(R"(
def v(p):
    return "%g,%g" % (p[0], p[1])
for e in msp:
    t = e.dxftype()
    if t == "ELLIPSE":
        print(t, e.dxf.layer, v(e.dxf.center), v(e.dxf.major_axis), e.dxf.ratio)
    elif t in ("RAY", "XLINE"):
        print(t, e.dxf.layer, v(e.dxf.start), v(e.dxf.unit_vector))
    elif t == "TEXT":
        print(t, e.dxf.layer, e.dxf.text)
    else:
        data = e.get_xdata("KVZ_DATA") if e.has_xdata("KVZ_DATA") else []
        print(t, e.dxf.layer, data[0][1] if data else "-")
)");
  // The source curves first, then what was kept as it was, the pipes and
  // the labels on the branch text layer, each in the style's circle.
  EXPECT_EQ(saved,
            "LINE TRASA_ZTI -\nARC TRASA_ZTI -\nCIRCLE TRASA_ZTI -\nLWPOLYLINE TRASA_ZTI -\n"
            "ELLIPSE 0 0,5000 500,0 0.5\nRAY 0 0,9000 1,0\nXLINE 0 0,9500 0,1\n"
            "LWPOLYLINE ZTI_A ZAA0000-0001\nLWPOLYLINE ZTI_A ZAA0000-0001\n"
            "LWPOLYLINE ZTI_A ZAA0000-0001\nLWPOLYLINE ZTI_A ZAA0000-0001\n"
            "TEXT 0 B\nCIRCLE POZICE -\nTEXT 0 B\nCIRCLE POZICE -\nTEXT 0 B\nCIRCLE POZICE -\n"
            "TEXT 0 B\nCIRCLE POZICE -\n");
}

// A heating network picked at a riser: one line between two risers of
// the same number becomes two pipes; the saved drawing holds the branch
// part, the risers renumbered with their keys and the run id, then the
// pipes, each once. (The parts' blocks are drawn at a tenth and inserted
// ten times; the heating route's host tests insert theirs at scale 1.)
TEST_F(RouteDataInHost, AHeatingRouteWritesItsPartsBeforeItsPipes) {
  if (!haveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed";
  std::ofstream(userDat() / "KVZ_LIN.DAT", std::ios::binary)
      << "[MODULE_T]\r\n0=TAA0000-0001;Cu15;UT_A;;15\r\n";
  makeDrawing(
      "block = doc.blocks.new('STOUP')\n"
      "block.add_line((0, -10), (0, 10))\n"
      "def part(x, y, type, number):\n"
      "    e = msp.add_blockref('STOUP', (x, y), dxfattribs={'xscale': 10, 'yscale': 10})\n"
      "    e.set_xdata('KVZ_DATA', [(1000, 'TST0000-0001'), (1000, '_TYPE'), (1000, type),\n"
      "                             (1000, '_NUM_RISER'), (1000, number)])\n"
      "part(0, 0, '197', '2')\n"
      "msp.add_line((0, 0), (2000, 0))\n"
      "part(2000, 0, '197', '2')\n"
      "part(5000, 0, '1048705', '')\n");
  std::string log = runOver(
      "ROUTEDATA\nT\nuse/Cu15\nread\npick 0,-80\ncrossing -1000,-1000 6000,1000\n\n"
      "build\nout\n\n");
  EXPECT_TRUE(contains(log, "; read=0/2/2/1/0; build=2; out=2;")) << log;

  std::string saved = query(R"(
for e in msp:
    t = e.dxftype()
    if t == "INSERT":
        data = [v for c, v in e.get_xdata("KVZ_DATA")]
        keys = dict(zip(data[1::2], data[2::2]))
        print(t, keys["_TYPE"], keys.get("_NUM_RISER", "-"), "_NUM_ASSOC" in keys, "%g" % e.dxf.insert[0])
    elif t == "LWPOLYLINE" and e.has_xdata("KVZ_DATA"):
        print(t, e.dxf.layer, " ".join("%g,%g" % (p[0], p[1]) for p in e.get_points("xy")))
    elif t == "LINE":
        print(t, e.dxf.layer)
)");
  EXPECT_EQ(saved,
            "LINE TRASA_UT\n"
            "INSERT 1048705  True 5000\n"
            "INSERT 197 2 True 0\nINSERT 197 1 True 2000\n"
            "LWPOLYLINE UT_A 1000,0 2000,0\nLWPOLYLINE UT_A 0,0 1000,0\n");
}

}  // namespace
