// The three point commands end to end: vlcore.irx in the headless host runs
// vltools.vmx's POINTIMPORT, POINTINSERT and POINTREFRESH with their dialog
// answered by the script; ezdxf builds the drawings and the block marks and
// reads the saved drawing back.
#include <filesystem>
#include <iostream>
#include <fstream>
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

namespace fs = std::filesystem;

class PointCommandsHost : public draftingHost {
 protected:
  // A file under C:\data of the data root; its home-system path.
  std::string dataFile(const std::string& name, const std::string& text) {
    fs::create_directories(dir_ / "drives/c/data");
    std::ofstream(dir_ / "drives/c/data" / name, std::ios::binary) << text;
    return "C:\\\\data\\\\" + name;
  }

  // run, with the table-exporting caller PTCALLER.IRX loaded after vlcore.
  std::string runWithCaller(const std::string& script) {
    fs::create_symlink(fs::path(VL_RUN_DIR) / "PTCALLER.IRX", dir_ / "program" / "PTCALLER.IRX");
    std::ofstream(dir_ / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --plugin program/PTCALLER.IRX --program-folder program --data-root drives"
        " --registry registry.txt --drawing in.dxf --script session.scr --log session.log --output out.dxf",
        dir_, "VL_REGISTRY_FILE='" + (dir_ / "registry.txt").string() + "'");
    exitCode_ = ran.exitCode;
    output_ = ran.output;
    return vl::testing::readFile(dir_ / "session.log");
  }
};

// Every point and label: type, layer, the point's number (or the block),
// the label's text, and the position.
const char kPoints[] = R"(def q(v):
    return p(v) + "," + n(v[2])
def number(e):
    x = e.get_xdata("_VL_POINT_INSERT")
    return x[1].value if len(x) > 1 else "-"
for e in msp:
    t = e.dxftype()
    if t == "POINT": print("POINT", e.dxf.layer, q(e.dxf.location), number(e))
    elif t == "INSERT": print("INSERT", e.dxf.layer, e.dxf.name, q(e.dxf.insert), number(e))
    elif t == "TEXT": print("TEXT", e.dxf.layer, repr(e.dxf.text), p(e.dxf.insert))
    else: print(entity(e))
)";

const char kPointsFile[] = "1 10.5 20 300.25 A\n2 abc 20 1 B\n* poznamka\n3 30 40 2 C\n";

TEST_F(PointCommandsHost, ImportListsTheRejectedLinesAndDrawsTheGoodOnes) {
  std::string file = dataFile("body.txt", kPointsFile);
  drawing("");
  // The errors list: line 2, its X column (the scan began at offset 2).
  std::string log = run("dialog 199: set 1059 \"" + file + "\"; ok\n"
                        "dialog 200: expect 1319 count 1; select 1319 #0; expect 1319 text \"2\"; ok\n"
                        "POINTIMPORT\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kPoints),
            "POINT 0 10500,20000,300250 1\n"
            "TEXT 0 '1' 10500,20250\n"
            "TEXT 0 'A' 10500,19750\n"
            "POINT 0 30000,40000,2000 3\n"
            "TEXT 0 '3' 30000,40250\n"
            "TEXT 0 'C' 30000,39750\n");
}

TEST_F(PointCommandsHost, TheBrowseButtonTakesTheChosenFile) {
  std::string file = dataFile("body.txt", "1 10 20 0\n");
  drawing("");
  std::string log = run("file \"" + file + "\"\n"
                        "dialog 199: press 1303; expect 1059 text \"" + file + "\"; ok\nPOINTIMPORT\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(readDat("PointImport.DAT").find("body.txt"), std::string::npos) << readDat("PointImport.DAT");
  EXPECT_EQ(query(kPoints), "POINT 0 10000,20000,0 1\nTEXT 0 '1' 10000,20250\n");  // no code in the line
}

TEST_F(PointCommandsHost, ImportStaysOpenWithoutAcceptedLines) {
  struct stayCase {
    const char* what;
    const char* text;
    const char* errors;  // the answer of the errors list
  } cases[] = {
      {"no acceptable line", "1 abc 2 3 A\n* nic\n", "ok"},
      {"rejected lines not accepted", kPointsFile, "cancel"},
  };
  for (const stayCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = dataFile("body.txt", c.text);
    drawing("msp.add_line((0, 0), (100, 0))");
    // OK leaves the dialog open; the script's Cancel then closes it.
    std::string log = run("dialog 199: set 1059 \"" + file + "\"; ok; expect 1059 text \"" + file +
                          "\"; cancel\n"
                          "dialog 200: " + c.errors + "\n"
                          "POINTIMPORT\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_NE(log.find("dialog 199 \"Import bodů\" -> 2"), std::string::npos) << log;
    EXPECT_EQ(query(kPoints), "LINE 0 256 0,0 100,0\n");
  }
}

