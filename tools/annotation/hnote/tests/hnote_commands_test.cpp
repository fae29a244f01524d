// The height-note commands of the product's vltools.vmx in the headless
// host: placement with its arguments, the edit and update commands over
// notes the test build draws, the drawing entries for other modules called
// from a test caller that owns the builder, and the two dialogs driven by
// the host script. Drawings are read back with python3-ezdxf, settings
// files with configparser.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

#include "hnote_host.h"

namespace {

using hnotetest::HnoteDrawing;
using hnotetest::withoutIds;

TEST_F(HnoteDrawing, PaintArgumentsChooseKindAngleAndSide) {
  const std::string described = run(
      "PHN_0_178\n0,0\nescape\n"
      "PHN_0_176\n1000,0\nescape\n"
      "PHN_1_M90\n2000,0\nescape\n"
      "PHN_0_0_1\n3000,0\nescape\n"
      "dialog 311: set 1285 \"A\"; check 1394 off; ok\n"
      "PHN_5_30\n5000,0\n"
      "dialog 311: set 1285 \"B\"; check 1394 off; ok\n"
      "PHN_ONE\n6000,0\n"
      "dialog 311: set 1285 \"C\"; check 1394 off; ok\n"
      "PHN_M1_0\n7000,0\n"
      "dialog 311: set 1285 \"D\"; check 1394 off; ok\n"
      "PHN_3_0_1\n8000,0\n8000,2000\n");
  ASSERT_FALSE(described.empty()) << failure_;
  std::string ids;
  // 178 degrees: flipped, turned to -2; 176: as it is; DIN 1 at -90:
  // flipped at 90; a third argument with kind 0 asks for no leader; kinds 5
  // and -1 and a single argument place GP notes (the jig moves each with
  // its text); with the leader flag the leader runs from the picked point
  // to the frame's nearest corner with the note's id.
  EXPECT_EQ(withoutIds(described, ids),
      "audit 0\n"
      "INSERT layer=KOTY color=256 at=(0,0) scale=100,100,100 rot=-2 anonymous=1 xdata=1001:VLHNOTEDATA;1070:0;1040:0.001;1070:1;1070:1;1070:0;1001:VL_ASSOCDESC1;1000:#1\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=0 points=(-1.775,-1.781)(0,0)(1.775,-1.781)(0,0)(0,-7.5)(11.725,-7.5)\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=%%p0.000 at=(101.6668,-670.3565) align=(101.6668,-670.3565) h=250 rot=-2 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=POPIS text= at=(95.8316,-837.4546) align=(95.8316,-837.4546) h=250 rot=-2 wf=0.8 style=STANDARD halign=0 valign=3 flags=8\n"
      "  ATTRIB layer=KOTY_ZNACKA color=256 tag=ZAOKROUHLENI text= at=(1300.9358,-712.2359) align=(1300.9358,-712.2359) h=250 rot=-2 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
      "  SEQEND layer=0 color=256\n"
      "INSERT layer=KOTY color=256 at=(1000,0) scale=100,100,100 rot=176 anonymous=1 xdata=1001:VLHNOTEDATA;1070:0;1040:0.001;1070:1;1070:1;1070:0;1001:VL_ASSOCDESC1;1000:#2\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=0 points=(-1.775,1.781)(0,0)(1.775,1.781)(0,0)(0,7.5)(11.725,7.5)\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=%%p0.000 at=(817.1555,-822.8498) align=(817.1555,-822.8498) h=250 rot=176 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=POPIS text= at=(828.8188,-656.0571) align=(828.8188,-656.0571) h=250 rot=176 wf=0.8 style=STANDARD halign=0 valign=3 flags=8\n"
      "  ATTRIB layer=KOTY_ZNACKA color=256 tag=ZAOKROUHLENI text= at=(-379.9214,-739.1421) align=(-379.9214,-739.1421) h=250 rot=176 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
      "  SEQEND layer=0 color=256\n"
      "INSERT layer=KOTY color=256 at=(2000,0) scale=100,100,100 rot=90 anonymous=1 xdata=1001:VLHNOTEDATA;1070:1;1040:0.001;1070:1;1070:1;1070:0;1001:VL_ASSOCDESC1;1000:#3\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=0 points=(-1.775,0)(0,0)(-1.775,-1.781)(1.775,-1.781)(0,0)(1.775,0)\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=-2.000 at=(2283.1,-177.5) align=(2283.1,-177.5) h=250 rot=90 wf=0.8 style=STANDARD halign=0 valign=3 flags=8\n"
      "  ATTRIB layer=KOTY_ZNACKA color=256 tag=ZAOKROUHLENI text= at=(2283.1,1022.5) align=(2283.1,1022.5) h=250 rot=90 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
      "  SEQEND layer=0 color=256\n"
      "INSERT layer=KOTY color=256 at=(3000,0) scale=100,100,100 rot=0 anonymous=1 xdata=1001:VLHNOTEDATA;1070:0;1040:0.001;1070:1;1070:1;1070:0;1001:VL_ASSOCDESC1;1000:#4\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=0 points=(-1.775,1.781)(0,0)(1.775,1.781)(0,0)(0,7.5)(11.725,7.5)\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=%%p0.000 at=(3125,833.6) align=(3125,833.6) h=250 rot=0 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=POPIS text= at=(3125,666.4) align=(3125,666.4) h=250 rot=0 wf=0.8 style=STANDARD halign=0 valign=3 flags=8\n"
      "  ATTRIB layer=KOTY_ZNACKA color=256 tag=ZAOKROUHLENI text= at=(4325,833.6) align=(4325,833.6) h=250 rot=0 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
      "  SEQEND layer=0 color=256\n"
      "INSERT layer=KOTY color=256 at=(5000,0) scale=100,100,100 rot=30 anonymous=1 xdata=1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#5\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=1 points=(-7.1125,-3.125)(7.1125,-3.125)(7.1125,3.125)(-7.1125,3.125)\n"
      "  | LEADER layer=0 color=0 lt=ByBlock lw=-2 vertices=(-7.1125,-3.125)(0,-6.25) xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:->_DOT;1070:41;1040:0.25;1002:};1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#5\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=A at=(5000,0) align=(5000,0) h=250 rot=30 wf=0.8 style=STANDARD halign=1 valign=2 flags=8\n"
      "  SEQEND layer=KOTY color=256\n"
      "INSERT layer=KOTY color=256 at=(6000,0) scale=100,100,100 rot=0 anonymous=1 xdata=1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#6\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=1 points=(-7.1125,-3.125)(7.1125,-3.125)(7.1125,3.125)(-7.1125,3.125)\n"
      "  | LEADER layer=0 color=0 lt=ByBlock lw=-2 vertices=(-7.1125,-3.125)(0,-6.25) xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:->_DOT;1070:41;1040:0.25;1002:};1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#6\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=B at=(6000,0) align=(6000,0) h=250 rot=0 wf=0.8 style=STANDARD halign=1 valign=2 flags=8\n"
      "  SEQEND layer=KOTY color=256\n"
      "INSERT layer=KOTY color=256 at=(7000,0) scale=100,100,100 rot=0 anonymous=1 xdata=1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#7\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=1 points=(-7.1125,-3.125)(7.1125,-3.125)(7.1125,3.125)(-7.1125,3.125)\n"
      "  | LEADER layer=0 color=0 lt=ByBlock lw=-2 vertices=(-7.1125,-3.125)(0,-6.25) xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:->_DOT;1070:41;1040:0.25;1002:};1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#7\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=C at=(7000,0) align=(7000,0) h=250 rot=0 wf=0.8 style=STANDARD halign=1 valign=2 flags=8\n"
      "  SEQEND layer=KOTY color=256\n"
      "INSERT layer=KOTY color=256 at=(8000,0) scale=100,100,100 rot=0 anonymous=1 xdata=1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#8\n"
      "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=1 points=(-7.1125,-3.125)(7.1125,-3.125)(7.1125,3.125)(-7.1125,3.125)\n"
      "  | LEADER layer=0 color=0 lt=ByBlock lw=-2 vertices=(-7.1125,-3.125)(0,-6.25) xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:->_DOT;1070:41;1040:0.25;1002:};1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#8\n"
      "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=D at=(8000,0) align=(8000,0) h=250 rot=0 wf=0.8 style=STANDARD halign=1 valign=2 flags=8\n"
      "  SEQEND layer=KOTY color=256\n"
      "LEADER layer=KOTY color=256 vertices=(8000,2000)(8711.25,312.5) xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:->_DOT;1070:41;1040:0.25;1002:};1001:VL_ASSOCDESC1;1000:#8\n"
      "BLOCK _DOT LINE layer=0 color=256 from=(0,0) to=(0,1000)\n");
  EXPECT_TRUE(std::regex_match(ids, std::regex("HN_0_\\S+ HN_0_\\S+ HN_1_\\S+ HN_0_\\S+( HN_3_\\S+){4}\n"))) << ids;
}

}  // namespace

