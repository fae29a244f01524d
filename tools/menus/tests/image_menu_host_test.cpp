// imageMenu end to end: vlcore.irx in the headless host over a copy of the
// product layout, the product's command table with commands of the test's
// own (signed with the build's key), an image-menu file in the user's
// MENU folder and slide libraries in the common SLB folder, all built here.
// The dialog is answered by the script; the cells' pictures, rendered by
// the worker threads, are read back with PIL and the command the chosen
// entry sends is run by the host and read back from the saved drawing with
// ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "slide_bytes.h"
#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;

namespace {


const char* const kTestCommands =
    ": OBR_25 : _OBR_25 : VARLEK2D : imageMenu : : Obrazky.mnu : Dvere\n"
    ": OBR_30 : _OBR_30 : VARLEK2D : imageMenu : : Obrazky.mnu : Okna\n"
    ": OBR_KNIH : _OBR_KNIH : VARLEK2D : imageMenu : : Obrazky.mnu : Knihovny\n"
    ": OBR_PRAZDNE : _OBR_PRAZDNE : VARLEK2D : imageMenu : : Obrazky.mnu : Prazdne\n"
    ": OBR_NIC : _OBR_NIC : VARLEK2D : imageMenu : : Obrazky.mnu : dvere\n"
    ": OBR_JEDEN : _OBR_JEDEN : VARLEK2D : imageMenu : : Obrazky.mnu\n";

// `count` entries of slides in the library obr; entry i draws a line from
// (0, 0) to (i, 100). Entry 1's slide is not in the library.
std::string submenu(const char* name, const char* title, int count) {
  std::string text = std::string("**") + name + "\r\n[" + title + "]\r\n";
  for (int i = 0; i < count; ++i)
    text += "[obr(" + std::string(i == 1 ? "chybi" : "plny") + ",Polo\x9Eka " + std::to_string(i) +
            ")]_LINE 0,0 " + std::to_string(i) + ",100 \r\n";
  return text;
}

std::string menuFile() {
  return "// Obrázkové nabídky testu\r\n***IMAGE\r\n" + submenu("Dvere", "Dve\xF8\x65", 25) +
         submenu("Okna", "Okna", 30) +
         "**Knihovny\r\n[Knihovny]\r\n"
         "[menu(plny)]_LINE 0,0 1,1 \r\n"
         "[MENU.SLB(plny)]_LINE 0,0 2,2 \r\n"
         "[x.SlB(plny)]_LINE 0,0 3,3 \r\n"
         "[q(plny)]_LINE 0,0 4,4 \r\n"
         "**Prazdne\r\n[Nic]\r\n";
}

// A 1000 x 500 slide filled whole in colour 1 (red).
slidetest::Bytes filledSlide() {
  return slidetest::SlideBytes{slidetest::header(1000, 500)}
      .color(1)
      .fillMarker()
      .fillVertex(0, 0)
      .fillVertex(1000, 0)
      .fillVertex(1000, 500)
      .fillVertex(0, 500)
      .fillMarker()
      .end()
      .bytes;
}

// What a cell's picture shows, from PIL: the colours at its centre and its
// top-left corner, "red", "cyan", "black", "white" or the values.
const char kCellColours[] = R"(
import sys
from PIL import Image
names = {(255, 0, 0): "red", (0, 255, 255): "cyan", (0, 0, 0): "black", (255, 255, 255): "white"}
for path in sys.argv[1:]:
    image = Image.open(path).convert("RGB")
    w, h = image.size
    centre, corner = image.getpixel((w // 2, h // 2)), image.getpixel((1, 1))
    print(w, h, names.get(centre, str(centre)), names.get(corner, str(corner)))
)";

class ImageMenuInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    layout = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    layout->addModule("SETUPKIT.VMX");
    dir = layout->folder();
    // The product's table, then the test's commands under vltools.vmx.
    std::string table = vl::testing::readFile(fs::path(VL_SOURCE_DIR) / "data/regCmds.txt");
    ASSERT_FALSE(table.empty());
    std::string error;
    ASSERT_TRUE(layout->setCommandTable(table + "\nvltools.vmx : :\n" + kTestCommands, error)) << error;

    fs::create_directories(layout->profileFolder() / "MENU");
    std::ofstream(layout->profileFolder() / "MENU/Obrazky.mnu", std::ios::binary) << menuFile();
    // The libraries: obr.slb, menu.slb, x.SlB and q (a library without
    // the extension, which the menu cannot name).
    fs::path slb = layout->commonFolder() / "SLB";
    fs::create_directories(slb);
    slidetest::Bytes library = slidetest::library({{"PLNY", filledSlide()}});
    for (const char* name : {"obr.slb", "menu.slb", "x.SlB", "q"})
      std::ofstream(slb / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(library.data()), std::streamsize(library.size()));
  }

