// TILINGBYSELECT and TILINGBYPOINTS end to end: vlcore.irx in the headless
// host over a copy of the product layout runs the commands of vltools.vmx;
// the script selects or picks and answers the tiling dialog (314), ezdxf
// reads the saved drawing and shapely checks where the lines lie.
//
// The drawings are in millimetres (1000 units per metre) at 1:50 unless a
// test says otherwise, so one millimetre on paper is 50 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

  // The saved drawing becomes the next run's drawing.
  void keep() { fs::copy_file(dir_ / "drawing.dxf", dir_ / "in.dxf", fs::copy_options::overwrite_existing); }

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

// How many times the entities of a saved drawing carry an application's
// XData block (raw group pairs: 1001 and the name).
const char* const kCountBlocks = R"(
def blocks(app):
    lines = open(sys.argv[1], encoding="cp1252", errors="replace").read().splitlines()
    return sum(1 for i in range(0, len(lines) - 1) if lines[i].strip() == "1001" and lines[i + 1].strip() == app)
)";

// A tiling with a label, its source deleted; edited twice with its label
// selected too: one line, one label, one offset block on the line.
TEST_F(TilingInHost, EditingRebuildsTheLineAndItsLabels) {
  drawing(kRoom);
  std::string log = run("dialog 314: check 1368 on; check 1390 on; ok\n_TILINGBYSELECT\npick 0,1500\n\n"
                        "dialog 314: ok\n_TILINGBYSELECT\nwindow -100,-100 4100,3100\n\n"
                        "dialog 314: ok\n_TILINGBYSELECT\nwindow -100,-100 4100,3100\n\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  EXPECT_EQ(query(std::string(kCountBlocks) + R"(
print(kinds())
t = tilings()[0]
print(len(points(t)), blocks("VL_LT_TILING_OFFSET"), blocks("VL_LT_ELEM6"))
print(msp.query("TEXT")[0].dxf.text)
)"),
            "LWPOLYLINE:OBKLADY TEXT:OBKLADY_POPIS\n4 1 1\n(1200)\n");
}

// A tiling and a plain LINE: question 426; No makes a new tiling from the
// LINE, keeps the LINE and puts the tiling back as it was.
TEST_F(TilingInHost, NoToTheQuestionMakesANewTilingFromThePlainEntities) {
  drawing(std::string(kRoom) + "msp.add_line((0, 5000), (4000, 5000))\n");
  run("dialog 314: check 1390 on; ok\n_TILINGBYSELECT\npick 0,1500\n\n");
  keep();
  const std::string before = query("print(' '.join(p(v) for v in points(tilings()[0])))\n");
  std::string log = run("msgbox no\ndialog 314: check 1390 off; ok\n_TILINGBYSELECT\nwindow -100,-100 4100,5100\n\n");
  EXPECT_TRUE(contains(log, "Upravit obklady (Ano)")) << log;
  EXPECT_EQ(query(R"(
print(kinds())
t = tilings()
print(" ".join(p(v) for v in points(t[0])))
print(" ".join(p(v) for v in points(t[1])))
)"),
            "LINE:0 LWPOLYLINE:OBKLADY LWPOLYLINE:OBKLADY\n" + before + "0,5050 4000,5050\n");
}

// Nothing usable (a lone block reference): message 170, the drawing as it
// was; Cancel after a selection puts everything back.
TEST_F(TilingInHost, NothingUsableOrCancelLeavesTheDrawing) {
  drawing(std::string(kRoom) + "b = doc.blocks.new('ZNACKA')\nb.add_circle((0, 0), 100)\nmsp.add_blockref('ZNACKA', (6000, 0))\n");
  std::string log = run("_TILINGBYSELECT\nwindow 5800,-200 6200,200\n\n");
  EXPECT_TRUE(contains(log, "Výběr neobsahuje žádné křivky.")) << log;
  EXPECT_EQ(query("print(kinds())\n"), "INSERT:0 LWPOLYLINE:0\n");
  log = run("dialog 314: press 1419\n_TILINGBYSELECT\npick 0,1500\n\n");
  EXPECT_EQ(query("print(kinds())\n"), "INSERT:0 LWPOLYLINE:0\n");
}

