// Bubbles drawn in the headless host: the product's vlcore.irx runs the
// test build of the tool module (host/bubble_test_module.cpp), which draws
// the bubbles of a case file through bubbleDraw; the saved drawing is read
// back with python3-ezdxf (host/describe_bubbles.py) and compared with
// values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bubble_host.h"
#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every space-separated token of `expected` is a token of the line.
bool hasAll(const std::string& line, const std::string& expected) {
  std::vector<std::string> tokens;
  std::istringstream words(line);
  for (std::string word; words >> word;) tokens.push_back(word);
  std::istringstream wanted(expected);
  for (std::string word; wanted >> word;)
    if (std::find(tokens.begin(), tokens.end(), word) == tokens.end()) return false;
  return true;
}

// The model-space lines of the n-th bubble (from 0): its INSERT, the
// attributes and SEQEND below it and the entities up to the next INSERT.
std::vector<std::string> bubbleAt(const std::string& drawing, int n) {
  std::vector<std::string> out;
  int seen = -1;
  for (const std::string& line : linesOf(drawing)) {
    if (line.rfind("BLOCK ", 0) == 0 || line.rfind("ids ", 0) == 0) continue;
    if (line.rfind("INSERT ", 0) == 0) ++seen;
    if (seen == n && !(line.rfind("  ", 0) == 0 && out.empty())) out.push_back(line);
  }
  return out;
}

// The lines of the block of that name, the BLOCK line first.
std::vector<std::string> blockNamed(const std::string& drawing, const std::string& name) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : linesOf(drawing)) {
    if (line.rfind("BLOCK ", 0) == 0) in = line.rfind("BLOCK " + name + " ", 0) == 0;
    else if (line.rfind("  ", 0) != 0) in = false;
    if (in) out.push_back(line);
  }
  return out;
}

// The value of "key=" in the line, empty without one.
std::string valueOf(const std::string& line, const std::string& key) {
  std::istringstream words(line);
  for (std::string word; words >> word;)
    if (word.rfind(key + "=", 0) == 0) return word.substr(key.size() + 1);
  return {};
}

// The line's XData begins with `expected` ("xdata=...").
bool xdataBegins(const std::string& line, const std::string& expected) {
  return ("xdata=" + valueOf(line, "xdata")).rfind(expected, 0) == 0;
}

// The XData of a bubble entity: the bubble's n-th id, then items 3 to 11
// (or the first of them).
std::string bubbleXData(int id, unsigned kind, unsigned kindValue, const std::string& rest) {
  return "xdata=1001:VL_SCALED_BUBBLE;1000:#" + std::to_string(id) + ";1001:VL_BUBBLE_VLTOOLS;1070:" +
         std::to_string(kind) + ";1070:" + std::to_string(kindValue) + ";" + rest;
}


class BubbleDrawing : public bubbletest::BubbleHost {};