namespace {

using hnotetest::HnoteDrawing;

// The keys of a report section as "KEY=value" lines, in the file's order.
std::string section(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::string line, out;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inside = line == "[" + name + "]";
      continue;
    }
    if (inside) out += line + " ";
  }
  return out;
}

TEST_F(HnoteDrawing, NotesReadBackAsTheyWereDrawn) {
  writeCase(
      "[NOTE1]\r\nTYPE=0\r\nX=0\r\nY=0\r\nVALUE=+1,235\r\nROUNDING_MARK=1\r\nNUM_ALIGN=0.005\r\nPOSITIVE_PLUS=0\r\n"
      "[NOTE2]\r\nTYPE=0\r\nX=1000\r\nLHORZLEN=-11.725\r\n"
      "[NOTE3]\r\nTYPE=0\r\nX=2000\r\nFLIPPED=1\r\n"
      "[NOTE4]\r\nTYPE=0\r\nX=3000\r\nLVERTLEN=0\r\n"
      "[NOTE5]\r\nTYPE=0\r\nX=4000\r\nARROWNAME=3\r\n"
      "[NOTE6]\r\nTYPE=1\r\nX=5000\r\nFLIPPED=1\r\nPLUS_MINUS_ZERO=0\r\n"
      "[NOTE7]\r\nTYPE=2\r\nX=6000\r\nY=1000\r\n"
      "[NOTE8]\r\nTYPE=3\r\nX=7000\r\nVALUE=Text\r\nCXSIZE=20\r\n");
  ASSERT_FALSE(run("HNOTETEST\nC:\\cases\\case.ini\nHNOTEREAD\nC:\\cases\\read.ini\n").empty()) << failure_;
  const std::string report = vl::testing::readFile(dir_ / "drives/c/cases/read.ini");
  const std::string common = "PLUS_MINUS_ZERO=1 ROUNDING_MARK=0 DELIM=. ";
  struct expected {
    const char* section;
    std::string keys;
  } cases[] = {
      {"READ1", "TYPE=0 FLIPPED=0 LVERTLEN=7.5 LHORZLEN=11.725 HXLEN=3.55 HYLEN=1.781 TEXTDISTX=1.25 TEXTDISTY=0.836 "
                "CXSIZE=0 CYSIZE=0 NUM_ALIGN=0.005 POSITIVE_PLUS=0 PLUS_MINUS_ZERO=1 ROUNDING_MARK=1 DELIM=, "
                "VALUE=+1,235 LABEL= HASLINE=0 POINT=0,0 MEASURE=2 "},
      // The shelf to the left: the lengths and the offset take the sign of
      // the x scale.
      {"READ2", "TYPE=0 FLIPPED=0 LVERTLEN=7.5 LHORZLEN=-11.725 HXLEN=-3.55 HYLEN=1.781 TEXTDISTX=-1.25 "
                "TEXTDISTY=0.836 CXSIZE=0 CYSIZE=0 NUM_ALIGN=0.001 POSITIVE_PLUS=1 " + common +
                "VALUE=%%p0.000 LABEL= HASLINE=0 POINT=1000,0 MEASURE=2 "},
      {"READ3", "TYPE=0 FLIPPED=1 LVERTLEN=7.5 LHORZLEN=11.725 HXLEN=3.55 HYLEN=1.781 TEXTDISTX=1.25 "
                "TEXTDISTY=0.836 CXSIZE=0 CYSIZE=0 NUM_ALIGN=0.001 POSITIVE_PLUS=1 " + common +
                "VALUE=%%p0.000 LABEL= HASLINE=0 POINT=2000,0 MEASURE=2 "},
      // No stem: its last segment lies on y = 0, so it reads as flipped.
      {"READ4", "TYPE=0 FLIPPED=1 LVERTLEN=0 LHORZLEN=11.725 HXLEN=3.55 HYLEN=1.781 TEXTDISTX=1.25 "
                "TEXTDISTY=0.836 CXSIZE=0 CYSIZE=0 NUM_ALIGN=0.001 POSITIVE_PLUS=1 " + common +
                "VALUE=%%p0.000 LABEL= HASLINE=0 POINT=3000,0 MEASURE=2 "},
      // Variant 3: the top side and the centre line count as shelf and
      // stem too; lVertLen from M-P3, no text offsets (the defaults stay).
      {"READ5", "TYPE=0 FLIPPED=0 LVERTLEN=5.719 LHORZLEN=11.725 HXLEN=3.55 HYLEN=1.781 TEXTDISTX=1.25 "
                "TEXTDISTY=0.836 CXSIZE=0 CYSIZE=0 NUM_ALIGN=0.001 POSITIVE_PLUS=1 " + common +
                "VALUE=%%p0.000 LABEL= HASLINE=0 POINT=4000,0 MEASURE=2 "},
      {"READ6", "TYPE=1 FLIPPED=1 LVERTLEN=0 LHORZLEN=0 HXLEN=3.55 HYLEN=1.781 TEXTDISTX=0 TEXTDISTY=1.05 "
                "CXSIZE=0 CYSIZE=0 NUM_ALIGN=0.001 POSITIVE_PLUS=1 PLUS_MINUS_ZERO=0 ROUNDING_MARK=0 DELIM=. "
                "VALUE=0.000 LABEL= HASLINE=0 POINT=5000,0 MEASURE=2 "},
      {"READ7", "TYPE=2 FLIPPED=0 LVERTLEN=0 LHORZLEN=0 HXLEN=3.55 HYLEN=1.781 TEXTDISTX=0 TEXTDISTY=1.05 "
                "CXSIZE=0 CYSIZE=0 NUM_ALIGN=0.001 POSITIVE_PLUS=1 " + common +
                "VALUE=+1.000 LABEL= HASLINE=0 POINT=6000,1000 MEASURE=2 "},
      {"READ8", "TYPE=3 FLIPPED=0 LVERTLEN=0 LHORZLEN=0 HXLEN=0 HYLEN=0 TEXTDISTX=0 TEXTDISTY=0 CXSIZE=20 "
                "CYSIZE=6.25 NUM_ALIGN=0.001 POSITIVE_PLUS=1 " + common +
                "VALUE=Text LABEL= HASLINE=0 POINT=7000,0 MEASURE=0 "},
  };
  for (const expected& c : cases) EXPECT_EQ(section(report, c.section), c.keys) << c.section;
  EXPECT_EQ(section(report, "SUMMARY"), "NOTES=8 LEFT=0 ");
}

}  // namespace

