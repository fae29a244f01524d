// The host program end to end: it loads the test plug-in, runs its command
// and LISP functions from a script, and saves a drawing that ezdxf reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;

namespace {

using HostRun = vl::testing::CommandRun;

HostRun runHost(const std::string& arguments) { return vl::testing::runHost(arguments); }

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class HostProgram : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlhost-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  fs::path dir;
};

TEST_F(HostProgram, PluginCommandAndLispFunctionsReachTheSavedDrawing) {
  fs::path script = write("session.scr",
                          "# the plug-in's command by its global name, then by its local name\n"
                          "VLTBOX\n0,0\n10,5\n"
                          "krabice\n20,0\n@4,4\n"
                          "(vlt-hello \"Petře\")\n"
                          "VLTCIRCLE\n50,50\n2.5\n");
  fs::path out = dir / "out.dxf", log = dir / "session.log";
  HostRun r = runHost("--plugin " + std::string(VL_RUN_DIR) + "/VLTEST.IRX --script " + script.string() +
                  " --output " + out.string() + " --log " + log.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string sessionLog = readAll(log);
  EXPECT_NE(sessionLog.find("VLTEST.IRX is made for the interface 3.8.1.0"), std::string::npos) << sessionLog;
  EXPECT_NE(sessionLog.find("print: VLTEST initialised"), std::string::npos) << sessionLog;
  EXPECT_NE(sessionLog.find("print: VLTEST: drawing loaded"), std::string::npos);
  EXPECT_NE(sessionLog.find("print: => \"Ahoj, Petře!\""), std::string::npos);

  fs::path check = write("check.py",
                         "import sys, ezdxf\n"
                         "doc = ezdxf.readfile(sys.argv[1])\n"
                         "for e in doc.modelspace():\n"
                         "    if e.dxftype() == 'LWPOLYLINE':\n"
                         "        pts = [(round(x, 6), round(y, 6)) for x, y in e.get_points('xy')]\n"
                         "        print('box', e.dxf.layer, e.closed, pts)\n"
                         "    elif e.dxftype() == 'CIRCLE':\n"
                         "        print('circle', e.dxf.layer, tuple(e.dxf.center)[:2], e.dxf.radius)\n"
                         "    else:\n"
                         "        print(e.dxftype())\n");
  vl::testing::CommandRun checked = vl::testing::runCommand(std::string(vl::testing::kSystemPython) + " " +
                                                             check.string() + " " + out.string());
  std::string seen = checked.output;
  ASSERT_EQ(checked.exitCode, 0) << seen;
  EXPECT_EQ(seen,
            "box VLT_BOX True [(0.0, 0.0), (10.0, 0.0), (10.0, 5.0), (0.0, 5.0)]\n"
            "box VLT_BOX True [(20.0, 0.0), (24.0, 0.0), (24.0, 4.0), (20.0, 4.0)]\n"
            "circle VLT_CIRCLES (50.0, 50.0) 2.5\n");
}

TEST_F(HostProgram, AJigOfThePluginFollowsTheScriptsSamples) {
  fs::path script = write("drag.scr",
                          "_POINT\n0,0\n"
                          "VLTDRAG\nsample 0 1,1\nsample 0 2,2\nsample -6\n5,7\n"
                          "VLTDRAG\nsample 0 9,9\nescape\n");
  fs::path out = dir / "drag.dxf";
  HostRun r = runHost("--plugin " + std::string(VL_RUN_DIR) + "/VLTEST.IRX --script " + script.string() +
                      " --output " + out.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  fs::path check = write("points.py",
                         "import sys, ezdxf\n"
                         "doc = ezdxf.readfile(sys.argv[1])\n"
                         "print([tuple(e.dxf.location)[:2] for e in doc.modelspace().query('POINT')])\n");
  vl::testing::CommandRun checked = vl::testing::runCommand(std::string(vl::testing::kSystemPython) + " " +
                                                             check.string() + " " + out.string());
  std::string seen = checked.output;
  // The cancelled second drag added nothing.
  EXPECT_EQ(seen, "[(0.0, 0.0), (5.0, 7.0)]\n");
}

TEST_F(HostProgram, FailuresNameTheScriptLine) {
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"_LINE\n0,0\n1,1\n\nNOSUCHCMD\n", "script line 5"},
      {"_LINE\n0,0\n", "script line 1: the script ended while the command _LINE waited"},
      {"window 0,0\n", "script line 1: window has the wrong number of points"},
      {"(vlt-nothing 1)\n", "script line 1: the LISP call"},
  };
  for (const Case& c : cases) {
    fs::path script = write("bad.scr", c.script);
    HostRun r = runHost("--script " + script.string() + " --output " + (dir / "bad.dxf").string());
    EXPECT_EQ(r.exitCode, 1) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "bad.dxf"));  // a failed run saves nothing
  }
  EXPECT_EQ(runHost("--no-such-option x").exitCode, 2);
}