// A circle and a hexagon at BUBBLE_ANGLE 30, a frame direction that
// rounds to 360, a text divided by its "/", a divided text through a mask:
// the block names, the unit frames inside the blocks, the insert and the
// attributes. SIZE_BY 0 with SIZE_MULTIPLIER 4 and TEXT_HEIGHT 2.5 at 1:100
// in millimetres: R = 4 x 2.5 / 2 x 100 = 500, texts 250 high, d = 0.5 x 250.
TEST_F(BubbleDrawing, BlockNamesFramesAndTexts) {
  const std::string common =
      "KIND=3\nSIZE_BY=0\nSIZE_MULTIPLIER=4\nTEXT_HEIGHT=2.5\nDIFF_FACTOR=0.5\nTEXT_WIDTHFACTOR=0.8\n"
      "TEXT_STYLE=Standard\nMASK_ACTION=AKCE\n";
  std::string drawing = draw("[BUBBLE1]\n" + common + "POINTS=0,0\nBUBBLE_ANGLE=30\nMASK_MASK=&N\nMASK_DESC=12\n" +
                             "[BUBBLE2]\n" + common +
                             "POINTS=5000,0\nSIDE_HAS=1\nSIDE_NUM=6\nBUBBLE_ANGLE=30\nMASK_MASK=&N\nMASK_DESC=12\n" +
                             "[BUBBLE3]\n" + common + "POINTS=10000,0\nBUBBLE_ANGLE=359.6\nMASK_MASK=&N\nMASK_DESC=7\n" +
                             "[BUBBLE4]\n" + common + "POINTS=15000,0\nMASK_MASK=Bez masky\nMASK_DESC=12/3\n" +
                             "[BUBBLE5]\n" + common + "POINTS=20000,0\nMASK_MASK=D&N/&S\nMASK_DESC=12/L\n");
  ASSERT_FALSE(drawing.empty()) << failure_;

  std::vector<std::string> circle = blockNamed(drawing, "VL_BUBBLE_1_0_30");
  ASSERT_EQ(circle.size(), 2u) << drawing;
  EXPECT_TRUE(hasAll(circle[0], "base=(0,0)")) << circle[0];
  EXPECT_TRUE(hasAll(circle[1], "CIRCLE layer=0 color=0 linetype=ByBlock lw=-2 centre=(0,0) r=1")) << circle[1];
  std::vector<std::string> hexagon = blockNamed(drawing, "VL_BUBBLE_1_6_30");
  ASSERT_EQ(hexagon.size(), 7u) << drawing;
  const char* sides[] = {"from=(0.866,0.5) to=(0,1)",     "from=(0,1) to=(-0.866,0.5)",
                         "from=(-0.866,0.5) to=(-0.866,-0.5)", "from=(-0.866,-0.5) to=(0,-1)",
                         "from=(0,-1) to=(0.866,-0.5)",   "from=(0.866,-0.5) to=(0.866,0.5)"};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(hasAll(hexagon[i + 1], std::string("LINE layer=0 color=0 linetype=ByBlock lw=-2 ") + sides[i]))
        << hexagon[i + 1];
  EXPECT_EQ(blockNamed(drawing, "VL_BUBBLE_1_0_360").size(), 2u) << drawing;
  std::vector<std::string> divided = blockNamed(drawing, "VL_BUBBLE_2_0_0");
  ASSERT_EQ(divided.size(), 3u) << drawing;
  EXPECT_TRUE(hasAll(divided[2], "LINE layer=0 color=0 from=(1,0) to=(-1,0)")) << divided[2];

  std::vector<std::string> b = bubbleAt(drawing, 0);
  ASSERT_EQ(b.size(), 3u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "INSERT layer=POZICE color=256 block=VL_BUBBLE_1_0_30 at=(0,0) scale=500,500,500 rot=0 "
                           "attribs=1"))
      << b[0];
  EXPECT_TRUE(xdataBegins(b[0], bubbleXData(1, 3, 0, "1000:&N;1000:12;1070:0;1070:0;1000:;1000:AKCE"))) << b[0];
  EXPECT_TRUE(hasAll(b[1], "ATTRIB layer=POZICE_TEXT color=256 tag=NUM1 text=12 at=(0,0) align=(0,0) h=250 rot=0 "
                           "wf=0.8 oblique=0 style=Standard halign=1 valign=2 flags=8"))
      << b[1];
  EXPECT_EQ(valueOf(b[1], "xdata"), "") << "attributes carry no XData";
  EXPECT_TRUE(hasAll(b[2], "SEQEND layer=0 color=256")) << b[2];
  EXPECT_TRUE(hasAll(bubbleAt(drawing, 1)[0], "block=VL_BUBBLE_1_6_30 at=(5000,0)"));
  EXPECT_TRUE(hasAll(bubbleAt(drawing, 2)[0], "block=VL_BUBBLE_1_0_360"));

  b = bubbleAt(drawing, 3);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "block=VL_BUBBLE_2_0_0 at=(15000,0) attribs=2")) << b[0];
  EXPECT_TRUE(hasAll(b[1], "tag=NUM1 text=12 at=(15000,125) align=(15000,125) halign=1 valign=0 flags=8")) << b[1];
  EXPECT_TRUE(hasAll(b[2], "tag=NUM2 text=3 at=(15000,-125) align=(15000,-125) halign=1 valign=3 flags=8")) << b[2];
  // The mask makes the shown text; the XData keeps the description.
  b = bubbleAt(drawing, 4);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "block=VL_BUBBLE_2_0_0")) << b[0];
  EXPECT_TRUE(xdataBegins(b[0], bubbleXData(5, 3, 0, "1000:D&N/&S;1000:12/L;1070:0;1070:0;1000:;1000:AKCE"))) << b[0];
  EXPECT_TRUE(hasAll(b[1], "tag=NUM1 text=D12")) << b[1];
  EXPECT_TRUE(hasAll(b[2], "tag=NUM2 text=L")) << b[2];
}