TEST_F(PointCommandsHost, InsertNumbersRepeatedPointsOnTheCurrentLayer) {
  drawing("doc.layers.add('BODY')");
  std::string log = run(
      "_-LAYER\n_S\nBODY\n\n"
      "dialog 357: set 1480 \"0009\"; set 1481 \"K\"; check 1394; ok\n"
      "dialog 357: expect 1480 text \"0010\"; expect 1394 check on; ok\n"
      "dialog 357: expect 1480 text \"0011\"; ok\n"
      "dialog 357: expect 1480 text \"0012\"; cancel\n"
      "POINTINSERT\n100,200\n300,400\n500,600\n"
      // Cancel did not record a number; a cancelled point prompt keeps the
      // point placed before.
      "dialog 357: expect 1480 text \"0012\"; check 1394 off; check 1309 off; ok\n"
      "POINTINSERT\n700,800\n"
      "dialog 357: expect 1480 text \"0013\"; check 1394; ok\n"
      "dialog 357: expect 1480 text \"0014\"; ok\n"
      "POINTINSERT\n900,1000\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kPoints),
            "POINT BODY 100,200,0 0009\n"
            "TEXT BODY '0009' 100,450\n"
            "TEXT BODY 'K' 100,-50\n"
            "POINT BODY 300,400,0 0010\n"
            "TEXT BODY '0010' 300,650\n"
            "TEXT BODY 'K' 300,150\n"
            "POINT BODY 500,600,0 0011\n"
            "TEXT BODY '0011' 500,850\n"
            "TEXT BODY 'K' 500,350\n"
            "POINT BODY 700,800,0 0012\n"
            "TEXT BODY '0012' 700,1050\n"
            "POINT BODY 900,1000,0 0013\n"
            "TEXT BODY '0013' 900,1250\n");
}


// The import of a file as lines of a script, with the given actions before
// OK (and the list of rejected lines accepted when there is one).
std::string importScript(const std::string& file, const std::string& actions = "", bool rejected = false) {
  return "dialog 199: set 1059 \"" + file + "\"; " + actions + "ok\n" + (rejected ? "dialog 200: ok\n" : "") +
         "POINTIMPORT\n";
}

