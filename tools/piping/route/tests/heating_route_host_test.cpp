// KVZ_PIPING_T end to end: vlcore.irx in the headless host over a copy of
// the product layout runs the heating route command of vltools.vmx over a
// drawing made by ezdxf with risers and radiators inserted at scale 1; the
// script picks the start, selects the route and answers the heating
// dialog; ezdxf reads the saved drawing, PIL the preview's picture.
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

// Risers (_TYPE 197) and radiators (a kind 0 branch part) as block
// references at scale 1 with their KVZ_DATA; msp and doc in scope.
const char kParts[] = R"(
doc.appids.new('KVZ_DATA')
riser = doc.blocks.new('STOUP')
riser.add_line((0, -100), (0, 100))
radiator = doc.blocks.new('TELESO')
radiator.add_line((0, -200), (0, 200))
def part(block, x, y, pairs):
    e = msp.add_blockref(block, (x, y))
    data = [(1000, 'TST0000-0001')]
    for key, value in pairs:
        data += [(1000, key), (1000, value)]
    e.set_xdata('KVZ_DATA', data)
def riser_at(x, y, number):
    part('STOUP', x, y, [('_TYPE', '197'), ('_NUM_RISER', number)])
def radiator_at(x, y, room):
    part('TELESO', x, y, [('_TYPE', '1048705'), ('CM', room), ('CT', '1')])
def axis(a, b):
    msp.add_line(a, b, dxfattribs={'layer': 'OSY'})
)";

class HeatingRouteInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
    std::ofstream(layout_->profileFolder() / "DAT" / "KVZ_LIN.DAT", std::ios::binary)
        << "[MODULE_T]\r\n0=TAA0000-0001;Cu15;UT_A;;15\r\nMJ0=m\r\nMAT0=Cu\r\nDIM0=15;1\r\n";
  }
  // The drawing (1000 units a metre at 1:100) with the parts' helpers and
  // the entities.
  void makeDrawing(const std::string& entities) {
    std::string script =
        "import sys, ezdxf\ndoc = ezdxf.new('R2010')\ndoc.header['$USERI1'] = 100\n"
        "doc.header['$USERR5'] = 1000.0\nmsp = doc.modelspace()\n" + std::string(kParts) +
        entities + "doc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made =
        vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    EXPECT_FALSE(contains(ran.log, "error: ")) << ran.log;
    return ran.log;
  }
  std::string query(const std::string& body) {
    return vl::testing::runPythonScript(
        dir_.string(),
        "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\nmsp = doc.modelspace()\n" + body,
        {(dir_ / "drawing.dxf").string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

// The whole preview as a rubber band from corner to corner (rightwards:
// everything wholly inside).
const char kSelectAll[] = "mouse 1053 1 1; mouse 1053 248 198";

// The route starts at the riser at the origin and is selected by a window.
const char kCommand[] = "_KVZ_PIPING_T\npick 0,50\nwindow -500,-2000 5500,2000\n\n";

// What the saved drawing holds: the parts' keys, the pipes, the texts.
const char kSaved[] = R"(
for e in msp:
    t = e.dxftype()
    if t == "INSERT":
        data = [v for c, v in e.get_xdata("KVZ_DATA")]
        keys = dict(zip(data[1::2], data[2::2]))
        shown = ["%s=%s" % (k, keys[k]) for k in ("_NUM_RISER", "_NUM_SIDE", "_POS_RISER", "_NUM_BRANCH", "CM") if k in keys]
        print(t, e.dxf.name, "%g,%g" % (e.dxf.insert.x, e.dxf.insert.y), " ".join(shown), "_NUM_ASSOC" in keys)
    elif t == "LWPOLYLINE" and e.has_xdata("KVZ_DATA"):
        data = [v for c, v in e.get_xdata("KVZ_DATA")]
        print(t, e.dxf.layer, " ".join("%g,%g" % (p[0], p[1]) for p in e.get_points("xy")), "_NUM_ASSOC" in data)
    elif t == "TEXT":
        print(t, e.dxf.text)
)";

// A riser, a run that splits into the two flow sides at its first node, and
// on one side a side branch: drawn, the pipes, the parts with their network
// keys, the side branch's label "B" (the main branches "A" get none) and
// the riser's description. The parts are inserted at scale 1.
TEST_F(HeatingRouteInHost, ACompleteRunWritesPipesPartsAndDescriptions) {
  makeDrawing(
      "riser_at(0, 0, '')\naxis((0, 0), (1000, 0))\n"
      "axis((1000, 0), (1000, -1500))\nradiator_at(1000, -1500, '101')\n"
      "axis((1000, 0), (3000, 0))\naxis((3000, 0), (5000, 0))\nradiator_at(5000, 0, '102')\n"
      "axis((3000, 0), (3000, 1500))\nradiator_at(3000, 1500, '103')\n");
  std::string log = run("dialog 190: check 1261 #0 on; press 1028\n" + std::string(kCommand));
  EXPECT_EQ(query(kSaved),
            "INSERT TELESO 1000,-1500 _NUM_SIDE=0 _NUM_BRANCH=A CM=101 True\n"
            "INSERT TELESO 5000,0 _NUM_SIDE=1 _NUM_BRANCH=A CM=102 True\n"
            "INSERT TELESO 3000,1500 _NUM_SIDE=1 _NUM_BRANCH=B CM=103 True\n"
            "INSERT STOUP 0,0 _NUM_RISER=1 _NUM_SIDE=0 _POS_RISER=0 _NUM_BRANCH=A True\n"
            "LWPOLYLINE UT_A 1000,0 3000,0 True\nLWPOLYLINE UT_A 0,0 1000,0 True\n"
            "LWPOLYLINE UT_A 1000,0 1000,-1500 True\nLWPOLYLINE UT_A 3000,0 5000,0 True\n"
            "LWPOLYLINE UT_A 3000,0 3000,1500 True\n"
            "TEXT B\nTEXT 1\n")
      << log;
}

// Press 1359 with the riser's piece selected and pick a riser numbered 12:
// the dialog comes back with 12 on that piece and the piece still selected;
// a pick cancelled at the prompt brings it back unchanged.
TEST_F(HeatingRouteInHost, PickingARiserTakesOverItsNumber) {
  makeDrawing(
      "riser_at(0, 0, '')\naxis((0, 0), (2000, 0))\nradiator_at(2000, 0, '101')\n"
      "riser_at(0, 5000, '12')\n");
  std::string log = run(std::string("dialog 190: ") + kSelectAll +
                        "; expect 1049 text \"1\"; press 1359\n"
                        "dialog 190: expect 1049 text \"12\"; expect 1049 enabled; press 1359\n"
                        "dialog 190: expect 1049 text \"12\"; check 1261 #0 on; press 1028\n" +
                        kCommand + "pick 0,5050\nescape\n");
  EXPECT_FALSE(contains(log, "expected")) << log;
  EXPECT_EQ(query(kSaved),
            "INSERT STOUP 0,5000 _NUM_RISER=12 False\n"
            "INSERT TELESO 2000,0 _NUM_SIDE=0 _NUM_BRANCH=A CM=101 True\n"
            "INSERT STOUP 0,0 _NUM_RISER=12 _NUM_SIDE=0 _POS_RISER=0 _NUM_BRANCH=A True\n"
            "LWPOLYLINE UT_A 0,0 2000,0 True\nTEXT 12\n")
      << log;
}

// Two risers given one number: 397 with the number and the error icon, the
// risers magenta in the preview, the dialog still open; with a pipe type
// ticked the riser and object boxes stay disabled.
TEST_F(HeatingRouteInHost, TwoRisersOfOneNumberKeepTheDialogOpen) {
  makeDrawing(
      "riser_at(0, 0, '')\naxis((0, 0), (2000, 0))\naxis((2000, 0), (4000, 0))\n"
      "riser_at(4000, 0, '')\n");
  std::string log = run(std::string("dialog 190: ") + kSelectAll +
                        "; set 1049 \"7\"; check 1261 #0 on; press 1028; picture 1053 \"conflict.png\"; " +
                        kSelectAll + "; expect 1049 disabled; expect 1051 disabled; cancel\n"
                        "msgbox ok\n" + kCommand);
  EXPECT_TRUE(contains(log, "\"Trasa potrubí - ÚT\": Číslo stoupačky 7 je použito více než jednou.")) << log;
  EXPECT_TRUE(contains(log, "dialog 190 \"Trasa potrubí - ÚT\" -> 2")) << log;
  EXPECT_EQ(vl::testing::runPythonScript(dir_.string(),
                "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                "xs = [i % im.width for i, p in enumerate(im.getdata()) if p == (255, 0, 255)]\n"
                "print(len(xs) > 0 and min(xs) < im.width // 4 and max(xs) > im.width * 3 // 4)\n",
                {(dir_ / "conflict.png").string()}),
            "True\n") << log;
}

}  // namespace