// Data columns become invisible attributes, a value of several lines one
// a line; the schema items of the XData.
TEST_F(BubbleDrawing, DataAttributesAndSchemaItems) {
  std::string drawing = draw(
      "[BUBBLE1]\nKIND=3\nPOINTS=100,200\nMASK_MASK=&N\nMASK_DESC=4\nMASK_ACTION=STENY\n"
      "MASK_ENABLE_DATA=1\nMASK_NAME_0=T1\nMASK_VALUE_0=a\\r\\nb\nMASK_NAME_1=T2\nMASK_VALUE_1=\n"
      "MASK_NAME_2=T3\nMASK_VALUE_2=jeden\\n\nMASK_ENABLE_SCHEMA=0\nMASK_SCHEMA_ID=77\n"
      "[BUBBLE2]\nKIND=3\nPOINTS=0,0\nMASK_MASK=&N\nMASK_DESC=5\nMASK_ACTION=STENY\n"
      "MASK_ENABLE_DATA=0\nMASK_NAME_0=T1\nMASK_VALUE_0=a\nMASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_SCALE=1\n"
      "MASK_SCHEMA_ID=77\n");
  ASSERT_FALSE(drawing.empty()) << failure_;
  std::vector<std::string> b = bubbleAt(drawing, 0);
  ASSERT_EQ(b.size(), 7u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "attribs=5")) << b[0];
  EXPECT_TRUE(xdataBegins(b[0], bubbleXData(1, 3, 0, "1000:&N;1000:4;1070:0;1070:0;1000:;1000:STENY")))
      << "schema off: no schema id " << b[0];
  const char* data[][2] = {{"T1_0", "a"}, {"T1_1", "b"}, {"T2", ""}, {"T3", "jeden"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(hasAll(b[i + 2], std::string("ATTRIB layer=POZICE_TEXT tag=") + data[i][0] + " text=" + data[i][1] +
                                     " at=(100,200) align=(100,200) h=250 halign=1 valign=2 flags=9"))
        << b[i + 2];
  }
  b = bubbleAt(drawing, 1);
  ASSERT_EQ(b.size(), 3u) << "data disabled: only NUM1 " << drawing;
  EXPECT_TRUE(xdataBegins(b[0], bubbleXData(2, 3, 0, "1000:&N;1000:5;1070:1;1070:1;1000:77;1000:STENY"))) << b[0];
}

