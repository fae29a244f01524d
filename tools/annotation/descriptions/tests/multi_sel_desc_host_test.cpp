// Multi-selection descriptions end to end: MULTISELDESC_T of the product's
// command table in the headless host over drawings that ezdxf builds, the
// stand-in of KVZ_DESC.VMX giving every item the value of its "_DESC" key
// and the first letter of its id; ezdxf reads the texts back.
#include "desc_host.h"

namespace descTest {
namespace {

class MultiSelDescInHost : public descHost {
 protected:
  // A drawing of described items; `body` adds more. item(e, id, text)
  // gives an entity its KVZ_DATA with the description.
  void items(const std::string &body) {
    drawing(R"(
def item(e, id, text):
    e.set_xdata("KVZ_DATA", [(1000, id), (1000, "_DESC"), (1000, text)])
    return e
doc.layers.add("AKT")
doc.header['$CLAYER'] = "AKT"
)" + body);
  }

  // Selects everything once and cancels the next prompt.
  std::string describeAll() { return run("MULTISELDESC_T\nwindow -100000,-100000 100000,100000\n\nescape\n"); }
};

TEST_F(MultiSelDescInHost, EverySegmentOfARouteAndTheCentreOfAPartGetTheirText) {
  items(R"(
# A closed route of four segments, the second an arc bulging to the right.
item(msp.add_lwpolyline([(0, 0, 0), (1000, 0, 1), (1000, 1000, 0), (0, 1000, 0)], format="xyb", close=True), "T1", "DN 20")
item(msp.add_lwpolyline([(0, 3000), (1000, 3000)]), "T2", "Cu\\22x1")
# Another profession, and a text of line breaks only: nothing.
item(msp.add_lwpolyline([(0, 4000), (1000, 4000)]), "V3", "DN 25")
item(msp.add_lwpolyline([(0, 5000), (1000, 5000)]), "T4", "\\\\\\")
# A part: its block's extents in the drawing are 3000,0 to 3200,100.
block = doc.blocks.new("PART")
block.add_line((0, 0), (200, 100))
item(msp.add_blockref("PART", (3000, 0)), "T5", "K1")
)");
  std::string log = describeAll();
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(added(),
            "MTEXT Hladina1 256 'DN 20' 500,0 5 0 250 Standard\n"
            "MTEXT Hladina1 256 'DN 20' 1500,500 5 0 250 Standard\n"
            "MTEXT Hladina1 256 'DN 20' 500,1000 5 0 250 Standard\n"
            "MTEXT Hladina1 256 'DN 20' 0,500 5 0 250 Standard\n"
            "MTEXT Hladina1 256 'Cu|22x1' 500,3000 5 0 250 Standard\n"
            "MTEXT Hladina1 256 'K1' 3100,50 5 0 250 Standard\n")
      << log;
}

TEST_F(MultiSelDescInHost, APartScaledUnequallyIsReportedAndGetsNoText) {
  items(R"(
block = doc.blocks.new("PART")
block.add_line((0, 0), (200, 100))
item(msp.add_blockref("PART", (3000, 0), dxfattribs={"xscale": 1, "yscale": 2}), "T5", "K1")
item(msp.add_lwpolyline([(0, 0), (1000, 0)]), "T1", "DN 20")
)");
  std::string log = describeAll();
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_TRUE(contains(log, "multiSelDescA")) << log;
  EXPECT_EQ(added(), "MTEXT Hladina1 256 'DN 20' 500,0 5 0 250 Standard\n") << log;
}

TEST_F(MultiSelDescInHost, ItemsOnALockedLayerAreLeftAlone) {
  items(R"(
doc.layers.add("ZAM").lock()
item(msp.add_lwpolyline([(0, 0), (1000, 0)], dxfattribs={"layer": "ZAM"}), "T1", "DN 20")
item(msp.add_lwpolyline([(0, 1000), (1000, 1000)], dxfattribs={"layer": "ZAM"}), "T2", "DN 25")
item(msp.add_lwpolyline([(0, 2000), (1000, 2000)]), "T3", "DN 32")
)");
  std::string log = describeAll();
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(added(), "MTEXT Hladina1 256 'DN 32' 500,2000 5 0 250 Standard\n") << log;
}

TEST_F(MultiSelDescInHost, ThePlacementSettingsComeFromTheDescriptionFileThenKvzIni) {
  struct settingsCase {
    const char *descDat;  // [DESC_T] of KVZ_DESC.DAT
    const char *kvzIni;   // [DESC] of KVZ.INI
    const char *text;     // the MTEXT as added() shows it
  } cases[] = {
      {"TEXT_WIDTH=1\r\n", "", "MTEXT Hladina1 256 'DN 20' 500,0 5 0 250 Standard"},
      {"TEXT_WIDTH=1.0\r\n", "", "MTEXT Hladina1 256 'DN 20' 500,0 5 0 250 Standard"},
      {"TEXT_WIDTH=0.8\r\n", "", "MTEXT Hladina1 256 '\\\\W0.8;DN 20' 500,0 5 0 250 Standard"},
      {"TEXT_LAYER=*\r\n", "LAYER=POPISY\r\n", "MTEXT AKT 256 'DN 20' 500,0 5 0 250 Standard"},
      {"TEXT_LAYER=\r\n", "LAYER=POPISY\r\n", "MTEXT AKT 256 'DN 20' 500,0 5 0 250 Standard"},
      {"TEXT_LAYER=none\r\n", "LAYER=POPISY\r\n", "MTEXT POPISY 256 'DN 20' 500,0 5 0 250 Standard"},
      {"", "LAYER=POPISY\r\nHEIGHT=3.5\r\n", "MTEXT POPISY 256 'DN 20' 500,0 5 0 350 Standard"},
      // A present empty height is no fallback: the height 0.
      {"TEXT_HEIGHT=\r\n", "HEIGHT=3.5\r\n", "MTEXT Hladina1 256 'DN 20' 500,0 5 0 0 Standard"},
      {"TEXT_HEIGHT=NONE\r\n", "HEIGHT=3.5\r\n", "MTEXT Hladina1 256 'DN 20' 500,0 5 0 350 Standard"},
      // Offsets in model millimetres (not scaled by 1:100), a rotation, a
      // colour and a style of its own.
      {"TEXT_OFFSETX=100\r\nTEXT_OFFSETY=-50\r\nTEXT_ROTATE=90\r\nTEXT_BY_"
       "COLOR=3\r\nTEXT_STYLE=POPIS\r\n",
       "", "MTEXT Hladina1 3 'DN 20' 600,-50 5 90 250 POPIS"},
      // The layer of the item with a suffix.
      {"TEXT_LAYER_BY_ELEM=1\r\nTEXT_LAYER_SUFFIX=_P\r\n", "", "MTEXT ROZVOD_P 256 'DN 20' 500,0 5 0 250 Standard"},
      {"", "READLAYFROMENT=1\r\n", "MTEXT ROZVOD 256 'DN 20' 500,0 5 0 250 Standard"},
  };
  items(R"(
doc.styles.new("POPIS")
doc.layers.add("ROZVOD")
item(msp.add_lwpolyline([(0, 0), (1000, 0)], dxfattribs={"layer": "ROZVOD"}), "T1", "DN 20")
)");
  for (const settingsCase &c : cases) {
    writeDat("KVZ_DESC.DAT", std::string("[DESC_T]\r\n") + c.descDat);
    writeDat("KVZ.INI", std::string("[DESC]\r\n") + c.kvzIni);
    std::string log = describeAll();
    ASSERT_EQ(exitCode_, 0) << log << output_;
    EXPECT_EQ(added(), std::string(c.text) + "\n") << c.descDat << " | " << c.kvzIni;
  }
}

TEST_F(MultiSelDescInHost, AnEmptySelectionRunsTheSettingsStepOfTheDescriptionModule) {
  items(R"(
item(msp.add_lwpolyline([(0, 0), (1000, 0)]), "T1", "DN 20")
)");
  // Enter at once: the settings step, answered OK, asks for the selection
  // again; the second Enter's settings step is cancelled and ends the
  // command.
  std::string log =
      run("dialog 7300: expect 1001 text \"T\"; ok\n"
          "dialog 7300: cancel\n"
          "MULTISELDESC_T\n"
          "\n"
          "window -100000,-100000 100000,100000\n"
          "\n"
          "\n"
          "_LINE\n0,0\n10,0\n\n");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(occurrences(log, "dialog 7300"), 2) << log;
  EXPECT_EQ(added(),
            "MTEXT Hladina1 256 'DN 20' 500,0 5 0 250 Standard\nLINE "
            "AKT 256 0,0 10,0\n")
      << log;
}

}  // namespace
}  // namespace descTest
