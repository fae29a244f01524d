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
           "MJ0=m\r\nMJ1=ks\r\nMAT0=PPR\r\nDIM0=20;1\r\nDIM1=25;2\r\nDIM2=;3\r\n"
           "[MODULE_E]\r\n0=EAA0000-0001;CYKY;E_A;;3x1.5\r\n";
    vl::testing::CommandRun made = vl::testing::runPython(
        dir_.string(),
        "import sys, ezdxf\ndoc = ezdxf.new('R2010')\ndoc.header['$USERI1'] = 100\n"
        "doc.header['$USERR5'] = 1000.0\nmsp = doc.modelspace()\n"
        "msp.add_line((5000, 3000), (6000, 3000), dxfattribs={'layer': 'OSY'})\n"
        "doc.saveas(sys.argv[1])\n"
        "msp.add_line((5000, 3600), (6000, 3600), dxfattribs={'layer': 'OSY'})\n"
        "doc.saveas(sys.argv[2])\n",
        {(dir_ / "in.dxf").string(), (dir_ / "two.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  // The script run over in.dxf (one axis) or two.dxf (two parallel axes).
  std::string run(const std::string& script, const char* drawing = "in.dxf") {
    vl::testing::ProductLayout::Run ran = layout_->run(script, std::string("--drawing ") + drawing);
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

  // The pipes of the saved drawing: layer, vertices and the values of the
  // keys of their KVZ_DATA.
  std::string pipes(const char* keys) {
    return vl::testing::runPythonScript(
        dir_.string(),
        "import sys, ezdxf\n"
        "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('LWPOLYLINE'):\n"
        "    d = [v for c, v in e.get_xdata('KVZ_DATA')]\n"
        "    d = dict(zip(d[1::2], d[2::2]))\n"
        "    print(e.dxf.layer, ' '.join('%g,%g' % (p[0], p[1]) for p in e.get_points('xy')),\n"
        "          *[d.get(k, '-') for k in sys.argv[2].split()])\n",
        {(dir_ / "drawing.dxf").string(), keys});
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

// The unit switch keeps one dimension per unit: a unit of the element
// table offers its dimension list, a unit seen for the first time keeps
// the text shown, another unit keeps its own under "DIMENSIONS_USER";
// switching back brings the dimension last used with the unit, and the
// next run opens with the unit and its dimension.
TEST_F(RouteFrameInHost, EachUnitKeepsItsOwnDimension) {
  run(std::string("dialog 188: expect 1048 text \"20\"; set 1048 \"40\"; set 1266 \"ks\"; "
                  "expect 1048 text \"40\"; expect 1048 count 3; set 1048 \"32\"; set 1266 \"kus\"; "
                  "set 1048 \"7\"; set 1266 \"m\"; expect 1048 text \"40\"; expect 1048 count 2; "
                  "set 1266 \"ks\"; expect 1048 text \"32\"; set 1266 \"kus\"; expect 1048 text \"7\"; "
                  "cancel\n") +
      kRoute);
  EXPECT_EQ(ini("pipe_draw.ini", "pipeDrawDlgZ", "UNITS DIMENSIONS_0 DIMENSIONS_1 DIMENSIONS_USER"),
            "kus 40 32 7\n");
  run(std::string("dialog 188: expect 1266 text \"kus\"; expect 1048 text \"7\"; set 1266 \"m\"; "
                  "expect 1048 text \"40\"; cancel\n") +
      kRoute);
}

// With two types the preview marks the axis' direction in its middle
// (124, 108; the pipes run at y 83 and 117). Picking the marker alone
// turns the axis round and leaves nothing selected, so the height typed
// then only goes to the defaults; a pipe and the marker picked together
// select the pipe alone, which takes the height, and nothing turns round.
TEST_F(RouteFrameInHost, PickingTheDirectionMarker) {
  const struct {
    const char* picks;
    const char* drawn;
  } cases[] = {
      {"mouse 1053 124 108; ",
       "ZTI_A 6000,2925 5000,2925 0.000000\nZTI_B 6000,3075 5000,3075 0.000000\n"},
      {"mouse 1053 60 117; mouse 1053 124 108 ctrl; ",
       "ZTI_A 5000,3075 6000,3075 0.000000\nZTI_B 5000,2925 6000,2925 2500.000000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picks);
    // Each case opens without the height the one before kept.
    fs::remove(layout_->profileFolder() / "DAT" / "pipe_draw.ini");
    run(std::string("dialog 188: check 1261 #0 on; check 1261 #1 on; ") + c.picks +
        "set 1264 \"2.5\"; press 1028\n" + kRoute);
    EXPECT_EQ(pipes("_HEIGHT"), c.drawn);
  }
}

// Enter in a property box applies and Esc answered No keeps the dialog:
// the height typed is still shown and drawn.
TEST_F(RouteFrameInHost, EnterAndARefusedEscKeepTheEdits) {
  const std::string log = run(std::string("msgbox no\n"
                                          "dialog 188: check 1261 #0 on; select 1261 #0; set 1264 \"2.5\"; "
                                          "key 1264 enter; key 1264 escape; expect 1264 text \"2,5\"; "
                                          "press 1028\n") +
                              kRoute);
  EXPECT_TRUE(contains(log, "Ukončit bez nakreslení trasy?")) << log;
  EXPECT_EQ(pipes("_HEIGHT"), "ZTI_A 5000,3000 6000,3000 2500.000000\n");
}

// An invalid reduction distance keeps the dialog open with the focus on
// its box; a valid one then draws.
TEST_F(RouteFrameInHost, AnInvalidReductionDistanceKeepsTheDialogOpen) {
  run(std::string("dialog 188: check 1261 #0 on; check 1492 on; set 1268 \"0\"; press 1028; "
                  "expect 1268 focused; set 1268 \"5\"; press 1028\n") +
      kRoute);
  EXPECT_EQ(pipes("_HEIGHT"), "ZTI_A 5000,3000 6000,3000 0.000000\n");
}

// Two electrical pipes with their own sources (the pipes at y 32 and 168
// of the preview): selected together the source box shows the varies
// text, and applying a type then leaves both sources as they were.
TEST_F(RouteFrameInHost, TheVariesTextLeavesDifferingValuesAlone) {
  run("dialog 191: check 1261 #0 on; mouse 1053 60 32; set 1288 \"RA\"; mouse 1053 60 168; "
      "set 1288 \"RB\"; mouse 1053 60 32 ctrl; expect 1288 text \"<různé>\"; set 1286 \"CYKY-J\"; "
      "key 1286 enter; press 1028\n_KVZ_PIPING_E\nwindow 4000,2000 7000,4000\n\n",
      "two.dxf");
  EXPECT_EQ(vl::testing::runPythonScript(
                dir_.string(),
                "import sys, ezdxf\n"
                "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('LWPOLYLINE'):\n"
                "    d = [v for c, v in e.get_xdata('KVZ_DATA')]\n"
                "    print(int(e.get_points('xy')[0][1]), d[4], d[6])\n",
                {(dir_ / "drawing.dxf").string()}),
            "3000 CYKY-J RB\n3600 CYKY-J RA\n");
}

}  // namespace