TEST_F(PointCommandsHost, RefreshRedrawsThePointsAndGivesTheOtherEntitiesBack) {
  std::string file = dataFile("body.txt", kPointsFile);
  drawing("msp.add_line((0, 0), (5000, 0), dxfattribs={'layer': 'STENY'})");
  // A cancelled selection takes the whole drawing; the number labels move
  // to 5 mm above, the code labels to 2.5 mm below, the line stays as it
  // was. (The host stand-in keeps a centred text's group 10 at its
  // alignment point, so the offsets read back lie half a text height
  // higher than drawn: the test types both.)
  std::string log = run(importScript(file, "", true) +
                        "dialog 361: expect 1307 check on; expect 1289 text \"0\"; "
                        "expect 1512 check off; expect 1306 text \"0\"; set 1290 \"5\"; set 1292 \"-2,5\"; ok\n"
                        "POINTREFRESH\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kPoints),
            "LINE STENY 256 0,0 5000,0\n"
            "POINT 0 10500,20000,300250 1\n"
            "TEXT 0 '1' 10500,20500\n"
            "TEXT 0 'A' 10500,19750\n"
            "POINT 0 30000,40000,2000 3\n"
            "TEXT 0 '3' 30000,40500\n"
            "TEXT 0 'C' 30000,39750\n");

  // Cancel puts every selected entity back as it was.
  fs::copy_file(dir_ / "out.dxf", dir_ / "in.dxf", fs::copy_options::overwrite_existing);
  std::string before = query(kPoints, "in.dxf");
  log = run("dialog 361: set 1290 \"10\"; cancel\nPOINTREFRESH\nwindow -100000,-100000 100000,100000\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kPoints), before);
}

TEST_F(PointCommandsHost, RefreshShowsTheKeepEntryWhereThePointsDiffer) {
  std::string first = dataFile("a.txt", "1 10 20 0\n");
  std::string second = dataFile("b.txt", "2 30 40 0\n");
  drawing("");
  std::string log = run(importScript(first) + importScript(second, "set 1290 \"5\"; "));
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  fs::copy_file(dir_ / "out.dxf", dir_ / "in.dxf", fs::copy_options::overwrite_existing);
  std::string before = query(kPoints, "in.dxf");
  // The y offsets differ: left at the keep entry each label keeps its own;
  // the x offset is shared.
  // (Each keeps the centre read back, which the host stand-in puts half a
  // text height, 125, above the drawn alignment point.)
  log = run("dialog 361: expect 1290 text \"<ponechat>\"; expect 1289 text \"0\"; "
            "expect 1290 count 1; ok\nPOINTREFRESH\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(before,
            "POINT 0 10000,20000,0 1\n"
            "TEXT 0 '1' 10000,20250\n"
            "POINT 0 30000,40000,0 2\n"
            "TEXT 0 '2' 30000,40500\n");
  EXPECT_EQ(query(kPoints),
            "POINT 0 10000,20000,0 1\n"
            "TEXT 0 '1' 10000,20375\n"
            "POINT 0 30000,40000,0 2\n"
            "TEXT 0 '2' 30000,40625\n");
  // The keep entry is not stored in the history.
  EXPECT_EQ(readDat("PointImport.DAT").find("ponechat"), std::string::npos) << readDat("PointImport.DAT");

  // A typed value moves every label to it.
  log = run("dialog 361: set 1290 \"1\"; ok\nPOINTREFRESH\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kPoints),
            "POINT 0 10000,20000,0 1\n"
            "TEXT 0 '1' 10000,20100\n"
            "POINT 0 30000,40000,0 2\n"
            "TEXT 0 '2' 30000,40100\n");
}

TEST_F(PointCommandsHost, RefreshWithoutAGoodPointPutsTheSelectionBack) {
  struct backCase {
    const char* what;
    const char* body;
    const char* message;
  } cases[] = {
      {"no point", "msp.add_line((0, 0), (100, 0))", "Ve výběru není žádný bod."},
      // A point whose XData lacks its number, code and surveyed point.
      {"incomplete point",
       "doc.appids.add('_VL_POINT_INSERT')\n"
       "msp.add_line((0, 0), (100, 0))\n"
       "msp.add_point((50, 50)).set_xdata('_VL_POINT_INSERT', [(1000, '1_50,50,0_0')])\n"
       "msp.add_circle((10, 10), 5)",
       "Data bodu jsou neúplná"},
  };
  for (const backCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.body);
    std::string before = query(kPoints, "in.dxf");
    std::string log = run("POINTREFRESH\nwindow -1000,-1000 1000,1000\n\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_EQ(log.find("dialog 361"), std::string::npos) << log;
    EXPECT_EQ(query(kPoints), before);
  }
}

TEST_F(PointCommandsHost, BlockMarksComeFromTheLibraryFolder) {
  // The blocks library at C:\bloky with two marks written by ezdxf.
  fs::path marks = dir_ / "drives/c/bloky" / "Značky vytyčovacích bodů";
  fs::create_directories(marks);
  writeDat("Library.ini", "[LIBRARY_PATHS]\r\nBLOCKS_LIBRARY=C:\\bloky\r\n");
  std::string script =
      "import sys, ezdxf\n"
      "folder = sys.argv[1]\n"
      "doc = ezdxf.new('R2010'); m = doc.modelspace()\n"
      "m.add_line((-1, -1), (1, 1)); m.add_line((-1, 1), (1, -1))\n"
      "doc.saveas(folder + '/Kriz.dxf')\n"
      "doc = ezdxf.new('R2010'); doc.modelspace().add_circle((0, 0), 1)\n"
      "doc.saveas(folder + '/Kruh.v1.dxf')\n";
  vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {marks.string()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // The stored block name in other letters selects its mark.
  writeDat("PointImport.DAT", "[PointImportDlg_Lasts]\r\nBLOCK_NAME=KRIZ\r\nBLOCK_ENABLE=1\r\n");
  std::string file = dataFile("body.txt", "1 10 20 0\n2 30 40 0\n");
  drawing("");
  std::string log = run("dialog 199: set 1059 \"" + file + "\"; expect 1439 count 2; expect 1512 check on; "
                        "expect 1439 text \"Kriz\"; check 1305 off; ok\nPOINTIMPORT\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kPoints + std::string("for e in doc.blocks.get('Kriz'): print(' ', entity(e))\n")),
            "INSERT 0 Kriz 10000,20000,0 1\n"
            "TEXT 0 '1' 10000,20250\n"
            "INSERT 0 Kriz 30000,40000,0 2\n"
            "TEXT 0 '2' 30000,40250\n"
            "  LINE 0 256 -1,-1 1,1\n"
            "  LINE 0 256 -1,1 1,-1\n");

  // Points mixed with block references open the block box indeterminate.
  fs::copy_file(dir_ / "out.dxf", dir_ / "in.dxf", fs::copy_options::overwrite_existing);
  std::string more = dataFile("more.txt", "3 50 60 0\n");
  log = run(importScript(more, "check 1512 off; check 1305 off; ") +
            "dialog 361: expect 1512 check mixed; expect 1439 count 3; cancel\nPOINTREFRESH\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
}

TEST_F(PointCommandsHost, ATableExportingCallerListsThePointsOfTheSelection) {
  std::string file = dataFile("body.txt", kPointsFile);
  drawing("msp.add_line((0, 0), (100000, 100000))");
  std::string log = runWithCaller(importScript(file, "", true) + "PTTABLE\nwindow 0,0 35000,45000\n\n" +
                                  // A selection without a point: no rows.
                                  "PTTABLE\npick 50000,50000\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  // The line is no point; the drawing keeps everything.
  EXPECT_NE(log.find("print: PTTABLE: refresh 1, rows 2 \n"
                     "print: PTTABLE: 10500 20000 300250 '1' 'A' \n"
                     "print: PTTABLE: 30000 40000 2000 '3' 'C' \n"
                     "print: PTTABLE: release 1, context cleared \n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("print: PTTABLE: refresh 1, rows 0 \nprint: PTTABLE: release 1, context cleared \n"),
            std::string::npos)
      << log;
  EXPECT_EQ(query("print(len(msp))\n"), "7\n");
}

}  // namespace
}  // namespace draftingTest
