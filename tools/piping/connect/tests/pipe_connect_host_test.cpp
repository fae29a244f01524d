// PIPECONNECT end to end: vltools.vmx through vlcore.irx in the headless
// host over the product layout with the heating database of
// make_connection_databases.py and drawings of database parts written by
// make_connection_drawing.py, the saved drawing read back with ezdxf.
//
// The first pipe runs from A (0, 0) to B (1000, 0) in millimetres.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "connect_host.h"

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every insert, sorted: item id, point, rotation, layer, its length "L" (to
// a thousandth) and its angle "U".
const char kShowInserts[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = []
for e in doc.modelspace().query("INSERT"):
    data = [v for c, v in e.get_xdata("KVZ_DATA")]
    values = dict(zip(data[1::2], data[2::2]))
    length = "%.3f" % float(values["L"]) if "L" in values else None
    lines.append("%s %.3f,%.3f %.3f %s L=%s U=%s" % (data[0], round(e.dxf.insert.x, 3) + 0.0, round(e.dxf.insert.y, 3) + 0.0,
                 e.dxf.rotation % 360, e.dxf.layer, length, values.get("U")))
print("\n".join(sorted(lines)))
)";

const char kFirstPipe[] = "TPP0000-0001,0,0,0,1000,d=20,L=1000";

using PipeConnectInHost = vltest::ConnectionInHost;

TEST_F(PipeConnectInHost, TwoPipesOnOneLineBecomeOne) {
  struct Case {
    const char* what;
    std::string second;
    const char* picks;
    const char* expected;
  } cases[] = {
      // Drawn the same way, picked at their facing ends: from the first's
      // outer end A to the second's outer end B.
      {"facing ends", "TPP0000-0001,1500,0,0,1000,d=20,L=1000", "pick 900,10\npick 1600,10\n",
       "TPP0000-0001 0.000,0.000 0.000 UT_POTRUBI L=2500.000 U=None\n"},
      // The second picked first: it runs on from its own A to the first's B.
      {"the second pipe picked first", "TPP0000-0001,1500,0,0,1000,d=20,L=1000",
       "pick 1600,10\npick 900,10\n", "TPP0000-0001 2500.000,0.000 0.000 UT_POTRUBI L=2500.000 U=None\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing({kFirstPipe, c.second});
    std::string log = run(std::string("PIPECONNECT\n") + c.picks);
    EXPECT_FALSE(contains(log, "message box")) << log;
    EXPECT_EQ(showDrawing(kShowInserts), c.expected) << log;
  }
}

TEST_F(PipeConnectInHost, RefusalsPutThePickedPartsBack) {
  struct Case {
    const char* what;
    std::vector<std::string> parts;
    const char* picks;
    const char* message;
  } cases[] = {
      {"drawn against each other", {kFirstPipe, "TPP0000-0001,2500,0,180,1000,d=20,L=1000"},
       "pick 900,10\npick 1600,10\n", "Potrubí nejsou spojena konci ve stejném směru."},
      {"picked at an outer end", {kFirstPipe, "TPP0000-0001,1500,0,0,1000,d=20,L=1000"},
       "pick 100,10\npick 1600,10\n", "Potrubí nejsou spojena konci ve stejném směru."},
      {"parallel, not on one line", {kFirstPipe, "TPP0000-0001,1500,300,0,1000,d=20,L=1000"},
       "pick 900,10\npick 1600,310\n", "Rovnoběžná potrubí neleží na jedné přímce."},
      {"the same pipe twice", {kFirstPipe, "TPP0000-0001,1500,0,0,1000,d=20,L=1000"},
       "pick 900,10\npick 800,10\n", "Vybrané díly nelze propojit: chybí díl nebo jeho konec."},
      // A heating pair whose first parameter differs.
      {"joint values that differ",
       {kFirstPipe, "TPP0000-0001,1500,600,90,1000,d=25,L=1000"}, "pick 900,10\npick 1510,700\n",
       "Parametry spojovaných dílů se neshodují."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.parts);
    std::string log = run(std::string("PIPECONNECT\n") + c.picks);
    EXPECT_TRUE(contains(log, c.message)) << log;
    EXPECT_EQ(compared(), "same 2\n") << log;
  }
}

// The second pipe leaves the corner (2000, 0) at 135 degrees: the pipes'
// directions away from the corner enclose 45 degrees, so the bend is 135.
// The stand-in's elbow (radius 100) then has tangents of 100 tan 67.5 =
// 241.421 on each pipe: the first pipe ends at 1758.579, the second (from
// its far end 1500 from the corner) is 1258.579 long.
TEST_F(PipeConnectInHost, PipesAtAnAngleGetTheElbowFittingAndTheNextPairIsAskedFor) {
  drawing({kFirstPipe, "TPP0000-0001,939.3398282,1060.6601718,-45,1000,d=20,L=1000"});
  std::string log = run("dialog 7100: ok\nPIPECONNECT\npick 900,10\npick 1607.071,407.071\n"
                        "expect output \"" "Vyberte první díl potrubí\"\nescape\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  EXPECT_EQ(showDrawing(kShowInserts),
            "TPP0000-0001 0.000,0.000 0.000 UT_POTRUBI L=1758.579 U=None\n"
            "TPP0000-0001 939.340,1060.660 315.000 UT_POTRUBI L=1258.579 U=None\n"
            "TPT0000-0013 1758.579,0.000 0.000 UT_POTRUBI L=None U=135.00\n")
      << log;
}

// A fitting whose connection names a parameter it does not have cannot
// take the pipes' value: refused with message 389, the drawing as it was.
TEST_F(PipeConnectInHost, AFittingSegmentNamingNoParameterIsRefused) {
  python("-c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); "
         "db.execute(\"UPDATE items SET points = ? WHERE entry = 20\", "
         "(\"2\\n#x\\n1\\n0\\nA\\n#x\\n1\\n0\\nB\\n\",)); db.commit()' '" +
         (dir / "drives/c/T.sqlite").string() + "'");
  drawing({kFirstPipe, "TPP0000-0001,939.3398282,1060.6601718,-45,1000,d=20,L=1000"});
  std::string log = run("PIPECONNECT\npick 900,10\npick 1607.071,407.071\n");
  EXPECT_TRUE(contains(log, "Nepodporovaný typ dílu")) << log;
  EXPECT_EQ(compared(), "same 2\n") << log;
}

// A fitting picked as part A stays; a new straight pipe of its family
// (TPP0000-0387) starts at its picked connection B and runs to the second
// pipe's far end.
TEST_F(PipeConnectInHost, AFittingKeepsItsPlaceAndAPipePieceJoinsInItsStead) {
  drawing({"TPP0000-0002,0,0,0,1000,d=20,U=90,_TYPE=388", "TPP0000-0001,1500,0,0,1000,d=20,L=1000"});
  std::string log = run("PIPECONNECT\npick 900,10\npick 1600,10\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  EXPECT_EQ(showDrawing(kShowInserts),
            "TPP0000-0002 0.000,0.000 0.000 UT_POTRUBI L=None U=90\n"
            "TPP0000-0387 1000.000,0.000 0.000 UT_POTRUBI L=1500.000 U=None\n")
      << log;
}

}  // namespace