// By points: two points give one line of one segment, 50 units aside;
// Escape at the second point gives nothing; with REPEAT_FUNCTION OK
// starts the next run and Cancel there ends the command.
TEST_F(TilingInHost, ByPoints) {
  drawing("");
  run("dialog 314: ok\n_TILINGBYPOINTS\n0,0\n1000,0\n\n");
  EXPECT_EQ(query("print(kinds())\nprint(' '.join(p(v) for v in points(tilings()[0])))\n"),
            "LWPOLYLINE:OBKLADY\n0,50 1000,50\n");
  std::string log = run("_TILINGBYPOINTS\n0,0\nescape\n");
  EXPECT_FALSE(contains(log, "dialog 314")) << log;
  EXPECT_EQ(query("print(kinds())\n"), "\n");
  settings("REPEAT_FUNCTION=1\n");
  log = run("dialog 314: ok\ndialog 314: press 1419\n_TILINGBYPOINTS\n0,0\n1000,0\n\n0,500\n1000,500\n\n");
  EXPECT_EQ(query("print(kinds())\n"), "LWPOLYLINE:OBKLADY\n");
}

// A layout that fails after OK (the circle's offset inwards goes past its
// centre) shows
// 438 and opens the dialog again; the next OK gives the closing pieces of
// one layout, not of both.
TEST_F(TilingInHost, AFailedLayoutLeavesNoClosingPiecesBehind) {
  drawing("msp.add_lwpolyline([(0, 30000), (0, 0), (40000, 0), (40000, 30000)])\n"
          "msp.add_circle((51000, 1000), 1000)\n");
  settings("END_CLOSING=1\n");
  std::string log = run("dialog 314: set 1379 \"100\"; ok\ndialog 314: set 1379 \"1\"; ok\n"
                        "_TILINGBYSELECT\nwindow -100,-100 52100,30100\n\n");
  EXPECT_TRUE(contains(log, "Obklad nelze v zadané vzdálenosti")) << log;
  EXPECT_EQ(query(R"(
t = tilings()
u = [e for e in t if points(e)[0][0] < 45000][0]
print(len(t), len(points(u)))
)"),
            "2 6\n");  // the U's three pieces and its two closing pieces
}

// The dialog in a fresh profile, the coupled distance boxes (millimetres on
// paper and drawing units at 1:50), the label's default part following the
// heights, Escape, and an invalid text height.
TEST_F(TilingInHost, DialogValues) {
  drawing(kRoom);
  run("dialog 314: expect 1379 text \"1\"; expect 1382 text \"50\"; expect 1190 text \"2,5\"; "
      "expect 1384 text \"0,8\"; expect 1378 count 4; expect 1378 selected #0; "
      "set 1379 \"2\"; expect 1382 text \"100\"; set 1382 \"25\"; expect 1379 text \"0,5\"; "
      "set 1285 \"Obklad (1200) bílý\"; set 1376 \"1200\"; set 1375 \"300\"; "
      "expect 1285 text \"Obklad (900)(300) bílý\"; check 1368 on; set 1190 \"0\"; ok; set 1190 \"2,5\"; ok\n"
      "_TILINGBYSELECT\npick 0,1500\n\n");
  EXPECT_EQ(query("print(msp.query('TEXT')[0].dxf.text)\n"), "Obklad (900)(300) bílý\n");
  // Escape with a selection lets go of it; the second Escape cancels.
  run("dialog 314: key 1378 escape; expect 1378 selected none; key 1378 escape\n"
                        "_TILINGBYSELECT\npick 0,1500\n\n");
  EXPECT_EQ(query("print(kinds())\n"), "LWPOLYLINE:0\n");
}

// The facing library of the profile: VLOBKLADY.TXT with one folder and the
// given types ("number name" each).
void facingLibrary(const fs::path& profile, const std::vector<std::pair<int, std::string>>& types) {
  fs::create_directories(profile / "OBKLADY");
  std::ofstream(profile / "DAT" / "Library.ini", std::ios::binary)
      << "[LIBRARY_PATHS]\r\nFACING_LIBRARY=C:\\Users\\varlek\\AppData\\Roaming\\QM House\\VARLEK2D\\OBKLADY\\\r\n";
  auto line = [](int id, int typeId, const std::string& name, int level) {
    char text[200];
    std::snprintf(text, sizeof text, "%-11u%-11u%-50s%-11u%-11u%-11u%-11u%-11u%u\r\n", unsigned(id), unsigned(typeId),
                  name.c_str(), typeId ? 1u : 0u, 0u, 0u, 0u, 0u, unsigned(level));
    return std::string(text);
  };
  std::string file = line(1, 0, "Obklady", 1);
  int id = 2;
  for (const auto& [number, name] : types) file += line(id++, number, name, 2);
  std::ofstream(profile / "OBKLADY" / "VLOBKLADY.TXT", std::ios::binary) << file;
}