namespace {

using hnotetest::HnoteDrawing;
using hnotetest::withoutIds;

// The lines of a description that start with the text.
std::string linesStarting(const std::string& description, const std::string& head) {
  std::istringstream in(description);
  std::string line, out;
  while (std::getline(in, line))
    if (line.rfind(head, 0) == 0) out += line + "\n";
  return out;
}

constexpr const char* kEditMoveOnly = "dialog 312: check 1020 off; check 1360 on; check 1362 off; check 1361 off; ok\n";

TEST_F(HnoteDrawing, MoveKeepsTheComponentAlongTheLevelLine) {
  writeCase("[NOTE1]\r\nTYPE=2\r\nX=0\r\nY=1000\r\n");
  const std::string described = run(std::string("HNOTETEST\nC:\\cases\\case.ini\n") + kEditMoveOnly +
                                    "HNOTE_EDIT\n30,1010\nwindow -1000,-1000 3000,3000\n\n");
  ASSERT_FALSE(described.empty()) << failure_;
  // An upright note follows the new position along x only; its value stays.
  EXPECT_EQ(linesStarting(described, "INSERT"),
            "INSERT layer=KOTY color=256 at=(30,1000) scale=100,100,100 rot=0 anonymous=1 "
            "xdata=1001:VLHNOTEDATA;1070:2;1040:0.001;1070:1;1070:1;1070:0;1001:VL_ASSOCDESC1;1000:#1\n");
  EXPECT_NE(described.find("tag=VYSKA text=+1.000 at=(-147.5,1283.1)"), std::string::npos) << described;
}

TEST_F(HnoteDrawing, SettingsRedrawLeavesEachNoteItsOneLine) {
  writeCase(
      "[NOTE1]\r\nTYPE=0\r\nX=0\r\nY=0\r\nUNDERLINE_DRAW=1\r\nLINE=-500,0,500,0\r\n"
      "[NOTE2]\r\nTYPE=1\r\nX=2000\r\nY=0\r\nLINE=1500,0,2500,0\r\n"
      "[NOTE3]\r\nTYPE=0\r\nX=4000\r\nY=0\r\nUNDERLINE_DRAW=1\r\n");
  const std::string before = run("HNOTETEST\nC:\\cases\\case.ini\n");
  ASSERT_FALSE(before.empty()) << failure_;
  EXPECT_EQ(linesStarting(before, "LINE").size() > 0, true);
  const std::string described = run(
      "HNOTETEST\nC:\\cases\\case.ini\n"
      "dialog 312: check 1020 off; check 1360 off; check 1362 on; check 1361 off; ok\n"
      "HNOTE_EDIT\nwindow -1000,-1000 6000,3000\n\n");
  ASSERT_FALSE(described.empty()) << failure_;
  std::string ids;
  withoutIds(described, ids);
  // The notes come anew with new ids; the underlines are gone (SETTINGS
  // clears them), the level lines come again with the new ids, one each.
  EXPECT_EQ(linesStarting(described, "LINE"),
            "LINE layer=KOTY color=256 from=(-500,0) to=(500,0) xdata=1001:VL_ASSOCDESC1;1000:#1\n"
            "LINE layer=KOTY color=256 from=(1500,0) to=(2500,0) xdata=1001:VL_ASSOCDESC1;1000:#2\n")
      << described;
  EXPECT_EQ(linesStarting(described, "INSERT").size(), linesStarting(before, "INSERT").size());
  std::string beforeIds;
  withoutIds(before, beforeIds);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 'H'), 3) << ids;
  for (std::size_t at = 0; at < ids.size(); at = ids.find(' ', at) == std::string::npos ? ids.size() : ids.find(' ', at) + 1)
    EXPECT_EQ(beforeIds.find(ids.substr(at, ids.find_first_of(" \n", at) - at)), std::string::npos) << "a new id";
}

