// showPopupMenu end to end: vlcore.irx in the headless host over a copy of
// the product layout, the product's command table with a few commands of
// the test's own (signed with the build's key), menu files in the
// user's MENU folder, the popup menus answered by the script and the drawn
// entities read back from the saved drawing with ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;

namespace {


// Commands of the test's own: other menu files, and the repeated form over
// another file's choice.
const char* const kTestCommands =
    ": KRESLI : _KRESLI : VARLEK2D : showPopupMenu : : Kresleni.xml\n"
    ": KRESLI_ZNOVU : _KRESLI_ZNOVU : VARLEK2D : showPopupMenu : : Kresleni.xml : Kresleni.xml\n"
    ": MALE_PODLE_KRESLI : _MALE_PODLE_KRESLI : VARLEK2D : showPopupMenu : : Male.xml : Kresleni.xml\n"
    ": MALE_ZNOVU : _MALE_ZNOVU : VARLEK2D : showPopupMenu : : Male.xml : Male.xml\n"
    ": JEDNA : _JEDNA : VARLEK2D : showPopupMenu : : Jedna.xml\n"
    ": JEDNA_PODLE_KRESLI : _JEDNA_PODLE_KRESLI : VARLEK2D : showPopupMenu : : Jedna.xml : Kresleni.xml\n"
    ": JEDNA_ZNOVU : _JEDNA_ZNOVU : VARLEK2D : showPopupMenu : : Jedna.xml : Jedna.xml\n"
    ": TRI : _TRI : VARLEK2D : showPopupMenu : : Kresleni.xml : a : b\n";

// The plumbing menu: a polyline on its layer, a line, a submenu.
const char* const kPipeMenu =
    "<?xml version=\"1.0\"?>\n"
    "<menu>\n"
    "  <item name=\"Potrub\xED\" COMMAND=\"pline_layer\" LAYER=\"Z_POTRUBI\" />\n"  // 111
    "  <item separator=\"1\" />\n"                                                  // 112
    "  <item name=\"Dal\x9A\xED\">\n"                                               // 113
    "    <item name=\"\xC8\xE1ra\" COMMAND=\"LINE_LAYER\" LAYER=\"Z_CARA\" />\n"     // 114
    "  </item>\n"
    "</menu>";

// Another menu file: the same commands arm the layer for the next command.
const char* const kDrawingMenu =
    "<?xml version=\"1.0\"?>\n"
    "<menu imageDLL=\"..\\obrazky.dll\">\n"
    "  <item separator=\"1\" />\n"                                                       // 111
    "  <item name=\"Polyline\" COMMAND=\"PLINE_LAYER\" LAYER=\"Z_POTRUBI\" image=\"#1\" />\n"  // 112
    "  <item name=\"Line\" COMMAND=\"LINE_LAYER\" LAYER=\"Z_CARA\" />\n"                  // 113
    "  <item name=\"Box\" COMMAND=\"Rectang_Layer\" LAYER=\"Z_CARA\" />\n"                // 114
    "  <item name=\"Nothing\" COMMAND=\"CIRCLE_LAYER\" LAYER=\"Z_CARA\" />\n"             // 115
    "</menu>";

// Three items, the third a rectangle; and one item.
const char* const kSmallMenu =
    "<?xml version=\"1.0\"?>\n"
    "<menu><a name=\"A\" /><b name=\"B\" /><c name=\"Box\" COMMAND=\"RECTANG_LAYER\" LAYER=\"Z_CARA\" /></menu>";
const char* const kOneItemMenu =
    "<?xml version=\"1.0\"?>\n"
    "<menu><a name=\"Line\" COMMAND=\"LINE_LAYER\" LAYER=\"Z_CARA\" /></menu>";

class PopupInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    layout = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir = layout->folder();
    // The product's table, then the test's commands under vltools.vmx.
    std::string table = vl::testing::readFile(fs::path(VL_SOURCE_DIR) / "data/regCmds.txt");
    ASSERT_FALSE(table.empty());
    std::string error;
    ASSERT_TRUE(layout->setCommandTable(table + "\nvltools.vmx : :\n" + kTestCommands, error)) << error;