  // Runs the script; the session log. The drawing is saved to drawing.dxf.
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout->run(script);
    output = ran.output;
    exitCode = ran.exitCode;
    return ran.log;
  }

  // The cells' pictures written by the script: one line each.
  std::string cells(std::initializer_list<const char*> names) const {
    std::string script = kCellColours;
    std::string out;
    for (const char* name : names)
      out += vl::testing::runPythonScript(dir.string(), script, {(dir / name).string()});
    return out;
  }

  // The saved drawing's lines.
  std::string lines() const {
    return vl::testing::runPythonScript(dir.string(), R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() == "LINE":
        print("LINE", (round(e.dxf.start.x), round(e.dxf.start.y)), (round(e.dxf.end.x), round(e.dxf.end.y)))
    else:
        print(e.dxftype())
)",
                                        {(dir / "drawing.dxf").string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout;
  fs::path dir;
  std::string output;
  int exitCode = -1;
};

// 25 entries: page 0 shows entries 0 to 19 (entry 1's slide is missing,
// its cell keeps the cell colour), the next page 20 to 24 with cells 5 to
// 19 disabled and no further page. Choosing list entry 23 checks its cell,
// shown inverted on white; OK sends entry 23's command, which the host runs.
TEST_F(ImageMenuInHost, PagesOfTwentyCellsAndTheChosenCommandSent) {
  std::string log = run(
      "dialog 371: expect 1001 count 25; expect 1000 disabled; expect 3 enabled; expect 30019 enabled; wait; "
      "picture 30000 \"p0_c0.png\"; picture 30001 \"p0_c1.png\"; "
      "press 3; expect 1000 enabled; expect 3 disabled; expect 30004 enabled; expect 30005 disabled; "
      "expect 30019 disabled; wait; picture 30001 \"p1_c1.png\"; picture 30005 \"p1_c5.png\"; "
      "select 1001 #23; expect 30003 check on; expect 30001 check off; wait; picture 30003 \"p1_c3.png\"; "
      "picture 30004 \"p1_c4.png\"; ok\n"
      "OBR_25\n"
      "expect entities * 1 LINE\n");
  ASSERT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  // vlcore's sending lower-cases what it sends.
  EXPECT_NE(log.find("queued for the command line: _line 0,0 23,100 "), std::string::npos) << log;
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "python3-pil is not installed";
  // A cell of 60 x 45 pixels; the 1000 x 500 slide fills 60 x 30 of it,
  // between bands of the background above and below.
  EXPECT_EQ(cells({"p0_c0.png", "p0_c1.png", "p1_c1.png", "p1_c5.png", "p1_c3.png", "p1_c4.png"}),
            "60 45 red black\n"
            "60 45 black black\n"
            "60 45 red black\n"
            "60 45 black black\n"
            "60 45 cyan white\n"
            "60 45 red black\n")
      << log;
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_EQ(lines(), "LINE (0, 0) (23, 100)\n") << log;
}

// 30 entries: clicking cell 7 on the page at 20 chooses entry 27, which the
// list shows; OK sends its command.
TEST_F(ImageMenuInHost, ACellClickedChoosesItsEntry) {
  std::string log = run(
      "dialog 371: press 3; press 30007; expect 1001 selected #27; expect 30007 check on; ok\n"
      "OBR_30\n"
      "expect entities * 1 LINE\n");
  ASSERT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_EQ(lines(), "LINE (0, 0) (27, 100)\n") << log;
}

// OK without a choice and Cancel send nothing; a submenu name in another
// case, a wrong argument count and a submenu without entries show no
// dialog (a queued answer would be left over and fail the run).
TEST_F(ImageMenuInHost, NothingChosenSendsNothing) {
  std::string log = run(
      "dialog 371: ok\n"
      "OBR_25\n"
      "dialog 371: press 30002; cancel\n"
      "OBR_30\n"
      "OBR_NIC\n"
      "OBR_JEDEN\n"
      "OBR_PRAZDNE\n"
      "expect entities * 0\n");
  ASSERT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  EXPECT_EQ(log.find("queued for the command line"), std::string::npos) << log;
}

// Library names that do not end in ".slb" (in any case) get it; the others
// name their file as they stand: menu, MENU.SLB and x.SlB show the picture,
// q does not (the file q is there, q.slb is not).
TEST_F(ImageMenuInHost, LibraryNamesGetTheirExtension) {
  std::string log = run(
      "dialog 371: wait; picture 30000 \"c0.png\"; picture 30001 \"c1.png\"; picture 30002 \"c2.png\"; "
      "picture 30003 \"c3.png\"; cancel\n"
      "OBR_KNIH\n");
  ASSERT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "python3-pil is not installed";
  EXPECT_EQ(cells({"c0.png", "c1.png", "c2.png", "c3.png"}),
            "60 45 red black\n60 45 red black\n60 45 red black\n60 45 black black\n")
      << log;
}

}  // namespace
