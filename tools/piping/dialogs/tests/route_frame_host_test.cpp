// The route dialogs' frame end to end: KVZ_PIPING_Z of vltools.vmx through
// vlcore.irx in the headless host over a copy of the product layout, the
// dialog answered by the script (its context menus too); the element
// table, pipe_draw.ini and the saved drawing are read back by Python
// (configparser, ezdxf).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char kRoute[] = "_KVZ_PIPING_Z\nwindow 4000,2000 7000,4000\n\n";

class RouteFrameInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
    std::ofstream(layout_->profileFolder() / "DAT" / "KVZ_LIN.DAT", std::ios::binary)
        << "[MODULE_Z]\r\n0=ZAA0000-0001;PPR20;ZTI_A;;20\r\n1=ZBB0000-0001;PE32;ZTI_B;;32\r\n"
           "MJ0=m\r\nMAT0=PPR\r\nDIM0=20;1\r\n";
    vl::testing::CommandRun made = vl::testing::runPython(
        dir_.string(),
        "import sys, ezdxf\ndoc = ezdxf.new('R2010')\ndoc.header['$USERI1'] = 100\n"
        "doc.header['$USERR5'] = 1000.0\nmsp = doc.modelspace()\n"
        "msp.add_line((5000, 3000), (6000, 3000), dxfattribs={'layer': 'OSY'})\n"
        "doc.saveas(sys.argv[1])\n",
        {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    EXPECT_FALSE(contains(ran.log, "error: ")) << ran.log;
    return ran.log;
  }
  // The values of a section of an ini file of the profile's DAT folder.
  std::string ini(const char* file, const char* section, const char* keys) {
    return vl::testing::runPythonScript(
        dir_.string(),
        "import configparser, os, sys\n"
        "ini = configparser.ConfigParser(interpolation=None, strict=False)\nini.optionxform = str\n"
        "ini.read(os.path.join(sys.argv[1], sys.argv[2]), encoding='cp1250')\n"
        "print(' '.join(ini[sys.argv[3]].get(k, '-') for k in sys.argv[4].split()))\n",
        {(layout_->profileFolder() / "DAT").string(), file, section, keys});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

// The type list's menu moves the row under the pointer (with its row of the
// element table); below the last row no menu shows, so the queued choice
// waits for the click on the first row.
TEST_F(RouteFrameInHost, TheTypeListMenuMovesTheRowUnderThePointer) {
  run(std::string("menu 40103\n"
                  "dialog 188: mouse 1261 5 60 right; mouse 1261 5 5 right; expect 1261 selected #1; "
                  "expect 1261 count 2; cancel\n") +
      kRoute);
  EXPECT_EQ(ini("KVZ_LIN.DAT", "MODULE_Z", "0 1"),
            "ZBB0000-0001;PE32;ZTI_B;;32 ZAA0000-0001;PPR20;ZTI_A;;20\n");
}

// The preview's menu offers the drag modes and the whole view (a choice it
// does not offer fails the run).
TEST_F(RouteFrameInHost, ThePreviewMenuOffersTheDragModesAndTheWholeView) {
  run(std::string("menu 40019\nmenu 40021\n"
                  "dialog 188: mouse 1053 50 50 right; mouse 1053 60 60 right; cancel\n") +
      kRoute);
}

// The window's place is kept in the dialog's section of pipe_draw.ini.
TEST_F(RouteFrameInHost, TheWindowPositionIsSaved) {
  run(std::string("dialog 188: cancel\n") + kRoute);
  const std::string position = ini("pipe_draw.ini", "pipeDrawDlgZ", "windowPosition");
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_EQ(std::sscanf(position.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b), 4) << position;
  EXPECT_GT(r, l);
  EXPECT_GT(b, t);
}

// A highlighted type selects its pipes: the height typed then (in metres)
// is applied to them and drawn (in millimetres); without the highlight it
// only becomes the defaults.
TEST_F(RouteFrameInHost, AHighlightedTypeSelectsItsPipes) {
  const char kHeight[] = R"(
import sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace().query("LWPOLYLINE"):
    d = [v for c, v in e.get_xdata("KVZ_DATA")]
    print(e.dxf.layer, dict(zip(d[1::2], d[2::2])).get("_HEIGHT"))
)";
  for (const char* highlight : {"select 1261 #0; ", ""}) {
    SCOPED_TRACE(highlight);
    run(std::string("dialog 188: check 1261 #0 on; ") + highlight + "set 1264 \"2.5\"; press 1028\n" + kRoute);
    std::string drawn = vl::testing::runPythonScript(dir_.string(), kHeight, {(dir_ / "drawing.dxf").string()});
    EXPECT_EQ(drawn, *highlight ? "ZTI_A 2500.000000\n" : "ZTI_A 0.000000\n");
  }
}

}  // namespace