TEST_F(HnoteDrawing, CancellingTheThirdLinePointLeavesTheDrawing) {
  writeCase("[NOTE1]\r\nTYPE=0\r\nX=0\r\nY=0\r\nLINE=-500,0,500,0\r\n");
  const std::string before = run("HNOTETEST\nC:\\cases\\case.ini\n");
  ASSERT_FALSE(before.empty()) << failure_;
  std::string beforeIds, afterIds;
  const std::string expected = withoutIds(before, beforeIds);
  const std::string described =
      run("HNOTETEST\nC:\\cases\\case.ini\n"
          "dialog 312: check 1020 on; check 1360 off; check 1362 off; check 1361 off; ok\n"
          "HNOTE_EDIT\n0,2000\n1000,2000\nescape\n");
  ASSERT_FALSE(described.empty()) << failure_;
  EXPECT_EQ(withoutIds(described, afterIds), expected) << "the temporary line is erased";
  EXPECT_NE(log().find("note: *Cancel*\ncommand: ERASE"), std::string::npos) << log();
}

TEST_F(HnoteDrawing, UpdateFollowsANewBaseAndKeepsWhatIsNoNote) {
  writeCase(
      "[NOTE1]\r\nTYPE=0\r\nX=0\r\nY=1000\r\n"
      "[NOTE2]\r\nTYPE=0\r\nX=2000\r\nY=1000\r\nLONG=1\r\nVALUE=L1\r\n");
  ASSERT_FALSE(run("HNOTETEST\nC:\\cases\\case.ini\n").empty()) << failure_;
  // Beside the notes: an anonymous block without VLHNOTEDATA, a note of an
  // older version (KACENAD at a quarter of the size factor) and a plain
  // LINE.
  const std::string add = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
anon = doc.blocks.new_anonymous_block()
anon.add_line((0, 0), (1, 1))
msp.add_blockref(anon.name, (5000, 0))
old = doc.blocks.new("KACENAD")
old.add_line((0, 0), (1, -1))
msp.add_blockref("KACENAD", (7000, 0), dxfattribs={"xscale": 25, "yscale": 25})
msp.add_line((9000, 0), (9100, 0))
doc.saveas(sys.argv[2])
)";
  vl::testing::CommandRun added = vl::testing::runPython(
      dir_.string(), add, {(dir_ / "drawing.dxf").string(), (dir_ / "input.dxf").string()});
  ASSERT_EQ(added.exitCode, 0) << added.output;
  const std::string described =
      run("HNOTE_UPDATE\nwindow -1000,-1000 10000,3000\n\nHNOTEREAD\nC:\\cases\\read.ini\n",
          "VYSKA_ZAKLADNY=500 ZAKL_POINT='0;0'", (dir_ / "input.dxf").string());
  ASSERT_FALSE(described.empty()) << failure_;
  EXPECT_NE(described.find("tag=VYSKA text=+1.500"), std::string::npos) << "the value follows the base\n" << described;
  EXPECT_NE(described.find("tag=VYSKA text=L1"), std::string::npos) << "a lintel note keeps its text\n" << described;
  EXPECT_NE(described.find("LINE layer=0 color=256 from=(9000,0) to=(9100,0)"), std::string::npos) << described;
  const std::string report = vl::testing::readFile(dir_ / "drives/c/cases/read.ini");
  // The older block: kind 0, flipped, the defaults of its kind.
  EXPECT_EQ(section(report, "READ3").rfind(
                "TYPE=0 FLIPPED=1 LVERTLEN=7.5 LHORZLEN=11.725 HXLEN=3.55 HYLEN=1.781 TEXTDISTX=1.25 TEXTDISTY=0.836 ", 0),
            0u)
      << report;
  EXPECT_EQ(section(report, "SUMMARY"), "NOTES=3 LEFT=2 ") << "the anonymous block and the LINE are no notes";
  EXPECT_NE(described.find("INSERT layer=0 color=256 at=(5000,0) scale=1,1,1 rot=0 anonymous=1"), std::string::npos)
      << "the anonymous block without VLHNOTEDATA comes back\n" << described;
}

}  // namespace