// Kinds 0 to 3 by hand, each with SIZE 10 (r = 5, R = 500) and gaps of 10
// (1000 drawing units) to the opening.
TEST_F(BubbleDrawing, OpeningsLinesAndPoints) {
  const std::string common = "SIZE_BY=1\nSIZE=10\nHOLE_LEADER_DOOR=10\nHOLE_LEADER_WINDOW=10\nMASK_MASK=&N\n"
                             "MASK_DESC=1\nMASK_ACTION=A\n";
  std::string drawing = draw(
      // Door (0,0)-(1000,0), side (1500,100): C = (1000,0) + 1500 along the
      // opening, a line from the frame to the nearer end.
      "[BUBBLE1]\n" + common + "KIND=0\nPOINTS=0,0;1000,0;1500,100\n" +
      // Window drawn from right to left, side below, turned with it: beside
      // the middle, text still upright.
      "[BUBBLE2]\n" + common + "KIND=1\nPOINTS=1000,0;0,0;500,-800\nANGLE_BY_HOLE=1\n" +
      // A line upwards, side to the left: its direction 270 degrees would
      // read upside down, 90 degrees is used.
      "[BUBBLE3]\n" + common + "KIND=2\nPOINTS=0,0;0,1000;-800,500\nANGLE_BY_HOLE=1\n" +
      // The same line downwards: also 90 degrees.
      "[BUBBLE4]\n" + common + "KIND=2\nPOINTS=0,1000;0,0;-800,500\nANGLE_BY_HOLE=1\n" +
      // A square (first vertex at 45 degrees) by the middle of its first side.
      "[BUBBLE5]\n" + common + "KIND=3\nPOINTS=0,0\nSIDE_HAS=1\nSIDE_NUM=4\nBUBBLE_ANGLE=45\nPOINT=2\n" +
      // A circle by its first quarter point (u x R, u at 90 degrees).
      "[BUBBLE6]\n" + common + "KIND=3\nPOINTS=0,0\nBUBBLE_ANGLE=90\nPOINT=1\n" +
      // One point only: no connecting line whatever the kind.
      "[BUBBLE7]\n" + common + "KIND=0\nPOINTS=7000,7000\n");
  ASSERT_FALSE(drawing.empty()) << failure_;

  std::vector<std::string> b = bubbleAt(drawing, 0);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "at=(2500,0) scale=500,500,500 rot=0")) << b[0];
  EXPECT_TRUE(hasAll(b[3], "LINE layer=POZICE color=256 from=(2000,0) to=(1000,0)")) << b[3];
  EXPECT_TRUE(xdataBegins(b[3], bubbleXData(1, 0, 0, "1000:&N;1000:1;1070:0;1070:0;1000:;1000:A"))) << b[3];

  b = bubbleAt(drawing, 1);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "at=(500,-1500) rot=0")) << b[0];
  EXPECT_TRUE(hasAll(b[1], "tag=NUM1 rot=0")) << b[1];
  EXPECT_TRUE(hasAll(b[3], "LINE from=(500,-1000) to=(500,0)")) << b[3];
  EXPECT_TRUE(xdataBegins(b[3], bubbleXData(2, 1, 0, "1000:&N"))) << b[3];

  for (int n : {2, 3}) {
    b = bubbleAt(drawing, n);
    ASSERT_EQ(b.size(), 4u) << drawing;
    EXPECT_TRUE(hasAll(b[0], "at=(-1500,500) rot=90")) << b[0];
    EXPECT_TRUE(hasAll(b[1], "tag=NUM1 rot=90")) << b[1];
    EXPECT_TRUE(hasAll(b[3], "LINE from=(-1000,500) to=(0,500)")) << b[3];
  }

  b = bubbleAt(drawing, 4);
  ASSERT_EQ(b.size(), 3u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "block=VL_BUBBLE_1_4_45 at=(0,-353.5534)")) << b[0];
  std::vector<std::string> square = blockNamed(drawing, "VL_BUBBLE_1_4_45");
  ASSERT_EQ(square.size(), 5u) << drawing;
  EXPECT_TRUE(hasAll(square[1], "from=(0.7071,0.7071) to=(-0.7071,0.7071)")) << square[1];
  EXPECT_TRUE(hasAll(bubbleAt(drawing, 5)[0], "block=VL_BUBBLE_1_0_90 at=(0,-500)"));

  b = bubbleAt(drawing, 6);
  ASSERT_EQ(b.size(), 3u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "at=(7000,7000)")) << b[0];
}

