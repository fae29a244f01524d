// ceilingDelete and scaleAnnotations end to end: vlcore.irx in the headless host runs the
// command of vltools.vmx on a drawing that ezdxf builds, and ezdxf reads
// the saved drawing entity by entity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

class CeilingDeleteHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string pattern = (fs::path(::testing::TempDir()) / "vlceiling-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::path run = VL_RUN_DIR;
    fs::create_directories(dir_ / "program");
    for (const char* module : {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX",
                               "vltools.vmx", "vltools.vlr", "vlhelp.dll"})
      fs::create_symlink(run / module, dir_ / "program" / module);
    for (const char* file : {"config.ini", "VARLEK2D.RES"})
      fs::copy_file(run / file, dir_ / "program" / file);
    fs::copy(run / "drives", dir_ / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir_ / "registry.txt");
  }
  void TearDown() override {
    if (!dir_.empty())
      fs::remove_all(dir_);
  }
  void drawing(const std::string& body) {
    std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n" +
                         body + "\ndoc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made =
        vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  std::string run(const std::string& script) {
    std::ofstream(dir_ / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --drawing in.dxf"
        " --script session.scr --log session.log --output out.dxf",
        dir_, "VL_REGISTRY_FILE='" + (dir_ / "registry.txt").string() + "'");
    exitCode_ = ran.exitCode;
    output_ = ran.output;
    return vl::testing::readFile(dir_ / "session.log");
  }
  std::string query(const std::string& body, const std::string& file) {
    return vl::testing::runPythonScript(dir_.string(), std::string(kPrelude) + body,
                                        {(dir_ / file).string()});
  }

  // One line per entity: type, layer, geometry, attributes or vertices,
  // XData.
  static constexpr const char* kPrelude = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def p(v):
    return "%g,%g" % (v[0], v[1])
def entity(e):
    t = e.dxftype()
    d = e.dxf
    xdata = [(a, [tuple(x) for x in e.get_xdata(a)]) for a in sorted(e.xdata.data)] if e.xdata else []
    if t == "LINE": body = p(d.start) + " " + p(d.end)
    elif t == "CIRCLE": body = p(d.center) + " %g" % d.radius
    elif t == "TEXT": body = "%r %s" % (d.text, p(d.insert))
    elif t == "INSERT": body = d.name + " " + p(d.insert) + " " + " ".join("%s=%s@%s" % (a.dxf.tag, a.dxf.text, p(a.dxf.insert)) for a in e.attribs)
    elif t == "POLYLINE": body = " ".join(p(v.dxf.location) for v in e.vertices)
    elif t == "LWPOLYLINE": body = " ".join(p(v) for v in e.get_points())
    else: body = ""
    # The builder makes a 2D polyline again as a lightweight one.
    if t == "LWPOLYLINE": t = "POLYLINE"
    return "%s %s %s %r" % (t, d.layer, body, xdata)
def ceiling(e):
    return e.xdata is not None and any(a.upper() == "VL_CEILING" for a in e.xdata.data)
)";

  fs::path dir_;
  int exitCode_ = 0;
  std::string output_;
};

TEST_F(CeilingDeleteHost, CeilingObjectsGoTheRestComesBack) {
  drawing(R"(
doc.appids.new("VL_CEILING")
doc.appids.new("OTHER")
for name, on in (("STROP_NOSNIKY_PREFA_OSA", True), ("STROP_NOSNIKY_OCEL_OSA", False),
                 ("STROP_NOSNIKY_PREFA", False), ("STROP_NOSNIKY_OCEL", False)):
    layer = doc.layers.add(name)
    if not on: layer.off()
b = doc.blocks.new("MARK")
b.add_circle((0, 0), 5)
b.add_attdef("CISLO", (0, -10))
def mark(at, value, xdata):
    r = msp.add_blockref("MARK", at)
    r.add_attrib("CISLO", value, (at[0], at[1] - 10))
    if xdata: r.set_xdata(xdata, [(1000, "x"), (1071, 7)])
    return r
mark((0, 0), "P01", "VL_CEILING")
mark((100, 0), "K1", None)
gone = msp.add_polyline2d([(0, 50), (10, 60), (20, 50)])
gone.set_xdata("VL_CEILING", [(1071, 1)])
kept = msp.add_polyline2d([(0, 80), (10, 90), (20, 80)])
msp.add_line((0, 100), (50, 100), dxfattribs={"layer": "STROP_NOSNIKY_PREFA"}).set_xdata("VL_CEILING", [(1071, 2)])
msp.add_line((0, 110), (50, 110)).set_xdata("vl_ceiling", [(1071, 3)])
msp.add_line((0, 120), (50, 120)).set_xdata("OTHER", [(1000, "keep")])
msp.add_circle((200, 200), 15)
msp.add_text("ZED", dxfattribs={"insert": (300, 0)})
)");
  const std::string kAll = "for line in sorted(entity(e) for e in msp): print(line)\n";
  const std::string expected = query(
      "for line in sorted(entity(e) for e in msp if not ceiling(e)): print(line)\n", "in.dxf");
  ASSERT_NE(expected.find("INSERT 0 MARK 100,0 CISLO=K1@100,-10"), std::string::npos) << expected;

  std::string log = run("CEILINGDELETE\nwindow -1000,-1000 1000,1000\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kAll, "out.dxf"), expected) << log;
  // Layer states of this host: shown for the selection, then put back.
  EXPECT_EQ(query("print(' '.join('%s=%d' % (n, doc.layers.get(n).is_on()) for n in "
                  "('STROP_NOSNIKY_PREFA_OSA', 'STROP_NOSNIKY_OCEL_OSA', 'STROP_NOSNIKY_PREFA', "
                  "'STROP_NOSNIKY_OCEL')))\n",
                  "out.dxf"),
            "STROP_NOSNIKY_PREFA_OSA=1 STROP_NOSNIKY_OCEL_OSA=0 STROP_NOSNIKY_PREFA=0 "
            "STROP_NOSNIKY_OCEL=0\n")
      << log;

  // A cancelled selection changes nothing.
  const std::string before = query(kAll, "in.dxf");
  log = run("CEILINGDELETE\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kAll, "out.dxf"), before) << log;
}

TEST_F(CeilingDeleteHost, ScaleAnnotationsCommand) {
  drawing(R"(
doc.appids.new("VL_SCALED_BUBBLE")
b = doc.blocks.new("BUB")
b.add_circle((0, 0), 5)
r = msp.add_blockref("BUB", (10, 20))
r.set_xdata("VL_SCALED_BUBBLE", [(1000, "A1")])
msp.add_line((0, 100), (50, 100))
)");
  std::string log = run("SCALEANNOTATIONS\nwindow -1000,-1000 1000,1000\n\n2\n0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("for line in sorted(entity(e) + (' %g %g %g' % (e.dxf.xscale, e.dxf.yscale, "
                  "e.dxf.zscale) if e.dxftype() == 'INSERT' else '') for e in msp): print(line)\n",
                  "out.dxf"),
            "INSERT 0 BUB 10,20  [('VL_SCALED_BUBBLE', [(1000, 'A1')])] 2 2 2\n"
            "LINE 0 0,100 50,100 []\n")
      << log;
}

}  // namespace