    fs::path user = layout->profileFolder();
    std::ofstream(user / "DAT/LayerMap.cfg", std::ios::binary) << "Z_POTRUBI Z-POTRUBI 0 5 CONTINUOUS 1 35\r\n"
                                                               << "Z_CARA Z-CARA 0 3 CONTINUOUS 1 25\r\n";
    fs::create_directories(user / "MENU");
    menu("KVZ-Z-PIPE.xml", kPipeMenu);
    menu("Kresleni.xml", kDrawingMenu);
    menu("Male.xml", kSmallMenu);
    menu("Jedna.xml", kOneItemMenu);
  }

  void menu(const char* name, const char* text) const {
    std::ofstream(layout->profileFolder() / "MENU" / name, std::ios::binary) << text;
  }

  // Runs the script; the session log. The drawing is saved to drawing.dxf.
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout->run(script);
    output = ran.output;
    exitCode = ran.exitCode;
    return ran.log;
  }

  // The saved drawing's entities, one line each: type, layer, vertices;
  // then the current layer.
  std::string entities() const {
    return vl::testing::runPythonScript(dir.string(), R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE":
        points = [(round(x), round(y)) for x, y in e.get_points("xy")]
        print("LWPOLYLINE", e.dxf.layer, points, "closed" if e.closed else "open")
    elif e.dxftype() == "LINE":
        print("LINE", e.dxf.layer, (round(e.dxf.start.x), round(e.dxf.start.y)), (round(e.dxf.end.x), round(e.dxf.end.y)))
    else:
        print(e.dxftype(), e.dxf.layer)
print("CLAYER", doc.header.get("$CLAYER"))
)",
                                            {(dir / "drawing.dxf").string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout;
  fs::path dir;
  std::string output;
  int exitCode = -1;
};

// In a plumbing pipe menu a polyline item (its command in lower case)
// creates its layer by key and makes it current for good; the host's PLINE
// takes the script's points. A line item of a submenu arms its layer for
// the next command only.
TEST_F(PopupInHost, PipeMenuPolylineOnItsLayerKey) {
  std::string log = run(
      "menu 111\nKVZ_MENU_Z\n0,0\n100,0\n100,50\n\n"
      "expect entities Z-POTRUBI 1 LWPOLYLINE\n"
      "menu 114\nKVZ_MENU_Z\n0,0\n0,80\n\n"
      "expect entities Z-CARA 1 LINE\n");
  ASSERT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_EQ(entities(),
            "LWPOLYLINE Z-POTRUBI [(0, 0), (100, 0), (100, 50)] open\n"
            "LINE Z-CARA (0, 0) (0, 80)\n"
            "CLAYER Z-POTRUBI\n")
      << log;
}

// In another menu file the polyline's layer is armed for the next command,
// as the line's and the rectangle's: each lands on its layer and the
// current layer stays. An unknown command and a dismissed menu draw
// nothing; a picture library named outside the menu's folder leaves the
// pictures out.
TEST_F(PopupInHost, OtherMenuArmsTheLayerForTheNextCommand) {
  std::string log = run(
      "menu 112\nKRESLI\n0,0\n50,0\n50,50\nC\n"
      "menu 113\nKRESLI\n10,10\n20,10\n\n"
      "menu 114\nKRESLI\n0,0\n30,20\n"
      "menu 115\nKRESLI\n"
      "menu 0\nKRESLI\n"
      "_LINE\n5,5\n6,6\n\n"
      "expect entities Z-CARA 2\n"
      "expect entities 0 1 LINE\n");
  ASSERT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_EQ(entities(),
            "LWPOLYLINE Z-POTRUBI [(0, 0), (50, 0), (50, 50)] closed\n"
            "LINE Z-CARA (10, 10) (20, 10)\n"
            "LWPOLYLINE Z-CARA [(0, 0), (30, 0), (30, 20), (0, 20)] closed\n"
            "LINE 0 (5, 5) (6, 6)\n"
            "CLAYER 0\n")
      << log;
}

// The repeated form: with a stored choice it runs at once, without a menu
// (a menu answer queued then would never be taken), and the choice is
// stored under argv[0]. A dismissed menu stores -1, and so does a stored
// number past the items of the file it is used on: the repeated form then
// shows the menu again. With three arguments the menu always shows.
TEST_F(PopupInHost, RepeatedFormCarriesOutTheStoredChoice) {
  std::string log = run(
      "menu 113\nKRESLI\n0,0\n10,0\n\n"
      "KRESLI_ZNOVU\n0,10\n10,10\n\n"
      "expect entities Z-CARA 2 LINE\n"
      // Kresleni.xml's item 2 is Male.xml's rectangle, then stored for
      // Male.xml and repeated from there.
      "MALE_PODLE_KRESLI\n0,0\n5,5\n"
      "MALE_ZNOVU\n10,10\n15,15\n"
      "expect entities Z-CARA 2 LWPOLYLINE\n"
      // Past Jedna.xml's one item: nothing drawn, -1 replaces the 0 stored.
      "menu 111\nJEDNA\n0,20\n10,20\n\n"
      "JEDNA_PODLE_KRESLI\n"
      "menu 111\nJEDNA_ZNOVU\n0,30\n10,30\n\n"
      "expect entities Z-CARA 4 LINE\n"
      // Dismissed: -1 replaces the 2 stored, so the repeated form asks.
      "menu 0\nKRESLI\n"
      "menu 113\nKRESLI_ZNOVU\n0,40\n10,40\n\n"
      "expect entities Z-CARA 5 LINE\n"
      "menu 113\nTRI\n0,50\n10,50\n\n"
      "expect entities Z-CARA 6 LINE\n"
      "expect entities * 8\n");
  ASSERT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
}

}  // namespace