// The type button: every segment takes the chosen type's number and name;
// a number the drawing cannot keep (above 32767) is refused with 472.
TEST_F(TilingInHost, TheTypeButtonTakesTheChosenType) {
  drawing(kRoom);
  facingLibrary(layout_->profileFolder(), {{5, "Obklad bily"}, {40000, "Velky"}});
  std::string log = run("dialog 315: select 1381 path 1/0; ok\n"
                        "dialog 314: press 1385; expect 1381 text \"Obklad bily\"; ok\n"
                        "_TILINGBYSELECT\npick 0,1500\n\n");
  EXPECT_EQ(query("print(xdata(tilings()[0], 'VL_LT_ELEM6')[:4])\n"),
            "[(1000, '200'), (1000, 'Obklad bily'), (1070, 0), (1070, 5)]\n");
  log = run("dialog 315: select 1381 path 1/1; ok\n"
            "dialog 314: press 1385; expect 1381 text \"\"; ok\n"
            "_TILINGBYSELECT\npick 0,1500\n\n");
  EXPECT_TRUE(contains(log, "větší než 32767")) << log;
  EXPECT_EQ(query("print(xdata(tilings()[0], 'VL_LT_ELEM6')[:4])\n"),
            "[(1000, '200'), (1000, ''), (1070, 0), (1070, 0)]\n");
}

// Heights above 32767 are refused in the boxes; two segments with other
// tops show string 260 and keep their tops when the dialog applies.
TEST_F(TilingInHost, HeightsInTheBoxes) {
  drawing(kRoom);
  run("dialog 314: set 1376 \"40000\"; set 1375 \"100\"; check 1390 on; ok\n_TILINGBYSELECT\npick 0,1500\n\n");
  keep();
  // Records of the XData: label, bottom, top, 0, flags, one per segment.
  const char* const kRanges = R"(
x = xdata(tilings()[0], 'VL_LT_ELEM6')[4:]
print(" ".join(str(x[i + 1][1]) + "-" + str(x[i + 2][1]) for i in range(0, len(x), 5)))
)";
  std::string first = query(kRanges);
  EXPECT_EQ(std::count(first.begin(), first.end(), '-'), 4) << first;
  EXPECT_NE(first.find("100-1200"), std::string::npos) << first;
  // Rows 0 and 1 selected (the list's grid: a header of 20, rows of 16).
  run("dialog 314: select 1378 #0; set 1376 \"2000\"; mouse 1378 20 44 ctrl; expect 1376 text \"<různé>\"; ok\n"
      "_TILINGBYSELECT\nwindow -100,-100 4100,3100\n\n");
  std::string second = query(kRanges);
  EXPECT_NE(second.find("2000"), std::string::npos) << second;
  EXPECT_NE(second.find("1200"), std::string::npos) << second;
}

// The preview: a plain rubber band replaces the selection (Ctrl and Shift
// keep it), and the selected segments are drawn with the pale yellow
// outline pen. The preview is 210 x 160 pixels; the room's left and right
// segments lie in its outer quarters, the top and bottom ones reach across.
TEST_F(TilingInHost, APlainBandInThePreviewReplacesTheSelection) {
  drawing(kRoom);
  const std::string all = "mouse 1053 1 1; mouse 1053 209 159";
  const std::string left = "mouse 1053 1 1; mouse 1053 60 159";
  const std::string right = "mouse 1053 150 1; mouse 1053 209 159";
  std::string log = run("dialog 314: " + all + "; set 1376 \"1200\"; " + left + "; set 1376 \"2000\"; " + right +
                        "; expect 1376 text \"1200\"; picture 1053 \"selected.png\"; " + all +
                        "; expect 1376 text \"<různé>\"; ok\n_TILINGBYSELECT\npick 0,1500\n\n");
  EXPECT_FALSE(contains(log, "expected")) << log;
  EXPECT_EQ(vl::testing::runPythonScript(dir_.string(),
                                         "import sys\nfrom PIL import Image\n"
                                         "im = Image.open(sys.argv[1]).convert('RGB')\n"
                                         "xs = [i % im.width for i, p in enumerate(im.getdata()) if p == (255, 255, 170)]\n"
                                         "print(len(xs) > 0, min(xs) > im.width // 2)\n",
                                         {(dir_ / "selected.png").string()}),
            "True True\n");
}