namespace {

using hnotetest::HnoteDrawing;

// The settings file of the user's data root.
constexpr const char* kSettingsFile = "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D/DAT/hnoteData.ini";

std::string sectionKeys(const std::filesystem::path& file, const char* section) {
  const std::string script = R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='cp1250')
print(dict(c[sys.argv[2]]) if c.has_section(sys.argv[2]) else 'none')
)";
  return vl::testing::runPythonScript(file.parent_path().string(), script, {file.string(), section});
}

TEST_F(HnoteDrawing, EditDialogOptionsAndItsParametersButton) {
  // No section: LINE and MOVE on. Cancel stores nothing.
  // Help without vlhelp.dll beside the host does nothing.
  ASSERT_FALSE(run("dialog 312: expect 1020 check on; expect 1360 check on; expect 1362 check off; "
                   "expect 1361 check off; check 1362 on; press 1013; cancel\nHNOTE_EDIT\n")
                   .empty())
      << failure_;
  EXPECT_EQ(sectionKeys(dir_ / kSettingsFile, "HNOTE_EDIT"), "none\n");
  // The parameters button stores the options; cancelling the parameters
  // brings the edit dialog back with them; there the underline controls are
  // off even for CSN.
  ASSERT_FALSE(run("dialog 312: check 1361 on; check 1020 off; press 1364\n"
                   "dialog 310: select 1285 #0; expect 1459 disabled; expect 1352 disabled; expect 1339 enabled; "
                   "cancel\n"
                   "dialog 312: expect 1361 check on; expect 1020 check off; cancel\nHNOTE_EDIT\n")
                   .empty())
      << failure_;
  EXPECT_EQ(sectionKeys(dir_ / kSettingsFile, "HNOTE_EDIT"),
            "{'MOVE': '1', 'LINE': '0', 'SETTINGS': '0', 'MIRROR': '1'}\n");
  EXPECT_NE(log().find("dialog 310"), std::string::npos) << log();
}