TEST_F(HostProgram, OpensADrawingAndSavesWhatTheHostCommandsAdd) {
  fs::path first = dir / "first.dxf", second = dir / "second.dxf";
  ASSERT_EQ(runHost("--script " + write("a.scr", "_POINT\n1,2\n").string() + " --output " + first.string()).exitCode, 0);
  HostRun r = runHost("--drawing " + first.string() + " --script " +
                  write("b.scr", "_-LAYER\n_M\nDRUHA\n\n_POINT\n3,4\n").string() + " --output " + second.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  fs::path check = write("count.py",
                         "import sys, ezdxf\n"
                         "doc = ezdxf.readfile(sys.argv[1])\n"
                         "print(sorted((e.dxf.layer, tuple(e.dxf.location)[:2]) for e in doc.modelspace().query('POINT')))\n");
  vl::testing::CommandRun checked = vl::testing::runCommand(std::string(vl::testing::kSystemPython) + " " +
                                                             check.string() + " " + second.string());
  std::string seen = checked.output;
  EXPECT_EQ(seen, "[('0', (1.0, 2.0)), ('DRUHA', (3.0, 4.0))]\n");
}

}  // namespace

namespace {

TEST_F(HostProgram, APictureOfTheDrawingShowsItsEntitiesInTheirColours) {
  fs::path png = dir / "drawing.png";
  fs::path script = write("picture.scr",
                          "_-LAYER\n_M\nCERVENA\n_C\n1\nCERVENA\n_M\nVLT_CIRCLES\n_C\n5\nVLT_CIRCLES\n_S\nCERVENA\n\n"
                          "_LINE\n0,0\n100,50\n\n"
                          "VLTCIRCLE\n50,25\n20\n"
                          "picture \"" + png.string() + "\" 220 120\n");
  fs::path option = dir / "option.png";
  HostRun r = runHost("--plugin " + std::string(VL_RUN_DIR) + "/VLTEST.IRX --script " + script.string() +
                      " --picture " + option.string() + " --picture-size 110x60");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  // The extents (0, 0)-(100, 50) fill 200 x 100 of the 220 x 120 picture
  // (10 pixels of margin): world (x, y) is pixel (10 + 2x, 110 - 2y).
  fs::path check = write("check.py",
                         "import sys\n"
                         "from PIL import Image\n"
                         "im = Image.open(sys.argv[1]).convert('RGB')\n"
                         "print(im.size)\n"
                         "for p in [(60, 85), (110, 60), (150, 60), (110, 20), (110, 40), (5, 5)]:\n"
                         "    print(p, im.getpixel(p))\n"
                         "print(Image.open(sys.argv[2]).size)\n");
  vl::testing::CommandRun checked = vl::testing::runCommand(std::string(vl::testing::kSystemPython) + " " +
                                                             check.string() + " " + png.string() + " " +
                                                             option.string());
  ASSERT_EQ(checked.exitCode, 0) << checked.output;
  EXPECT_EQ(checked.output,
            "(220, 120)\n"
            "(60, 85) (255, 0, 0)\n"    // the line, red by its layer
            "(110, 60) (255, 0, 0)\n"   // the line through the circle's centre
            "(150, 60) (0, 0, 255)\n"   // the circle's rightmost point, blue by its layer
            "(110, 20) (0, 0, 255)\n"   // its top
            "(110, 40) (255, 255, 255)\n"
            "(5, 5) (255, 255, 255)\n"
            "(110, 60)\n");
}

}  // namespace
