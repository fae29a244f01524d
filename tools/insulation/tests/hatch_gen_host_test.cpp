// The hatch pattern generator end to end: vlcore.irx in the headless host
// runs HATCHGENERATOR of vltools.vmx on drawings ezdxf builds, the dialog
// answered by the script; Python reads the written pattern file and the
// settings, PIL the pictures of the dialog and its preview.
#include <gtest/gtest.h>

#include <string>

#include "drafting_host.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

// A cross in a 10 x 10 tile at (10, 10): a vertical and a horizontal line
// through its middle.
constexpr char kCross[] =
    "msp.add_line((15, 10), (15, 20))\n"
    "msp.add_line((10, 15), (20, 15))\n"
    "msp.add_line((10, 10), (10, 10))\n";

// The entries of a pattern file, read by the format's rules: lines ended by
// CR LF and at most 78 characters; a header "*name,description" or a family
// of numbers (printed rounded), one line each.
constexpr char kEntries[] = R"(
import sys
text = open(sys.argv[1], 'rb').read().decode('cp1250')
assert text.endswith('\r\n'), 'the last line is not ended'
assert '\n' not in text.replace('\r\n', ''), 'a line ended otherwise than by CR LF'
for line in text.split('\r\n'):
    assert len(line) <= 78, line
    if not line:
        continue
    if line.startswith('*'):
        print(line)
        continue
    print(','.join('%g' % round(float(v), 6) for v in line.split(',')))
)";

// The settings section read by configparser: its keys in file order with
// their values (the boxes' own keys, "#<id>", are comments to it).
constexpr char kSettings[] = R"(
import sys, configparser
parser = configparser.RawConfigParser()
parser.optionxform = str
parser.read_string(open(sys.argv[1], 'rb').read().decode('cp1250'))
for key, value in parser.items('hatchGenDlg'):
    print(key + '=' + value)
)";

constexpr char kPictureSize[] = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    print('%dx%d' % Image.open(path).size)
)";

class HatchGenHost : public draftingTest::draftingHost {
 protected:
  void SetUp() override {
    draftingHost::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(dir_ / "drives/c/vzory");
  }
  fs::path patterns() const { return dir_ / "drives/c/vzory"; }

  std::string python(const char* script, std::initializer_list<std::string> args) {
    return vl::testing::runPythonScript(dir_.string(), script, args);
  }
  std::string entries(const std::string& file) { return python(kEntries, {(patterns() / file).string()}); }
  std::string settings() { return python(kSettings, {(dat() / "VLTOOLS.INI").string()}); }
};

// The cross selected: the tile fitted to it, the pattern generated at once
// and appended under its name with its slide; the settings keep the tile,
// the file and the name. A zero-length line adds nothing.
TEST_F(HatchGenHost, TheMotifIsFittedGeneratedAndAppended) {
  drawing(kCross);
  std::ofstream(patterns() / "moje.pat", std::ios::binary) << "*STARY,stary vzor\r\n0,0,0,0,1\r\n";
  std::string log = run(
      "dialog 113: expect 1060 text \"10\"; expect 1063 text \"10\"; expect 1068 text \"10\"; "
      "expect 1069 text \"10\"; expect 3 enabled; set 1059 \"C:\\\\vzory\\\\moje.pat\"; "
      "set 1061 \"KRIZ\"; set 1062 \"kříž v dlaždici\"; press 3; expect 3 disabled; press 1013; cancel\n"
      "HATCHGENERATOR\nwindow 9,9 21,21\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  // The vertical line: 90 degrees through (5, 0), the next line a tile to
  // the right (offset (0, -10) in its own frame), one dash a tile long. The
  // horizontal one: 0 degrees through (0, 5), the next row at R = (10, 10).
  EXPECT_EQ(entries("moje.pat"),
            "*STARY,stary vzor\n0,0,0,0,1\n*KRIZ,kříž v dlaždici\n90,5,0,0,-10,10,0\n0,0,5,10,10,10,0\n")
      << log;
  EXPECT_EQ(vl::testing::readFile(patterns() / "KRIZ.sld").substr(0, 13), "AutoCAD Slide");
  // All 20 keys in their order (the dialog opened collapsed, as by default).
  EXPECT_EQ(settings(),
            "GEN_QUALITY=20\nCRV_QUALITY=20\nSCALE_FACTOR=2\nHATCH_SCALE_X=1\nHATCH_SCALE_Y=1\nHATCH_ANGLE_Y=90\n"
            "HATCH_ANGLE_Z=90\nHATCH_NAME=KRIZ\nHATCH_DESC=kříž v dlaždici\nFILE_NAME=C:\\\\vzory\\\\moje.pat\n"
            "BASE_PNT_X=10\nBASE_PNT_Y=10\nEXTENT_VEC_X=10\nEXTENT_VEC_Y=10\nMOVEMENT_VEC_X=0\nMOVEMENT_VEC_Y=0\n"
            "CURVE_APPROX_ENABLED=1\nFILE_APPEND=1\nMOVEMENT_ADD_HATCH_ANGLE=1\nDLG_COLLAPSED=1\n");
}

// The host's standard pattern file: ISOHatch (metric drawings) or
// ANSIHatch from the environment, else icadiso.pat or icad.pat, in the
// all-users data root's SLB folder.
TEST_F(HatchGenHost, TheStandardPatternFileOfTheHost) {
  struct Case {
    int measurement;
    const char* environment;
    const char* file;
  } cases[] = {
      {1, "", "icadiso.pat"},
      {0, "", "icad.pat"},
      {1, "ISOHatch=mojeiso.pat ANSIHatch=mojeansi.pat", "mojeiso.pat"},
      {0, "ISOHatch=mojeiso.pat ANSIHatch=mojeansi.pat", "mojeansi.pat"},
  };
  for (const Case& c : cases) {
    drawing(std::string(kCross) + "doc.header['$MEASUREMENT'] = " + std::to_string(c.measurement));
    std::ofstream(dir_ / "session.scr", std::ios::binary)
        << "dialog 113: expect 1059 text \"C:\\\\ProgramData\\\\QM House\\\\VARLEK2D\\\\SLB\\\\" << c.file
        << "\"; cancel\nHATCHGENERATOR\nwindow 9,9 21,21\n\n";
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --drawing in.dxf"
        " --script session.scr --log session.log",
        dir_, "VL_REGISTRY_FILE='" + (dir_ / "registry.txt").string() + "' " + c.environment);
    EXPECT_EQ(ran.exitCode, 0) << c.file << "\n" << ran.output << vl::testing::readFile(dir_ / "session.log");
  }
}