// Kinds 4 to 6: the leader forms, the arrow block, R = 500 and shoulders
// of 10 mm (1000 drawing units).
TEST_F(BubbleDrawing, Leaders) {
  const std::string common = "SIZE_BY=1\nSIZE=10\nLEADER_LEADER=10\nMULTI_LEADER_LEADER=10\nLEADER_MARK_SIZE=2.5\n"
                             "MASK_MASK=&N\nMASK_DESC=1\nMASK_ACTION=A\n";
  std::string drawing = draw(
      // On a line crossing the frame, no arrow: a leader to each end.
      "[BUBBLE1]\n" + common + "KIND=4\nPOINTS=-1000,0;1000,0;0,300\nLEADER_MARK=\n" +
      // A line wholly inside the frame: none.
      "[BUBBLE2]\n" + common + "KIND=4\nPOINTS=0,0;100,0;50,0\nLEADER_MARK=\n" +
      // One straight leader with the arrow _OPEN, which the drawing lacks.
      "[BUBBLE3]\n" + common + "KIND=5\nPOINTS=0,0;3000,4000\nLEADER_TYPE=2\nLEADER_MARK=_OPEN\n" +
      // A vertical shoulder.
      "[BUBBLE4]\n" + common + "KIND=5\nPOINTS=0,0;200,3000\nLEADER_TYPE=1\nLEADER_MARK=\n" +
      // Common point: one target at 12 degrees; targets at 10 and 20 degrees.
      "[BUBBLE5]\n" + common + "KIND=6\nPOINTS=0,0;978.1476,207.9117\nMULTI_LEADER_TYPE=2\nLEADER_MARK=\n" +
      "[BUBBLE6]\n" + common +
      "KIND=6\nPOINTS=0,0;984.807753012208,173.648177666930;939.692620785908,342.020143325669\nMULTI_LEADER_TYPE=2\nLEADER_MARK=\n" +
      // Horizontal shoulder: two targets left, one right.
      "[BUBBLE7]\n" + common +
      "KIND=6\nPOINTS=0,0;-3000,1000;-3000,-1000;3000,500\nMULTI_LEADER_TYPE=0\nLEADER_MARK=\n" +
      // Several straight leaders.
      "[BUBBLE8]\n" + common + "KIND=6\nPOINTS=0,0;0,-2000;-2000,0\nMULTI_LEADER_TYPE=3\nLEADER_MARK=\n");
  ASSERT_FALSE(drawing.empty()) << failure_;

  std::vector<std::string> b = bubbleAt(drawing, 0);
  ASSERT_EQ(b.size(), 5u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "at=(0,0)")) << b[0];
  EXPECT_TRUE(hasAll(b[3], "LEADER layer=POZICE color=256 style=VARLEK vertices=(-1000,0)(-500,0)")) << b[3];
  EXPECT_TRUE(hasAll(b[4], "LEADER style=VARLEK vertices=(1000,0)(500,0)")) << b[4];
  for (int i : {3, 4}) {
    EXPECT_EQ(valueOf(b[i], "xdata"), valueOf(bubbleXData(1, 4, 0, "1000:&N;1000:1;1070:0;1070:0;1000:;1000:A"),
                                              "xdata"))
        << "no arrow override, only the bubble's XData " << b[i];
  }
  EXPECT_EQ(bubbleAt(drawing, 1).size(), 3u) << drawing;

  std::vector<std::string> arrow = blockNamed(drawing, "_OPEN");
  ASSERT_EQ(arrow.size(), 2u) << drawing;
  EXPECT_TRUE(hasAll(arrow[1], "LINE from=(0,0) to=(0,1000)")) << arrow[1];
  b = bubbleAt(drawing, 2);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[3], "LEADER vertices=(3000,4000)(300,400)")) << b[3];
  EXPECT_TRUE(xdataBegins(b[3], "xdata=1001:ACAD;1000:DSTYLE;1002:{;1070:341;1005:" + valueOf(arrow[0], "handle") +
                               ";1070:41;1040:2.5;1002:};1001:VL_SCALED_BUBBLE;1000:#3;1001:VL_BUBBLE_VLTOOLS;"
                               "1070:5;1070:2;1000:&N"))
      << b[3] << "\n" << arrow[0];

  b = bubbleAt(drawing, 3);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[3], "vertices=(200,3000)(0,1500)(0,500)")) << b[3];
  EXPECT_TRUE(xdataBegins(b[3], bubbleXData(4, 5, 1, "1000:&N"))) << b[3];

  b = bubbleAt(drawing, 4);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[3], "vertices=(978.1476,207.9117)(489.0738,103.9558)")) << "12 degrees " << b[3];
  EXPECT_TRUE(xdataBegins(b[3], bubbleXData(5, 6, 2, "1000:&N"))) << b[3];
  b = bubbleAt(drawing, 5);
  ASSERT_EQ(b.size(), 5u) << drawing;
  EXPECT_TRUE(hasAll(b[3], "vertices=(984.8078,173.6482)(492.4039,86.8241)")) << "10 degrees " << b[3];
  EXPECT_TRUE(hasAll(b[4], "vertices=(939.6926,342.0201)(492.4039,86.8241)")) << b[4];

  b = bubbleAt(drawing, 6);
  ASSERT_EQ(b.size(), 6u) << drawing;
  EXPECT_TRUE(hasAll(b[3], "vertices=(-3000,1000)(-1500,0)(-500,0)")) << b[3];
  EXPECT_TRUE(hasAll(b[4], "vertices=(-3000,-1000)(-1500,0)(-500,0)")) << b[4];
  EXPECT_TRUE(hasAll(b[5], "vertices=(3000,500)(-1500,0)(-500,0)")) << b[5];
  EXPECT_TRUE(xdataBegins(b[5], bubbleXData(7, 6, 0, "1000:&N"))) << b[5];

  b = bubbleAt(drawing, 7);
  ASSERT_EQ(b.size(), 5u) << drawing;
  EXPECT_TRUE(hasAll(b[3], "vertices=(0,-2000)(0,-500)")) << b[3];
  EXPECT_TRUE(hasAll(b[4], "vertices=(-2000,0)(-500,0)")) << b[4];
  EXPECT_TRUE(xdataBegins(b[4], bubbleXData(8, 6, 3, "1000:&N"))) << b[4];
}