TEST_F(HnoteDrawing, ParametersDialogKindsEnablingDefaultsAndHistory) {
  std::filesystem::create_directories((dir_ / kSettingsFile).parent_path());
  std::ofstream(dir_ / kSettingsFile, std::ios::binary) << "[HNOTE_HISTORY]\r\nLAST_TYPE=2\r\n";
  ASSERT_FALSE(run("dialog 310: expect 1285 selected #2; expect 1459 disabled; expect 1339 disabled; "
                   // DIN 1 -> CSN with an invalid text height stays on DIN 1.
                   "select 1285 #1; set 1342 \"abc\"; select 1285 #0; expect 1285 selected #1; "
                   "set 1342 \"3\"; select 1285 #0; expect 1285 selected #0; expect 1459 enabled; "
                   "expect 1339 enabled; "
                   // Unchecking the underline disables its length.
                   "check 1459 off; expect 1352 disabled; check 1459 on; expect 1352 enabled; "
                   "set 1339 \"20\"; set 1345 \"30\"; press 1356; expect 1339 text \"11,725\"; "
                   "expect 1345 text \"14,225\"; expect 1346 text \"6,25\"; timer 1000; ok\n"
                   "HNOTE_PARAMS\n")
                   .empty())
      << failure_;
  // The kind and the boxes' states (configparser takes "#" keys for
  // comments: the file is read as it stands).
  const std::string history = vl::testing::readFile(dir_ / kSettingsFile);
  EXPECT_NE(history.find("[HNOTE_HISTORY]\r\nLAST_TYPE=0\r\n"), std::string::npos) << history;
  EXPECT_NE(history.find("#1342=2.5\r\n"), std::string::npos) << history;
  EXPECT_NE(history.find("#1345=14.225\r\n"), std::string::npos) << history;
  // The accepted records are saved.
  EXPECT_NE(sectionKeys(dir_ / kSettingsFile, "HNOTE_CSN").find("'LHORZLEN': '11.725'"), std::string::npos);
  // A stored kind outside 0..2 opens the first one.
  std::ofstream(dir_ / kSettingsFile, std::ios::binary) << "[HNOTE_HISTORY]\r\nLAST_TYPE=7\r\n";
  ASSERT_FALSE(run("dialog 310: expect 1285 selected #0; cancel\nHNOTE_PARAMS\n").empty()) << failure_;
}

}  // namespace

