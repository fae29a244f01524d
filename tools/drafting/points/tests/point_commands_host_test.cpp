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
};

// Every point and label: type, layer, the point's number (or the block),
// the label's text, and the position.
const char kPoints[] = R"(def q(v):
    return p(v) + "," + n(v[2])
for e in msp:
    t = e.dxftype()
    if t == "POINT": print("POINT", e.dxf.layer, q(e.dxf.location), e.get_xdata("_VL_POINT_INSERT")[1].value)
    elif t == "INSERT": print("INSERT", e.dxf.layer, e.dxf.name, q(e.dxf.insert), e.get_xdata("_VL_POINT_INSERT")[1].value)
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

}  // namespace
}  // namespace draftingTest
