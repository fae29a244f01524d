// The pipe connection command end to end: vltools.vmx through vlcore.irx in
// the headless host, over the product layout with the heating database of
// make_connection_databases.py and drawings of database parts written by
// make_connection_drawing.py; the part dialog of GUIDE.DLL's stand-in is
// answered by the script, the saved drawing read back with ezdxf.
//
// The first part is a pipe from A (0, 0) to B (1000, 0), picked halfway,
// so at B; the bend's fitting (radius 100) is turned by 45 degrees in its
// dialog. The positions of the bends are worked out in
// bend_geometry_test.cpp: F = (1000 + 50 sqrt 2, 100 - 50 sqrt 2) is where
// the first fitting ends and the first straight piece starts.
#include <gtest/gtest.h>

#include <algorithm>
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

// Every insert, sorted: its item id, point, rotation, X scale, layer, the
// KVZ_DATA values after the id (the point text "_PTS", its line feeds
// written as ^J in the file, shown by its connection letters) and the
// number of KVZ_INSPT groups.
const char kShowInserts[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = []
for e in doc.modelspace().query("INSERT"):
    data = [v for c, v in e.get_xdata("KVZ_DATA")]
    for i in range(1, len(data) - 1):
        if data[i] == "_PTS":
            data[i + 1] = "".join(data[i + 1].replace("^J", "\n").split("\n")[4::4])
    inspt = e.get_xdata("KVZ_INSPT")
    lines.append("%s %.5f,%.5f %.5f %g %s %s %d" % (data[0], e.dxf.insert.x, e.dxf.insert.y,
                 e.dxf.rotation, e.dxf.xscale, e.dxf.layer, data[1:], len(inspt)))
print("\n".join(sorted(lines)))
)";

// The first part, and the parts it is joined to.
const char kFirstPipe[] = "TPP0000-0001,0,0,0,1000,d=20,L=1000";
const char kPipeAbove[] = "TPP0000-0001,1500,600,90,1000,d=20,L=1000";
const char kPipeBelow[] = "TPP0000-0001,1500,-600,270,1000,d=20,L=1000";

const char kTurnTo45[] = "dialog 7100: set 1003 \"U=45\"; ok\n";

using PipeConnectionInHost = vltest::ConnectionInHost;

}  // namespace

// The main road: the pipe above the ray is met on its axis before its
// picked end, so it is replaced by the straight piece from the tangent
// point (1500, 500) to its far end. The command then asks for the next
// pair at once; there the part dialog offers the change made last under
// the command's store name, and cancelling it ends the command, leaving
// the first pair's work.
TEST_F(PipeConnectionInHost, TwoPerpendicularPipesAreJoinedWithABend) {
  drawing({kFirstPipe, kPipeAbove});
  std::string log = run(std::string(kTurnTo45) +
                        "dialog 7100: expect 1003 text \"U=45\"; cancel\n"
                        "CONNECTPIPES2\n"
                        "pick 500,10\n"
                        "expect output \"Vyberte druhý díl potrubí\"\n"
                        "pick 1510,700\n"
                        "expect output \"Vyberte první díl potrubí\"\n"
                        "pick 500,10\n"
                        "pick 1510,1500\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  EXPECT_TRUE(contains(log, "dialog 7100 \"Díl\" -> 1\nnote: dialog 7100 \"Díl\" -> 2\n")) << log;
  std::string shown = showDrawing(kShowInserts);
  EXPECT_EQ(shown,
            "TPP0000-0001 0.00000,0.00000 0.00000 1 UT_POTRUBI"
            " ['_TYPE', '387', 'd', '20', 'L', '1000', '_NOTE', 'GUIDE'] 5\n"
            // The straight pieces of the family TPP: F to V (400 sqrt 2), and
            // T2 to the second pipe's far end.
            "TPP0000-0387 1070.71068,29.28932 45.00000 1 UT_POTRUBI"
            " ['_TYPE', '387', '_PTS', 'AB', 'd', '20', 'L', '565.68542', '_NOTE', 'GUIDE'] 5\n"
            "TPP0000-0387 1500.00000,500.00000 90.00000 1 UT_POTRUBI"
            " ['_TYPE', '387', '_PTS', 'AB', 'd', '20', 'L', '1100.00000', '_NOTE', 'GUIDE'] 5\n"
            // The first fitting at the first part's end B, turned in its dialog.
            "TPT0000-0013 1000.00000,0.00000 0.00000 1 UT_POTRUBI"
            " ['_TYPE', '388', '_PTS', 'AB', 'd', '20', 'r', '100', 'U', '45', '_NOTE', 'GUIDE'] 5\n"
            // The second at V, turned by the arc's sweep.
            "TPT0000-0013 1470.71068,429.28932 45.00000 1 UT_POTRUBI"
            " ['_TYPE', '388', '_PTS', 'AB', 'd', '20', 'r', '100', 'U', '45.00', '_NOTE', 'GUIDE'] 5\n")
      << shown << log;
}