// Layers "*" follow CLAYER; a read bubble keeps its id; new ones get the
// time and the counter; a bubble of no size is refused with the report.
TEST_F(BubbleDrawing, LayersIdsAndRefusedBubbles) {
  std::string path = writeCase(
      "ids.ini",
      "[BUBBLE1]\nKIND=5\nPOINTS=0,0;3000,0\nBUBBLE_LAYER=*\nTEXT_LAYER=*\nLEADER_TYPE=2\nLEADER_MARK=\n"
      "MASK_MASK=&N\nMASK_DESC=1\n"
      "[BUBBLE2]\nKIND=1\nPOINTS=0,0;1000,0;500,900\nID=ABC/7\nMASK_MASK=&N\nMASK_DESC=2\n"
      "[BUBBLE3]\nKIND=3\nPOINTS=0,0\nSIZE_BY=1\nSIZE=0\nMASK_MASK=&N\nMASK_DESC=3\n"
      "[BUBBLE4]\nKIND=3\nPOINTS=9000,0\nMASK_MASK=&N\nMASK_DESC=4\n");
  std::string drawing = run("_-LAYER\n_M\nPATRO\n\nBUBBLETEST\n" + path + "\n");
  ASSERT_FALSE(drawing.empty()) << failure_;

  std::vector<std::string> b = bubbleAt(drawing, 0);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "INSERT layer=PATRO")) << b[0];
  EXPECT_TRUE(hasAll(b[1], "ATTRIB layer=PATRO")) << b[1];
  EXPECT_TRUE(hasAll(b[3], "LEADER layer=PATRO")) << b[3];
  b = bubbleAt(drawing, 1);
  ASSERT_EQ(b.size(), 4u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "INSERT layer=POZICE")) << b[0];
  EXPECT_TRUE(xdataBegins(b[0], bubbleXData(2, 1, 0, "1000:&N;1000:2"))) << b[0];
  EXPECT_TRUE(hasAll(b[3], "LINE layer=POZICE")) << b[3];
  EXPECT_TRUE(xdataBegins(b[3], bubbleXData(2, 1, 0, "1000:&N;1000:2"))) << b[3];

  // The size-0 bubble drew nothing; the next one is the third insert.
  b = bubbleAt(drawing, 2);
  ASSERT_EQ(b.size(), 3u) << drawing;
  EXPECT_TRUE(hasAll(b[0], "at=(9000,0)")) << b[0];
  EXPECT_TRUE(bubbleAt(drawing, 3).empty()) << drawing;
  EXPECT_NE(log_.find("Assertion Failed !"), std::string::npos) << log_;
  EXPECT_NE(log_.find("writeBubble"), std::string::npos) << log_;

  std::vector<std::string> ids = linesOf(drawing);
  std::istringstream listed(ids.back());
  std::string word, first, kept, next;
  listed >> word >> first >> kept >> next;
  EXPECT_EQ(word, "ids");
  EXPECT_EQ(kept, "ABC/7");
  EXPECT_NE(first, next);
  EXPECT_EQ(first.substr(first.find('/')), "/0") << first;
  EXPECT_EQ(next.substr(next.find('/')), "/1") << "the refused bubble took no id " << next;
  EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), first.find('/')) << first;
}

}  // namespace