namespace {

using hnotetest::HnoteDrawing;

TEST_F(HnoteDrawing, EntriesForOtherModulesDrawIntoTheCallersBuilder) {
  // The lintel settings: a comma as the separator; the default file is read
  // when the name is empty.
  std::filesystem::create_directories((dir_ / kSettingsFile).parent_path());
  std::ofstream(dir_ / kSettingsFile, std::ios::binary) << "[HNOTE_CSN]\r\nTYPE=0\r\nDELIM=,\r\n";
  writeCase(
      "[ISO]\r\nX=0\r\nY=0\r\nVALUE=+2.500\r\nLABEL=abc\r\n"
      "[LINTEL]\r\nFILE=\r\nANGLE=0\r\nFACTOR=-1\r\nX=0\r\nY=3000\r\nTEXT=+1.25\r\n");
  const std::string described =
      run("HNOTEENTRY\nC:\\cases\\case.ini\n");
  ASSERT_FALSE(described.empty()) << failure_;
  const std::string results = vl::testing::readFile(dir_ / "drives/c/cases/case.ini");
  EXPECT_NE(results.find("[ISO]"), std::string::npos);
  EXPECT_NE(section(results, "ISO").find("RESULT=1"), std::string::npos) << results;
  EXPECT_NE(section(results, "LINTEL").find("RESULT=1"), std::string::npos) << results;
  // The isometric entry: a CSN note along the user x axis, not flipped,
  // with the given texts.
  EXPECT_NE(described.find("INSERT layer=KOTY color=256 at=(0,0) scale=100,100,100 rot=0 anonymous=1"),
            std::string::npos) << described;
  EXPECT_NE(described.find("tag=VYSKA text=+2.500"), std::string::npos) << described;
  EXPECT_NE(described.find("tag=POPIS text=abc"), std::string::npos) << described;
  // The lintel: the long form, its shelf to the other side, the separator
  // of the settings.
  EXPECT_NE(described.find("INSERT layer=KOTY color=256 at=(0,3000) scale=-100,100,100 rot=0 anonymous=1 "
                           "xdata=1001:VLHNOTEDATA;1070:0;1040:0.001;1070:1;1070:1;1070:0;1040:7.5;1040:11.725"),
            std::string::npos) << described;
  EXPECT_NE(described.find("tag=VYSKA text=+1,25 "), std::string::npos) << described;
}

}  // namespace