// The picks: an extent corner left of and below the base point moves the
// base point there with a positive extent; a movement point exactly one
// tile height below the tile's upper-right corner keeps a movement y of 0; a
// cancelled pick changes nothing. Each showing opens on the host's standard
// file, whatever was chosen before. In new-file mode the name box is off
// and the pattern is named after the file.
TEST_F(HatchGenHost, PicksAndANewFileNamedAfterItsTitle) {
  drawing(kCross);
  writeDat("VLTOOLS.INI", "[hatchGenDlg]\r\nFILE_NAME=C:\\\\jinde\\\\stary.pat\r\n");
  const std::string standard = "C:\\\\ProgramData\\\\QM House\\\\VARLEK2D\\\\SLB\\\\icadiso.pat";
  std::string log = run(
      "dialog 113: expect 1059 text \"" + standard + "\"; set 1059 \"C:\\\\jinde.pat\"; press 1070\n"
      "dialog 113: expect 1059 text \"" + standard + "\"; expect 1060 text \"4\"; expect 1063 text \"6\"; "
      "expect 1068 text \"6\"; expect 1069 text \"4\"; press 1073\n"
      "dialog 113: expect 1071 text \"2\"; expect 1072 text \"0\"; press 1064\n"
      "dialog 113: expect 1060 text \"4\"; expect 1063 text \"6\"; expect 1061 enabled; check 1065; "
      "expect 1061 disabled; set 1059 \"C:\\\\vzory\\\\novy.pat\"; expect 1061 text \"novy\"; press 3; cancel\n"
      "HATCHGENERATOR\nwindow 9,9 21,21\n\n4,6\n12,6\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  // The tile 6 x 4 at (4, 6) with the row shift (2, 0): the motif's
  // horizontal line 0 degrees through (6, 9), the dashes (10, 10 - 6), the
  // next row at R = (8, 4).
  std::string written = entries("novy.pat");
  EXPECT_EQ(written.substr(0, 7), "*novy,\n") << written;
  EXPECT_NE(written.find("\n0,6,9,8,4,10,4\n"), std::string::npos) << written;
  EXPECT_TRUE(fs::exists(patterns() / "novy.sld"));
  const std::string kept = settings();
  for (const char* line : {"HATCH_NAME=novy", "FILE_APPEND=0", "BASE_PNT_X=4", "BASE_PNT_Y=6", "EXTENT_VEC_X=6",
                           "EXTENT_VEC_Y=4", "MOVEMENT_VEC_X=2", "MOVEMENT_VEC_Y=0"})
    EXPECT_NE(kept.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << kept;
}

// The white columns of a preview picture (at least half its height white).
constexpr char kWhiteColumns[] = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
w, h = image.size
columns = [x for x in range(w) if sum(1 for y in range(h) if image.getpixel((x, y)) == (255, 255, 255)) * 2 >= h]
print('%dx%d' % (w, h), columns)
)";

// DLG_COLLAPSED (1 by default) opens the dialog collapsed: the five
// registered controls up at the collapse line (the dialog ends below them),
// the preview ending 7 pixels above Close. The icon expands it; three wheel
// notches over the preview show 2 (1 - 120/3600)^3 tile widths, and the
// dialog closed expanded opens expanded. The next generation shows two tile
// widths again.
TEST_F(HatchGenHost, CollapseExpandAndTheWheelZoom) {
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "python3-pil is not installed";
  drawing(kCross);
  std::string log = run(
      "dialog 113: picture \"c.png\"; picture 1053 \"pc.png\"; mouse 1084 5 5; picture \"e.png\"; "
      "picture 1053 \"pe.png\"; mouse 1053 10 10 wheel 120; mouse 1053 10 10 wheel 120; "
      "mouse 1053 10 10 wheel 120; picture 1053 \"pz.png\"; cancel\n"
      "HATCHGENERATOR\nwindow 9,9 21,21\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  // Collapsed at the line 292 with the buttons 26 pixels above the bottom;
  // the preview from 20 down to 7 above Close (at 292).
  EXPECT_EQ(python(kPictureSize, {(dir_ / "c.png").string(), (dir_ / "e.png").string()}), "470x318\n470x450\n");
  // The vertical lines of the cross at x 5 and 15 of 20 units across 192
  // pixels, then of 18.0674 units.
  EXPECT_EQ(python(kWhiteColumns, {(dir_ / "pc.png").string()}), "192x265 [48, 144]\n");
  EXPECT_EQ(python(kWhiteColumns, {(dir_ / "pe.png").string()}), "192x397 [48, 144]\n");
  EXPECT_EQ(python(kWhiteColumns, {(dir_ / "pz.png").string()}), "192x397 [53, 159]\n");
  std::string kept = settings();
  EXPECT_NE(kept.find("DLG_COLLAPSED=0\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("SCALE_FACTOR=1.806592592592593\n"), std::string::npos) << kept;

  log = run(
      "dialog 113: picture \"b.png\"; mouse 1053 10 10 wheel 120; press 4; picture 1053 \"pb.png\"; cancel\n"
      "HATCHGENERATOR\nwindow 9,9 21,21\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(python(kPictureSize, {(dir_ / "b.png").string()}), "470x450\n");
  EXPECT_EQ(python(kWhiteColumns, {(dir_ / "pb.png").string()}), "192x397 [48, 144]\n");
  EXPECT_NE(settings().find("SCALE_FACTOR=2\n"), std::string::npos) << settings();
}

// Arcs, ellipses, polylines and points take part: the tile is the box of a
// circle, a POINT gives a dot family (angle 0, offset R, dashes (0, -W)), a
// polyline its line segments, the circle 22 chords (its length 31.4 over
// chords of 2 |(10, 10)| / 20). Qualities stored outside 1 .. 100 come in
// clamped.
TEST_F(HatchGenHost, CurvesAndPointsOfTheMotif) {
  drawing(
      "msp.add_circle((5, 5), 5)\n"
      "msp.add_point((5, 5))\n"
      "msp.add_lwpolyline([(0, 0), (10, 0)])\n"
      "msp.add_ellipse((5, 5), major_axis=(4, 0), ratio=0.5)\n");
  writeDat("VLTOOLS.INI", "[hatchGenDlg]\r\nGEN_QUALITY=500\r\nCRV_QUALITY=0\r\n");
  std::string log = run(
      "dialog 113: expect 1060 text \"0\"; expect 1063 text \"0\"; expect 1068 text \"10\"; "
      "expect 1069 text \"10\"; position 1083 20; set 1059 \"C:\\\\vzory\\\\krivky.pat\"; set 1061 \"KRIVKY\"; "
      "press 4; press 3; cancel\n"
      "HATCHGENERATOR\nwindow -1,-1 11,11\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  const std::string written = entries("krivky.pat");
  EXPECT_EQ(written.substr(0, 9), "*KRIVKY,\n") << written;
  EXPECT_NE(written.find("\n0,5,5,10,10,0,-10\n"), std::string::npos) << "the point\n" << written;
  EXPECT_NE(written.find("\n0,0,0,10,10,10,0\n"), std::string::npos) << "the polyline\n" << written;
  int families = 0;
  for (char c : written) families += c == '\n';
  EXPECT_GE(families - 1, 1 + 1 + 22 + 2) << written;
  const std::string kept = settings();
  EXPECT_NE(kept.find("GEN_QUALITY=100\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("CRV_QUALITY=20\n"), std::string::npos) << kept;
}

// Escape at the selection ends the command with nothing written.
TEST_F(HatchGenHost, NoMotifNoDialogNoSettings) {
  drawing(kCross);
  std::string log = run("HATCHGENERATOR\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(log.find("dialog 113"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(dat() / "VLTOOLS.INI"));
}

}  // namespace
