// Height notes drawn in the headless host: the product's vlcore.irx runs
// the test build of the tool module (host/hnote_test_module.cpp), which
// draws the notes of a case file through hnoteData::draw; the saved drawing
// is read back with python3-ezdxf (host/describe_hnotes.py) and compared
// with values worked out by hand. The drawing is in millimetres at 1:100
// (f = 100); the base height comes from the environment.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "hnote_host.h"

namespace fs = std::filesystem;

namespace {

using hnotetest::HnoteDrawing;

using hnotetest::withoutIds;

TEST_F(HnoteDrawing, KindZeroShortAndLongFormsWithTheirLines) {
  const std::string described = draw(
      "[NOTE1]\r\nTYPE=0\r\nLINE=-100,5,100,-5\r\nLINE_ONLY=1\r\n"
      "[NOTE2]\r\nTYPE=0\r\nX=1000\r\nY=2000\r\nLHORZLEN=-11.725\r\nUNDERLINE_DRAW=1\r\nLABEL=abc\r\n"
      "ROUNDING_MARK=1\r\n"
      "[NOTE3]\r\nTYPE=0\r\nX=0\r\nY=5000\r\nLONG=1\r\nUNDERLINE_DRAW=1\r\nVALUE=+5.000\r\nLAYERTXT=TEXTY\r\n",
      "VYSKA_ZAKLADNY=500 ZAKL_POINT='0;0'");
  ASSERT_FALSE(described.empty()) << failure_;
  std::string ids;
  EXPECT_EQ(withoutIds(described, ids),
            "audit 0\n"
            // A line drawn alone before any note: no id, the mark instead.
            "LINE layer=KOTY color=256 from=(-100,0) to=(100,0) xdata=1001:VL_LT_ELEM;1000:DIM_DUCK\n"
            // The short form, shelf to the left: x scale -f, texts right-aligned.
            "INSERT layer=KOTY color=256 at=(1000,2000) scale=-100,100,100 rot=0 anonymous=1 "
            "xdata=1001:VLHNOTEDATA;1070:0;1040:0.001;1070:1;1070:1;1070:1;1001:VL_ASSOCDESC1;1000:#1\n"
            "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=0 "
            "points=(-1.775,1.781)(0,0)(1.775,1.781)(0,0)(0,7.5)(11.725,7.5)\n"
            "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=+2.500 at=(875,2833.6) align=(875,2833.6) "
            "h=250 rot=0 wf=0.8 style=STANDARD halign=2 valign=0 flags=8\n"
            "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=POPIS text=abc at=(875,2666.4) align=(875,2666.4) "
            "h=250 rot=0 wf=0.8 style=STANDARD halign=2 valign=3 flags=8\n"
            "  ATTRIB layer=KOTY_ZNACKA color=256 tag=ZAOKROUHLENI text= at=(-325,2833.6) "
            "align=(-325,2833.6) h=250 rot=0 wf=0.8 style=STANDARD halign=2 valign=0 flags=8\n"
            "  SEQEND layer=0 color=256\n"
            // Its underline: horizontal, f x 5 long, centred on the point.
            "LINE layer=KOTY color=256 from=(1250,2000) to=(750,2000) "
            "xdata=1001:VL_ASSOCDESC1;1000:#1\n"
            // The long form: its XData, no label or mark, VL_LT_ELEM6 on the
            // value, the SEQEND and the underline (along the note, colour 256).
            "INSERT layer=KOTY color=256 at=(0,5000) scale=100,100,100 rot=0 anonymous=1 "
            "xdata=1001:VLHNOTEDATA;1070:0;1040:0.001;1070:1;1070:1;1070:0;1040:7.5;1040:11.725;1070:0;1040:3.55;"
            "1040:1.781;1000:.;1040:1.25;1001:VL_ASSOCDESC1;1000:#2;1001:VL_LT_ELEM6;1000:100\n"
            "  | LWPOLYLINE layer=0 color=256 closed=0 "
            "points=(-1.775,1.781)(0,0)(1.775,1.781)(0,0)(0,7.5)(11.725,7.5)\n"
            "  ATTRIB layer=TEXTY color=256 tag=VYSKA text=+5.000 at=(125,5833.6) "
            "align=(125,5833.6) h=250 rot=0 wf=0.8 style=STANDARD halign=0 valign=0 flags=8 "
            "xdata=1001:VL_LT_ELEM6;1000:100\n"
            "  SEQEND layer=0 color=256 xdata=1001:VL_LT_ELEM6;1000:100\n"
            "LINE layer=KOTY color=256 from=(-250,5000) to=(250,5000) "
            "xdata=1001:VL_ASSOCDESC1;1000:#2;1001:VL_LT_ELEM6;1000:100\n");
  EXPECT_EQ(result("NOTE1", "HIT"), "1");
  EXPECT_EQ(result("NOTE2", "ROUNDED"), "0");
  EXPECT_EQ(result("NOTE3", "MEASURE"), "1") << "the long form's underline turns the record to mode 1";
  std::istringstream words(ids);
  std::string first, second;
  words >> first >> second;
  const std::regex kindZero("HN_0_[0-9]+_[0-9]+");
  EXPECT_TRUE(std::regex_match(first, kindZero)) << first;
  EXPECT_TRUE(std::regex_match(second, kindZero)) << second;
  EXPECT_NE(first, second);
}

TEST_F(HnoteDrawing, DinKindsFlippedAndFilled) {
  const std::string described = draw(
      "[NOTE1]\r\nTYPE=2\r\nX=0\r\nY=-3000\r\n"
      "[NOTE2]\r\nTYPE=1\r\nX=0\r\nY=0\r\nFLIPPED=1\r\nANGLE=90\r\nNUM_ALIGN=0.01\r\nROUNDING_MARK=1\r\n"
      "LINE=-300,-50,-300,50\r\n");
  ASSERT_FALSE(described.empty()) << failure_;
  std::string ids;
  EXPECT_EQ(withoutIds(described, ids),
            "audit 0\n"
            // Kind 2 at 1:100 in millimetres: one LWPOLYLINE and one SOLID,
            // inserted at scale 100; 3000 below the base reads -3.000.
            "INSERT layer=KOTY color=256 at=(0,-3000) scale=100,100,100 rot=0 anonymous=1 "
            "xdata=1001:VLHNOTEDATA;1070:2;1040:0.001;1070:1;1070:1;1070:0;1001:VL_ASSOCDESC1;1000:#1\n"
            "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=0 "
            "points=(-1.775,0)(0,0)(-1.775,1.781)(1.775,1.781)(0,0)(1.775,0)\n"
            "  | SOLID layer=0 color=0 lt=ByBlock lw=-2 corners=(0,0)(-1.775,1.781)(1.775,1.781)(1.775,1.781)\n"
            "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=-3.000 at=(-177.5,-2716.9) "
            "align=(-177.5,-2716.9) h=250 rot=0 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
            "  ATTRIB layer=KOTY_ZNACKA color=256 tag=ZAOKROUHLENI text= at=(1022.5,-2716.9) "
            "align=(1022.5,-2716.9) h=250 rot=0 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
            "  SEQEND layer=0 color=256\n"
            // Kind 1 turned a quarter and flipped: it measures along -x (at
            // the base: an exact zero, no rounding mark), its level line
            // runs along y.
            "INSERT layer=KOTY color=256 at=(0,0) scale=100,100,100 rot=90 anonymous=1 "
            "xdata=1001:VLHNOTEDATA;1070:1;1040:0.01;1070:1;1070:1;1070:1;1001:VL_ASSOCDESC1;1000:#2\n"
            "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=0 "
            "points=(-1.775,0)(0,0)(-1.775,-1.781)(1.775,-1.781)(0,0)(1.775,0)\n"
            "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=%%p0.000 at=(283.1,-177.5) "
            "align=(283.1,-177.5) h=250 rot=90 wf=0.8 style=STANDARD halign=0 valign=3 flags=8\n"
            "  ATTRIB layer=KOTY_ZNACKA color=256 tag=ZAOKROUHLENI text= at=(283.1,1022.5) "
            "align=(283.1,1022.5) h=250 rot=90 wf=0.8 style=STANDARD halign=0 valign=0 flags=8\n"
            "  SEQEND layer=0 color=256\n"
            "LINE layer=KOTY color=256 from=(0,-50) to=(0,50) xdata=1001:VL_ASSOCDESC1;1000:#2\n");
  EXPECT_EQ(result("NOTE2", "MEASURE"), "1");
  EXPECT_EQ(result("NOTE2", "HIT"), "1");
  std::istringstream words(ids);
  std::string first, second;
  words >> first >> second;
  EXPECT_TRUE(std::regex_match(first, std::regex("HN_2_[0-9]+_[0-9]+"))) << first;
  EXPECT_TRUE(std::regex_match(second, std::regex("HN_1_[0-9]+_[0-9]+"))) << second;
}

TEST_F(HnoteDrawing, FramedNoteWithItsCornerLeaderAndItsOwnLeader) {
  const std::string described = draw(
      "[NOTE1]\r\nTYPE=3\r\nX=0\r\nY=-6000\r\nVALUE=Text\r\n"
      "[NOTE2]\r\nTYPE=3\r\nX=0\r\nY=-6000\r\nLINE=5000,-1000,0,0\r\nLINE_ONLY=1\r\n");
  ASSERT_FALSE(described.empty()) << failure_;
  std::string ids;
  EXPECT_EQ(withoutIds(described, ids),
            "audit 0\n"
            "INSERT layer=KOTY color=256 at=(0,-6000) scale=100,100,100 rot=0 anonymous=1 "
            "xdata=1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#1\n"
            "  | LWPOLYLINE layer=0 color=0 lt=ByBlock lw=-2 closed=1 "
            "points=(-7.1125,-3.125)(7.1125,-3.125)(7.1125,3.125)(-7.1125,3.125)\n"
            // The corner leader in block coordinates, inside the block.
            "  | LEADER layer=0 color=0 lt=ByBlock lw=-2 vertices=(-7.1125,-3.125)(0,-6.25) "
            "xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:->_DOT;1070:41;1040:0.25;1002:};"
            "1001:VLHNOTEDATA;1070:3;1001:VL_ASSOCDESC1;1000:#1\n"
            "  ATTRIB layer=0 color=0 lt=ByBlock lw=-2 tag=VYSKA text=Text at=(0,-6000) align=(0,-6000) h=250 "
            "rot=0 wf=0.8 style=STANDARD halign=1 valign=2 flags=8\n"
            "  SEQEND layer=0 color=256\n"
            // The note's own leader, drawn alone after it: the id of the
            // note, from the line start to the north-east corner.
            "LEADER layer=KOTY color=256 vertices=(5000,-1000)(711.25,-5687.5) "
            "xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:->_DOT;1070:41;1040:0.25;1002:};"
            "1001:VL_ASSOCDESC1;1000:#1\n"
            "BLOCK _DOT LINE layer=0 color=256 from=(0,0) to=(0,1000)\n");
  EXPECT_TRUE(std::regex_match(ids, std::regex("HN_3_[0-9]+_[0-9]+\n"))) << ids;
  EXPECT_EQ(result("NOTE2", "LINE_END"), "711.25,-5687.5");
}

TEST_F(HnoteDrawing, TheBaseHeightCommandHandsOffOnThisHost) {
  // vlcore reports the third host kind, whose base height another plug-in
  // stores: without vlsupp.irx the command stores nothing, and the values
  // still follow the environment's base.
  const std::string described = draw("[NOTE1]\r\nTYPE=1\r\nX=0\r\nY=1000\r\n",
                                     "VYSKA_ZAKLADNY=500 ZAKL_POINT='0;0'", "HNOTESAVEVARSDWG\n");
  ASSERT_FALSE(described.empty()) << failure_;
  EXPECT_EQ(result("NOTE1", "VALUE_TEXT"), "+1.500");
  const std::string log = vl::testing::readFile(dir_ / "session.log");
  EXPECT_NE(log.find("command: HNOTESAVEVARSDWG\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("z\xC3\xA1kladny"), std::string::npos) << "no prompt of its own:\n" << log;
}

}  // namespace
