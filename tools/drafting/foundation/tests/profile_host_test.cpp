// The profile painter end to end: the product's vlcore.irx in the headless
// host opens a plan drawing (written with ezdxf, host/plan_drawing.py),
// and the stand-in of the profile module (PROFILECALL.VMX, from a command
// table signed for the test) fills the selection buffer and calls the
// shipped vltools.vmx's PAINT_STRIP_FOUNDATION, with GUIDE.DLL's stand-in
// beside it and the plumbing database of host/make_profile_database.py.
// The saved drawing is read back with ezdxf (host/describe_profile.py).
//
// The route's one segment maps the plan (0,0)-(12,0) onto the profile
// (0,-20)-(12,-21.2); the base line is y = -20. Drawing units: metres.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

using strings = std::vector<std::string>;

const char kRoute[] = "0;0;0;-20;12;0;12;-21.2";

strings linesOf(const std::string& text) {
  strings lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

strings starting(const strings& lines, const std::string& prefix) {
  strings out;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0)
      out.push_back(line);
  return out;
}

bool has(const strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ProfileInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    dir = vltest::newTempFolder();
    const fs::path run = VL_RUN_DIR;
    fs::create_directories(dir / "program");
    for (const char* module : {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX",
                               "PROFILECALL.VMX", "vltools.vmx", "vltools.vlr", "GUIDE.DLL", "kvzDBase.dll"})
      fs::create_symlink(run / module, dir / "program" / module);
    for (const char* file : {"config.ini", "VARLEK2D.RES"})
      fs::copy_file(run / file, dir / "program" / file);
    fs::copy(run / "drives", dir / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir / "registry.txt");
    fs::copy_file(VL_PROFILE_TEST_TABLE, dir / "drives/c/ProgramData/QM House/VARLEK2D/regCmds.dat",
                  fs::copy_options::overwrite_existing);
    // The plumbing database where the profile's settings look by default.
    command(std::string("'").append(vl::testing::kSystemPython) + "' '" MAKE_PROFILE_DATABASE "' '" KVZ_SCHEMA
            "' '" + (dir / "drives/c").string() + "'");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir.empty())
      fs::remove_all(dir, ignored);
  }

  void command(const std::string& line) {
    vl::testing::CommandRun ran = vl::testing::runCommand(line);
    ASSERT_EQ(ran.exitCode, 0) << line << "\n" << ran.output;
  }

  // Paints the case's plan with the segments; what describe_profile.py
  // says of the saved drawing, empty when the run failed.
  strings paint(const char* plan, const std::string& segments, bool builderOpen) {
    command(std::string("'").append(vl::testing::kSystemPython) + "' '" PLAN_DRAWING "' '" +
            (dir / "plan.dxf").string() + "' " + plan);
    std::ofstream(dir / "session.scr", std::ios::binary)
        << "PROFILECALL\n" << segments << "\n" << (builderOpen ? "1" : "0") << "\n";
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --drawing plan.dxf"
        " --script session.scr --log session.log --output drawing.dxf",
        dir,
        "VL_REGISTRY_FILE='" + (dir / "registry.txt").string() +
            "' VL_SIBLING_ANSWER=1 VL_LAUNCH_UNITS=1 VL_LAUNCH_SCALE=100 VL_SIBLING_LOG='" +
            (dir / "siblings.log").string() + "'");
    log = vl::testing::readFile(dir / "session.log");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << log;
    if (ran.exitCode != 0)
      return {};
    return linesOf(vl::testing::runPythonScript(
        dir.string(), vl::testing::readFile(DESCRIBE_PROFILE), {(dir / "drawing.dxf").string()}));
  }

  fs::path dir;
  std::string log;
};