// A room stamp: a "VLBL" block with eleven user attributes (ten with
// tenUser) and the room number CISLO, at (10000, 0).
std::string roomStamp(const char* number, bool tenUser = false, const char* id = nullptr) {
  std::string s = "b = doc.blocks.get('VLBL_M') or doc.blocks.new('VLBL_M')\n"
                  "if not b.query('LINE'):\n"
                  "    b.add_line((0, 0), (1000, 0))\n"
                  "    b.add_line((1000, 0), (1000, 500))\n"
                  "    b.add_attdef('CISLO', (10, 10))\n";
  s += "    for i in range(" + std::string(tenUser ? "10" : "11") + "):\n"
       "        b.add_attdef('(USER%d)' % i, (10, 20 + i))\n";
  s += "r = msp.add_blockref('VLBL_M', (10000, 0))\n"
       "r.add_auto_attribs({'CISLO': '" + std::string(number) + "'})\n";
  if (id) s += "doc.appids.add('VL_LT_TILING_ROOM')\nr.set_xdata('VL_LT_TILING_ROOM', [(1000, '" + std::string(id) + "')])\n";
  return s;
}

// Assigning a room: a stamp with ten user attributes is refused (435) and
// the dialog opens again unlinked; one with eleven gets a new id, comes
// back with its attributes and shows its number without "%%U".
TEST_F(TilingInHost, AssigningARoomStamp) {
  drawing(std::string(kRoom) + roomStamp("%%U101", true));
  std::string log = run("dialog 314: expect 1413 text \"\"; expect 1383 disabled; press 1386\n"
                        "dialog 314: expect 1413 text \"\"; expect 1386 enabled; ok\n"
                        "_TILINGBYSELECT\npick 0,1500\n\npick 11000,0\n");
  EXPECT_TRUE(contains(log, "Vybraný objekt není razítko místnosti.")) << log;
  EXPECT_EQ(query("print(len(msp.query('INSERT')), len(msp.query('INSERT')[0].attribs), "
                  "xdata(tilings()[0], 'VL_LT_TILING_ROOM'))\n"),
            "1 11 []\n");

  drawing(std::string(kRoom) + roomStamp("%%U101"));
  log = run("dialog 314: press 1386\n"
            "dialog 314: expect 1413 text \"101\"; expect 1383 enabled; expect 1386 disabled; ok\n"
            "_TILINGBYSELECT\npick 0,1500\n\npick 11000,0\n");
  EXPECT_EQ(query(R"(
r = msp.query('INSERT')[0]
room = xdata(r, 'VL_LT_TILING_ROOM')
print(len(msp.query('INSERT')), len(r.attribs), len(room), room == xdata(tilings()[0], 'VL_LT_TILING_ROOM'))
)"),
            "1 12 1 True\n");
}

// A stamp that has an id keeps it; removing the link leaves the stamp's
// id and clears the tiling's.
TEST_F(TilingInHost, AStampKeepsItsIdAndTheLinkCanBeRemoved) {
  drawing(std::string(kRoom) + roomStamp("102", false, "A-1-0"));
  run("dialog 314: press 1386\ndialog 314: expect 1413 text \"102\"; ok\n"
      "_TILINGBYSELECT\npick 0,1500\n\npick 11000,0\n");
  EXPECT_EQ(query("print(xdata(msp.query('INSERT')[0], 'VL_LT_TILING_ROOM'), xdata(tilings()[0], 'VL_LT_TILING_ROOM'))\n"),
            "[(1000, 'A-1-0')] [(1000, 'A-1-0')]\n");
  keep();
  // The number is looked up among the selected entities: the stamp is
  // selected with the tiling (and the room's outline, hence the question).
  run("msgbox yes\ndialog 314: expect 1413 text \"102\"; press 1383; expect 1413 text \"\"; expect 1386 enabled; ok\n"
      "_TILINGBYSELECT\nwindow -100,-100 11200,3100\n\n");
  EXPECT_EQ(query("print(xdata(msp.query('INSERT')[0], 'VL_LT_TILING_ROOM'), xdata(tilings()[0], 'VL_LT_TILING_ROOM'))\n"),
            "[(1000, 'A-1-0')] []\n");
}

}  // namespace
