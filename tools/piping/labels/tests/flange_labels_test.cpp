// Flange labels: the texts of a connection name as one table, and the
// command end to end through vlcore.irx in the headless host on drawings
// of database parts written by make_part_drawing.py, read back with ezdxf.
//
// The drawing is in millimetres at 1:100: HEIGHT 2.5 gives texts 250 high
// and the default FLANGE_SPACING (HEIGHT x 0.2) 50. The part, a rectangle
// 200 x 100 inserted at (1000, 500), has its connections A "50" at its
// left end pointing to -X, B "100/16" at its right end pointing to +X, C
// "65.0" in the middle of its top edge pointing up and D "2.50" in the
// middle of its bottom edge pointing down; a second part at (3000, 500)
// has an unnamed connection A pointing to -X and F "32" 40 above it in the
// same direction. The label axis is the connection's direction turned by
// +90 degrees: A's points down, B's up, C's left, D's right.
#include "piping/labels/flange_labels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

TEST(FlangeLabelParts, TheNameSplitAtSlashesAndTrailingZerosDropped) {
  struct Case {
    const char* name;
    std::vector<std::string> parts;
  } cases[] = {
      {"50", {"%%c50"}},
      {"100/16", {"100", "16"}},
      {"65.0", {"%%c65"}},
      {"2.50", {"%%c2.5"}},
      {"100/2.50", {"100", "2.5"}},
      {"100", {"%%c100"}},  // zeros without a point stay
      {"a//b", {"a", "", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(flangeLabelParts(c.name), c.parts) << c.name;
  EXPECT_EQ(flangeLabelMode(nullptr), 0);
  EXPECT_EQ(flangeLabelMode("7"), 0);
  EXPECT_EQ(flangeLabelMode("-1"), 0);
  EXPECT_EQ(flangeLabelMode("3"), 3);
}

const char kParts[] =
    "{\"part\": \"ZKU0000-0001\", \"at\": [1000, 500], "
    "\"outline\": [[0, -50], [200, -50], [200, 50], [0, 50]], \"points\": ["
    "{\"name\": \"50\", \"p\": [0, 0], \"d\": [-1, 0], \"letter\": \"A\"}, "
    "{\"name\": \"100/16\", \"p\": [200, 0], \"d\": [1, 0], \"letter\": \"B\"}, "
    "{\"name\": \"65.0\", \"p\": [100, 50], \"d\": [0, 1], \"letter\": \"C\"}, "
    "{\"name\": \"2.50\", \"p\": [100, -50], \"d\": [0, -1], \"letter\": \"D\"}]}, "
    "{\"part\": \"ZKU0000-0002\", \"at\": [3000, 500], "
    "\"outline\": [[0, -50], [100, -50], [100, 50], [0, 50]], \"points\": ["
    "{\"name\": \"\", \"p\": [0, 0], \"d\": [-1, 0], \"letter\": \"A\"}, "
    "{\"name\": \"32\", \"p\": [0, 40], \"d\": [-1, 0], \"letter\": \"F\"}]}, "
    "{\"line\": [[0, 0], [500, 0]]}";

class FlangeLabelsInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    layout_->addModule("vlhelp.dll");
    dir_ = layout_->folder();
    std::string spec = std::string("{\"units\": 1000, \"scale\": 100, \"entities\": [") + kParts + "]}";
    vl::testing::CommandRun made = vl::testing::runCommand(
        std::string("'") + vl::testing::kSystemPython + "' '" MAKE_PART_DRAWING "' '" +
        (dir_ / "in.dxf").string() + "' '" + spec + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // The drawing's current layer.
    made = vl::testing::runCommand(std::string("'") + vl::testing::kSystemPython +
                                   "' -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                                   "d.layers.add(\"HLADINA\"); d.header[\"$CLAYER\"] = \"HLADINA\"; "
                                   "d.saveas(sys.argv[1])' '" + (dir_ / "in.dxf").string() + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  void settings(const std::string& text) {
    std::ofstream(layout_->profileFolder() / "DAT" / "KVZ.INI", std::ios::binary) << text;
  }
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    return ran.log;
  }
  // Every TEXT: text, insertion point, height, rotation, alignments, layer
  // and colour; then every LINE that is not the drawing's own; with
// everything the types of all entities.
  std::string texts(const std::string& file = "drawing.dxf", bool everything = false) {
    return vl::testing::runPythonScript(dir_.string(), R"(
import sys, ezdxf
msp = ezdxf.readfile(sys.argv[1]).modelspace()
def n(v):
    r = round(v, 3)
    return ("%.3f" % r).rstrip("0").rstrip(".") if r else "0"
for e in msp.query("TEXT"):
    d = e.dxf
    at = d.align_point if d.get("halign", 0) or d.get("valign", 0) else d.insert
    print(d.text, n(at[0]) + "," + n(at[1]), n(d.height), n(d.rotation), d.get("halign", 0), d.get("valign", 0), d.layer, d.get("color", 256))
for e in msp.query("LINE"):
    if tuple(e.dxf.start) != (0, 0, 0): print("LINE", n(e.dxf.start[0]) + "," + n(e.dxf.start[1]), n(e.dxf.end[0]) + "," + n(e.dxf.end[1]))
if len(sys.argv) > 2 and sys.argv[2]: print(sorted(e.dxftype() for e in msp))
)",
                                          {(dir_ / file).string(), everything ? "all" : ""});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

TEST_F(FlangeLabelsInHost, EachConnectionIsLabelledBesideItReadingFromLeftOrFromBelow) {
  struct Case {
    const char* name;
    const char* pick;
    const char* expected;
  } cases[] = {
      // Axis down: reversed to up, the text turned by 90 degrees and moved
      // 50 against the line step (+X): to the left of the axis.
      {"A", "1000,505", "%%c50 950,500 250 90 1 0 HLADINA 256\n"},
      // Axis up: kept; two parts above and below the line.
      {"B", "1200,495",
       "100 1150,500 250 90 1 0 HLADINA 256\n"
       "16 1250,500 250 90 1 3 HLADINA 256\n"},
      // Axis left: reversed to +X, the text level, 50 above the point.
      {"C", "1110,550", "%%c65 1100,600 250 0 1 0 HLADINA 256\n"},
      // Axis right: kept.
      {"D", "1110,450", "%%c2.5 1100,500 250 0 1 0 HLADINA 256\n"},
      // No name: the name of the connection with the same direction.
      {"unnamed", "3000,495", "%%c32 2950,500 250 90 1 0 HLADINA 256\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string log = run(std::string("KVZ_FLANGE_DIM\npick ") + c.pick + "\nescape\n");
    EXPECT_EQ(log.find("message box"), std::string::npos) << log;
    EXPECT_EQ(texts(), c.expected) << log;
  }
}

TEST_F(FlangeLabelsInHost, TheLayerAndColourComeFromTheSettings) {
  struct Case {
    const char* settings;
    const char* expected;  // layer and colour
  } cases[] = {
      {"[DESC]\r\nLAYER=*\r\nTEXT_BEHIND_COLOR=3\r\n", "HLADINA 256"},
      {"[DESC]\r\nLAYER=POPISY\r\n", "POPISY 256"},
      {"[DESC]\r\nREADLAYFROMENT=1\r\nTEXT_BEHIND_COLOR=3\r\n[TEXT_BEHIND]\r\nHISTORY0=_POPIS\r\n",
       "ZTI_POTRUBI_POPIS 3"},
      {"[DESC]\r\nREADLAYFROMENT=1\r\nTEXT_BEHIND_COLOR=3\r\n", "ZTI_POTRUBI 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    settings(c.settings);
    std::string log = run("KVZ_FLANGE_DIM\npick 1000,505\nescape\n");
    std::string shown = texts();
    EXPECT_NE(shown.find(std::string(" ") + c.expected + "\n"), std::string::npos) << shown << log;
  }
}

TEST_F(FlangeLabelsInHost, ALeaderWithATickInLayout2) {
  // The leader runs from the point on the part nearest the pick, (1000,
  // 530) on its left edge, along the axis to the foot of (1000, 200); the
  // tick is 5 x 100 long, turned by 225 degrees from the text's direction
  // (up); the text sits at the foot, 50 to the left of the leader.
  std::string log = run("KVZ_FLANGE_DIM2\npick 1000,530\n1000,200\nescape\n");
  EXPECT_EQ(log.find("message box"), std::string::npos) << log;
  EXPECT_EQ(texts(),
            "%%c50 950,200 250 90 0 0 HLADINA 256\n"
            "LINE 1000,530 1000,200\n"
            "LINE 823.223,706.777 1176.777,353.223\n")
      << log;
}

TEST_F(FlangeLabelsInHost, APickedLineIsRefusedAndTheDrawingStaysAsItWas) {
  std::string before = texts("in.dxf", true);
  std::string log = run("KVZ_FLANGE_DIM\npick 250,0\n");
  EXPECT_NE(log.find("Vybraný objekt není díl s popsatelným přípojem."), std::string::npos) << log;
  EXPECT_EQ(texts("drawing.dxf", true), before);
}

}  // namespace