// Below the ray the arc would turn by 225 degrees counter-clockwise: the
// bend takes the complement, 135 degrees, as a mirrored second fitting; the
// second piece runs from T2 = (1500, 500 - 200 sqrt 2) down to the pipe's
// far end. A cancelled pick then ends the command.
TEST_F(PipeConnectionInHost, AnArcOverHalfATurnIsMadeTheOtherWayRound) {
  drawing({kFirstPipe, kPipeBelow});
  std::string log = run(std::string(kTurnTo45) +
                        "CONNECTPIPES2\npick 500,10\npick 1510,-700\nescape\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  std::string shown = showDrawing(kShowInserts);
  EXPECT_TRUE(contains(shown, "TPT0000-0013 1329.28932,287.86797 225.00000 -1 UT_POTRUBI"
                              " ['_TYPE', '388', '_PTS', 'AB', 'd', '20', 'r', '100', 'U', '135.00', "))
      << shown;
  EXPECT_TRUE(contains(shown, "TPP0000-0387 1070.71068,29.28932 45.00000 1 UT_POTRUBI"
                              " ['_TYPE', '387', '_PTS', 'AB', 'd', '20', 'L', '365.68542', "))
      << shown;
  EXPECT_TRUE(contains(shown, "TPP0000-0387 1500.00000,217.15729 270.00000 1 UT_POTRUBI"
                              " ['_TYPE', '387', '_PTS', 'AB', 'd', '20', 'L', '1817.15729', "))
      << shown;
  EXPECT_FALSE(contains(shown, "TPP0000-0001 1500.00000")) << shown;  // replaced
}

// A second part that is no pipe stays as it was; the second piece fills the
// gap from the tangent point (1500, 500) to its end A at (1500, 600).
TEST_F(PipeConnectionInHost, APartThatIsNoPipeStaysAndTheGapIsFilled) {
  drawing({kFirstPipe, "TVE0000-0001,1500,600,90,1000,d=20"});
  run(std::string(kTurnTo45) + "CONNECTPIPES2\npick 500,10\npick 1510,700\nescape\n");
  std::string shown = showDrawing(kShowInserts);
  EXPECT_TRUE(contains(shown, "TVE0000-0001 1500.00000,600.00000 90.00000 1 UT_POTRUBI"
                              " ['_TYPE', '0', 'd', '20', '_NOTE', 'GUIDE'] 5\n"))
      << shown;
  EXPECT_TRUE(contains(shown, "TPP0000-0387 1500.00000,500.00000 90.00000 1 UT_POTRUBI"
                              " ['_TYPE', '387', '_PTS', 'AB', 'd', '20', 'L', '100.00000', "))
      << shown;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 6) << shown;
}

// Every failure puts the picked parts back: the saved drawing holds the
// same entities as the drawing the command started from.
TEST_F(PipeConnectionInHost, FailuresPutThePickedPartsBack) {
  struct Case {
    const char* what;
    std::vector<std::string> parts;
    std::string script;
    const char* logged;  // what the session log must hold
    bool box;            // a message box was shown
  } cases[] = {
      {"the same part picked twice",
       {kFirstPipe, kPipeAbove},
       "CONNECTPIPES2\npick 500,10\npick 500,10\n",
       "message box \"Propojení potrubí\": Vybrané díly nelze propojit.", true},
      {"two joint parameters of a heating part",
       {"TPD0000-0001,0,0,0,1000,d=20,PN=10,L=1000", "TPD0000-0001,1500,600,90,1000,d=20,PN=10,L=1000"},
       "CONNECTPIPES2\npick 500,10\npick 1510,700\n",
       "message box \"Nepodporovaný typ dílu\": Vybrané díly nelze propojit.", true},
      {"joint values that differ",
       {kFirstPipe, "TPP0000-0001,1500,600,90,1000,d=25,L=1000"},
       "CONNECTPIPES2\npick 500,10\npick 1510,700\n",
       "message box \"Propojení potrubí\": Parametry spojovaných dílů se neshodují.", true},
      {"the part dialog cancelled",
       {kFirstPipe, kPipeAbove},
       "dialog 7100: cancel\nCONNECTPIPES2\npick 500,10\npick 1510,700\n",
       "dialog 7100 \"Díl\" -> 2", false},
      // At 90 degrees the free end points along the second pipe's axis,
      // mirrored as well.
      {"a free ray that misses the axis",
       {kFirstPipe, kPipeAbove},
       "dialog 7100: ok\nCONNECTPIPES2\npick 500,10\npick 1510,700\n",
       "message box \"Propojení potrubí\": Ohyb mezi díly nelze sestrojit.", true},
      // The family's straight pipe, which the generator refuses.
      {"a straight piece that cannot be generated",
       {"TPX0000-0001,0,0,0,1000,d=20,L=1000", "TPX0000-0001,1500,600,90,1000,d=20,L=1000"},
       std::string(kTurnTo45) + "CONNECTPIPES2\npick 500,10\npick 1510,700\n",
       "message box \"Propojení potrubí\": Díl z databáze nelze připravit (chyba 6).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.parts);
    std::string log = run(c.script);
    EXPECT_TRUE(contains(log, c.logged)) << log;
    EXPECT_EQ(contains(log, "message box"), c.box) << log;
    EXPECT_EQ(compared(), "same 2\n") << log;
  }
}