// Three foundations on the base line, the one beside the route left out;
// the passage between the first two hangs from the first one's reference
// level (A = 0.2), mirrored as it runs against the route, and cuts a gap
// into each of the four level lines it crosses; the passages before the
// first and after the last foundation rise from the route's profile line.
TEST_F(ProfileInHost, FoundationsAndPassagesOfARoute) {
  strings drawn = paint("route", kRoute, false);
  ASSERT_FALSE(drawn.empty()) << log;
  EXPECT_NE(log.find("units 1, count 8, painted"), std::string::npos) << log;
  EXPECT_TRUE(starting(drawn, "nonfinite").empty());
  EXPECT_TRUE(has(drawn, "plan 7"));

  // The parts first, in the route's order; each a block of four lines
  // 0.11 wide and 1.5 high.
  EXPECT_EQ(starting(drawn, "part"),
            (strings{"part -1,-20 0 0.001 ZVP0000-0200 ['LINE'] -1.055,-20 -0.945,-18.5",
                     "part 4,-19.8 0 -0.001 ZVP0000-0200 ['LINE'] 3.945,-21.3 4.055,-19.8",
                     "part 11,-21.1 0 0.001 ZVP0000-0200 ['LINE'] 10.945,-21.1 11.055,-19.6"}));

  // The first foundation (at x 2, levels -19.8, -19.9, -20) joins the
  // second (at x 6): its four level lines, each with the gap of the passage
  // (x 3.945 to 4.055).
  strings lines = starting(drawn, "line");
  // The second one's rear wall face keeps a gap between the first one's
  // levels -19.9 and -19.8 (its sides do not reach them).
  ASSERT_EQ(lines.size(), 8u + 7u + 4u + 8u + 7u) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, "line 5.8,-20.1 5.8,-19.9"));
  EXPECT_TRUE(has(lines, "line 5.8,-19.8 5.8,-19.6"));
  EXPECT_EQ(strings(lines.begin(), lines.begin() + 8),
            (strings{"line 5.8,-19.8 4.055,-19.8", "line 3.945,-19.8 2,-19.8",
                     "line 5.8,-19.9 4.055,-19.9", "line 3.945,-19.9 2,-19.9",
                     "line 5.8,-19.9 4.055,-19.9", "line 3.945,-19.9 2.2,-19.9",
                     "line 5.8,-20 4.055,-20", "line 3.945,-20 2.2,-20"}));
  // The second joins the third at its own levels, uncut.
  EXPECT_EQ(strings(lines.begin() + 15, lines.begin() + 19),
            (strings{"line 9.8,-20 6,-20", "line 9.8,-20.1 6,-20.1", "line 9.8,-20.1 6.2,-20.1",
                     "line 9.8,-20.2 6.2,-20.2"}));
  // Nothing of the foundation beside the route (at x 8).
  for (const std::string& line : lines)
    EXPECT_EQ(line.find(" 8,"), std::string::npos) << line;
}

TEST_F(ProfileInHost, ASingleFoundationDrawsOnlyTheParts) {
  strings drawn = paint("single", kRoute, false);
  ASSERT_FALSE(drawn.empty()) << log;
  EXPECT_TRUE(starting(drawn, "line").empty());
  // Neither passage has a foundation on both sides: both rise from the
  // route's profile line by their connection B.
  EXPECT_EQ(starting(drawn, "part"),
            (strings{"part -1,-20 0 0.001 ZVP0000-0200 ['LINE'] -1.055,-20 -0.945,-18.5",
                     "part 4,-20.4 0 0.001 ZVP0000-0200 ['LINE'] 3.945,-20.4 4.055,-18.9"}));
  EXPECT_TRUE(starting(drawn, "nonfinite").empty());
}

// With the caller's builder the painter neither starts nor ends it: what
// the caller queued before and after the call is drawn with the parts.
TEST_F(ProfileInHost, TheCallersBuilderStaysOpen) {
  strings drawn = paint("route", kRoute, true);
  ASSERT_FALSE(drawn.empty()) << log;
  EXPECT_TRUE(has(drawn, "point VOLAJICI -50,-50"));
  EXPECT_TRUE(has(drawn, "point VOLAJICI -51,-51"));
  EXPECT_EQ(starting(drawn, "part").size(), 3u);
  EXPECT_EQ(starting(drawn, "line").size(), 34u);

  // Fewer than eight doubles draw nothing.
  drawn = paint("route", "0;0;0;-20;12;0;12", false);
  ASSERT_FALSE(drawn.empty()) << log;
  EXPECT_TRUE(starting(drawn, "part").empty());
  EXPECT_TRUE(starting(drawn, "line").empty());
  EXPECT_NE(log.find("count 7, painted"), std::string::npos) << log;
}

}  // namespace
