// Domes end to end in the headless host: the dome curve with its heights
// in XData, its description, the dialog keeping the lower height below the
// upper one, and descDome on curves with and without the heights.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using DomeHost = draftingHost;

// Every entity with its XData; texts with their alignment; leaders with
// their vertices.
const char kDomes[] = R"(for e in msp:
    t = e.dxftype()
    if t == "TEXT": print("TEXT", e.dxf.layer, repr(e.dxf.text), p(e.dxf.insert), n(e.dxf.height), e.dxf.get("halign", 0), e.dxf.get("valign", 0))
    elif t == "LEADER": print("LEADER", e.dxf.layer, " ".join(p(v) for v in e.vertices))
    else: print(entity(e))
)";

TEST_F(DomeHost, EqualHeightsDrawALineAndTheDescriptionReadsThemTwice) {
  drawing("");
  // Description point right of the crown: left-aligned texts, landing to
  // the right (text height 2.5 mm at 1:100 is 250).
  std::string log = run("dialog 313: set 1285 \"2000\"; set 1264 \"2000\"; check 1394 off; ok\n"
                        "MAKEDOME\n0,0\n4000,0\n2000,500\n3000,1000\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  std::string drawn = query(kDomes);
  EXPECT_NE(drawn.find("LINE KLENBY 256 0,0 4000,0 [('VL_DOME', [(1040, 2000.0), (1040, 2000.0)])]\n"),
            std::string::npos)
      << drawn;
  EXPECT_NE(drawn.find("TEXT KLENBY_POPIS 'p=2000' 3250,1100 250 0 0\n"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("TEXT KLENBY_POPIS 'v=2000' 3250,900 250 0 3\n"), std::string::npos) << drawn;
  // The landing: the text height and the longer text's frame (6 characters
  // x 2.5 x 0.9 x 0.8 mm), 1330 at 1:100.
  EXPECT_NE(drawn.find("LEADER KLENBY_POPIS 2000,0 3000,1000 4330,1000\n"), std::string::npos) << drawn;
}

TEST_F(DomeHost, TheCrownTakesTheSideOfThePointAndTheLeftOnTheSpan) {
  struct crownCase {
    const char* what;
    const char* side;
    const char* arc;
  } cases[] = {
      // rise 500 over a span of 4000: radius 4250.
      {"on the span: left of p1 -> p2", "2000,0", "ARC KLENBY 256 2000,-3750 4250 61.9275 118.072 "},
      {"below", "2000,-100", "ARC KLENBY 256 2000,3750 4250 241.928 298.072 "},
  };
  for (const crownCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing("");
    std::string log = run("dialog 313: set 1285 \"2000\"; set 1264 \"2500\"; check 1394 off; ok\n"
                          "MAKEDOME\n0,0\n4000,0\n" + std::string(c.side) + "\nescape\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    std::string drawn = query(kDomes);
    EXPECT_NE(drawn.find(c.arc), std::string::npos) << drawn;
  }
}

TEST_F(DomeHost, AMetreDrawingLabelsInMillimetresAndALeftPointAlignsRight) {
  drawing("", 1.0);
  std::string log = run("dialog 313: set 1285 \"2.5\"; set 1264 \"3.1\"; check 1394 off; ok\n"
                        "MAKEDOME\n0,0\n4,0\n2,1\n-1,2\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  std::string drawn = query(kDomes);
  // Text height 2.5 mm at 1:100 in metres is 0.25; left of the crown the
  // texts are right-aligned and the landing points left.
  EXPECT_NE(drawn.find("TEXT KLENBY_POPIS 'p=2500' -1.25,2.1 0.25 2 0\n"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("TEXT KLENBY_POPIS 'v=3100' -1.25,1.9 0.25 2 3\n"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("LEADER KLENBY_POPIS 2,0.6 -1,2 -2.33,2\n"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("[('VL_DOME', [(1040, 2500.0), (1040, 3100.0)])]"), std::string::npos) << drawn;
}

TEST_F(DomeHost, TheDialogKeepsTheLowerHeightBelowTheUpperOne) {
  drawing("");
  std::string log = run("dialog 313: set 1264 \"2000\"; set 1285 \"3000\"; expect 1264 text \"3000\"; "
                        "set 1264 \"1000\"; expect 1285 text \"1000\"; expect 1367 text \"0.000\"; "
                        "set 1264 \"1500\"; expect 1367 text \"500.000\"; check 1394 off; ok\n"
                        "MAKEDOME\n0,0\n4000,0\n2000,500\nescape\n"
                        // The stored heights come back; the cancelled description keeps the dome.
                        "dialog 313: expect 1285 text \"1000\"; expect 1264 text \"1500\"; cancel\n"
                        "MAKEDOME\n0,0\n4000,0\n2000,500\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  std::string drawn = query(kDomes);
  EXPECT_NE(drawn.find("ARC KLENBY 256 "), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("[('VL_DOME', [(1040, 1000.0), (1040, 1500.0)])]"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("TEXT"), std::string::npos) << drawn;
  EXPECT_NE(readDat("DOME.ini").find("[DOME_1.000]"), std::string::npos) << readDat("DOME.ini");
}

TEST_F(DomeHost, DescribingALineAsksTheHeightsADomeAsksNothing) {
  drawing("msp.add_line((0, 0), (4000, 0))");
  std::string log = run("dialog 313: expect 1368 check on; expect 1368 disabled; set 1285 \"2000\"; "
                        "set 1264 \"2200\"; check 1394 off; ok\n"
                        "DESCDOME\npick 1000,0\n3000,1000\n"
                        // Now a dome: no dialog, its heights read back.
                        "DESCDOME\npick 1000,0\n1000,-1000\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(log.find("dialog 313 \"Klenba\" -> 1\nnote: dialog 313"), std::string::npos) << log;
  std::string drawn = query(kDomes);
  EXPECT_NE(drawn.find("LINE 0 256 0,0 4000,0 [('VL_DOME', [(1040, 2000.0), (1040, 2200.0)])]\n"),
            std::string::npos)
      << drawn;
  EXPECT_NE(drawn.find("LEADER KLENBY_POPIS 2000,0 3000,1000 "), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("LEADER KLENBY_POPIS 2000,0 1000,-1000 "), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("TEXT KLENBY_POPIS 'v=2200' 750,-1100 250 2 3\n"), std::string::npos) << drawn;
}

TEST_F(DomeHost, NoCurveOrNoDrawingUnitsPutTheEntityBack) {
  struct backCase {
    const char* what;
    const char* body;
    double units;
    const char* script;
  } cases[] = {
      {"a text is no curve", "msp.add_text('A', dxfattribs={'insert': (0, 0), 'height': 100})", 1000,
       "DESCDOME\npick 10,10\n"},
      {"a line in a drawing without units", "msp.add_line((0, 0), (4000, 0))", 0, "DESCDOME\npick 1000,0\n"},
      {"a new dome in a drawing without units", "msp.add_line((0, 0), (4000, 0))", 0,
       "MAKEDOME\n0,0\n4000,0\n2000,500\n"},
  };
  for (const backCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.body, c.units);
    std::string before = query(kDomes, "in.dxf");
    std::string log = run(c.script);
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(log.find("dialog 313"), std::string::npos) << log;
    EXPECT_EQ(query(kDomes), before);
  }
}

}  // namespace
}  // namespace draftingTest
