// CEILINGMAKEBEAMS and CEILINGMAKEPANELS end to end: vlcore.irx in the
// headless host over a copy of the product layout runs the commands of
// vltools.vmx; the script gives the boundary, answers the ceiling dialog
// (118) and its picks, and ezdxf reads the saved drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CeilingInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
    drawing("msp.add_lwpolyline([(0, 0), (4000, 0), (4000, 3000), (0, 3000)], close=True)\n"
            "msp.add_line((0, 5000), (4000, 5000))\n");
  }

  // A new millimetre drawing with what `body` adds to msp.
  void drawing(const std::string& body) {
    std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                         "doc.header['$USERI1'] = 50\ndoc.header['$USERR5'] = 1000\n" + body +
                         "\ndoc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    EXPECT_FALSE(contains(ran.log, "error: ")) << ran.log;
    return ran.log;
  }

  // The entities of the saved drawing: type and layer, sorted.
  std::string kinds() {
    return vl::testing::runPythonScript(dir_.string(), R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(" ".join(sorted(e.dxftype() + ":" + e.dxf.layer for e in doc.modelspace())))
)",
                                        {(dir_ / "drawing.dxf").string()});
  }

  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

constexpr const char* kUnchanged = "LINE:0 LWPOLYLINE:0\n";

// Enter at the first prompt selects objects: the closed polyline is the
// boundary and stays in the drawing; Help without the help library does
// nothing; OK without rows draws nothing.
TEST_F(CeilingInHost, EnterSelectsTheBoundaryAndOkWithoutRowsDrawsNothing) {
  std::string log = run("dialog 118: expect 1174 hidden; expect 1300 hidden; expect 1103 visible; press 1013; ok\n"
                        "_CEILINGMAKEBEAMS\n\npick 0,1500\n\n");
  EXPECT_TRUE(contains(log, "Vyberte uzavřenou hranici stropu")) << log;
  EXPECT_EQ(count(log, "dialog 118"), 1) << log;
  EXPECT_EQ(kinds(), kUnchanged);
}

// An open line as the boundary: message 330, and the dialog still opens;
// in panels mode the offset and tag controls show.
TEST_F(CeilingInHost, AnOpenChainIsNoBoundary) {
  std::string log = run("dialog 118: expect 1174 visible; expect 1300 visible; cancel\n"
                        "_CEILINGMAKEPANELS\n\npick 2000,5000\n\n");
  EXPECT_TRUE(contains(log, "Zadání netvoří jednu uzavřenou hranici stropu")) << log;
  EXPECT_EQ(count(log, "dialog 118"), 1) << log;
  EXPECT_EQ(kinds(), kUnchanged);
}

// Cancelling at the second point: message 330, no dialog, nothing changed.
TEST_F(CeilingInHost, CancelAtTheSecondPointEndsTheCommand) {
  std::string log = run("_CEILINGMAKEBEAMS\n100,100\nescape\n");
  EXPECT_TRUE(contains(log, "Zadání netvoří jednu uzavřenou hranici stropu")) << log;
  EXPECT_FALSE(contains(log, "dialog 118")) << log;
  EXPECT_EQ(kinds(), kUnchanged);
}

// A boundary by points; the origin button closes the dialog, the origin and
// the direction are picked, and the dialog opens again on the boundary
// page with the new axis (straight up: 90 degrees).
TEST_F(CeilingInHost, AnOriginPickReopensTheBoundaryPage) {
  std::string log = run("dialog 118: expect 1088 text \"0\"; press 1091\n"
                        "dialog 118: expect 1086 selected #0; expect 1088 text \"90\"; ok\n"
                        "_CEILINGMAKEBEAMS\n0,0\n4000,0\n4000,3000\n0,0\n\n100,200\n100,900\n");
  EXPECT_TRUE(contains(log, "Počátek rozvržení")) << log;
  EXPECT_TRUE(contains(log, "Směr osy X")) << log;
  EXPECT_EQ(count(log, "dialog 118"), 2) << log;
  EXPECT_EQ(kinds(), kUnchanged);
}

// The pick buttons of the boundary page: reference curves by points and a
// second boundary by points each close the dialog, pick in the drawing and
// open it again; the drawing keeps what it had.
TEST_F(CeilingInHost, PickButtonsReopenTheDialog) {
  std::string log = run("dialog 118: press 1102\ndialog 118: press 1090\ndialog 118: expect 1096 enabled; ok\n"
                        "_CEILINGMAKEBEAMS\n\npick 0,1500\n\n"
                        "0,4000\n1000,4000\n2000,4500\n\n"
                        "6000,0\n7000,0\n7000,1000\n6000,1000\n\n");
  EXPECT_EQ(count(log, "dialog 118"), 3) << log;
  EXPECT_FALSE(contains(log, "Zadání netvoří")) << log;
  EXPECT_EQ(kinds(), kUnchanged);
}

// Escape asks first: No keeps the dialog, Yes closes it; nothing drawn.
// (The first two boxes tell that the layout's libraries, whose folder the
// host does not know, cannot be read and are read-only.)
TEST_F(CeilingInHost, EscapeAsksBeforeClosing) {
  std::string log = run("msgbox ok\nmsgbox ok\nmsgbox no\nmsgbox yes\ndialog 118: key escape; key escape\n"
                        "_CEILINGMAKEBEAMS\n\npick 0,1500\n\n");
  EXPECT_EQ(count(log, "Opravdu ukončit návrh stropu"), 2) << log;
  EXPECT_EQ(kinds(), kUnchanged);
}

// The angle typed on the boundary page is applied when another page is
// chosen and shown again when the boundary page comes back.
TEST_F(CeilingInHost, ThePagesSwitchAndKeepTheAngle) {
  run("dialog 118: set 1088 \"30\"; select 1086 #1; expect 1086 selected #1; select 1086 #0; "
      "expect 1088 text \"30\"; cancel\n"
      "_CEILINGMAKEBEAMS\n\npick 0,1500\n\n");
  EXPECT_EQ(kinds(), kUnchanged);
}

}  // namespace
