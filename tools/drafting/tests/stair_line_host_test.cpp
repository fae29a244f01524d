// The walking line of stairs end to end in the headless host.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using StairLineHost = draftingHost;

const char kEntities[] = "for e in msp: print(entity(e))\n";

TEST_F(StairLineHost, APathGetsItsCircleAndArrowInTheDrawingsUnits) {
  struct pathCase {
    const char* what;
    double unitsPerMetre;
    const char* body;
    const char* script;
    const char* drawn;
  } cases[] = {
      {"one line, millimetres", 1000, "msp.add_line((0, 0), (3000, 0))",
       "STAIRSLINE\nwindow -10,-10 3010,10\n\n",
       "LWPOLYLINE SCHODY_VYSTUP 256 3000,0 100,0\n"
       "CIRCLE SCHODY_VYSTUP 256 0,0 100\n"
       "LINE SCHODY_VYSTUP 256 3000,0 2858.578644,-141.421356\n"
       "LINE SCHODY_VYSTUP 256 3000,0 2858.578644,141.421356\n"},
      {"one line, metres", 1, "msp.add_line((0, 0), (3, 0))", "STAIRSLINE\nwindow -1,-1 4,1\n\n",
       "LWPOLYLINE SCHODY_VYSTUP 256 3,0 0.1,0\n"
       "CIRCLE SCHODY_VYSTUP 256 0,0 0.1\n"
       "LINE SCHODY_VYSTUP 256 3,0 2.858579,-0.141421\n"
       "LINE SCHODY_VYSTUP 256 3,0 2.858579,0.141421\n"},
      // Two lines that touch make one path; the text comes back as it was.
      {"two touching lines and a text", 1000,
       "msp.add_line((0, 0), (1000, 0)); msp.add_line((1000, 0), (1000, 2000)); msp.add_text('A', dxfattribs={'insert': (500, 500), 'height': 100})",
       "STAIRSLINE\nwindow -10,-10 1010,2010\n\n",
       "TEXT 0 256 'A' 500,500 100\n"
       "LWPOLYLINE SCHODY_VYSTUP 256 1000,2000 1000,0 100,0\n"
       "CIRCLE SCHODY_VYSTUP 256 0,0 100\n"
       "LINE SCHODY_VYSTUP 256 1000,2000 1141.421356,1858.578644\n"
       "LINE SCHODY_VYSTUP 256 1000,2000 858.578644,1858.578644\n"},
      {"three picked points", 1000, "", "STAIRSLINEPOINTS\n0,0\n1000,0\n1000,2000\n\n",
       "LWPOLYLINE SCHODY_VYSTUP 256 1000,2000 1000,0 100,0\n"
       "CIRCLE SCHODY_VYSTUP 256 0,0 100\n"
       "LINE SCHODY_VYSTUP 256 1000,2000 1141.421356,1858.578644\n"
       "LINE SCHODY_VYSTUP 256 1000,2000 858.578644,1858.578644\n"},
      {"one picked point", 1000, "", "STAIRSLINEPOINTS\n0,0\n\n", ""},
  };
  for (const pathCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.body, c.unitsPerMetre);
    std::string log = run(c.script);
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(kEntities), c.drawn) << log;
  }
}

TEST_F(StairLineHost, WithoutOneChainTheSelectionStays) {
  struct failCase {
    const char* what;
    const char* body;
    const char* message;
  } cases[] = {
      {"two lines apart", "msp.add_line((0, 0), (1000, 0)); msp.add_line((2000, 0), (3000, 0))",
       "netvoří jednu"},
      {"only texts", "msp.add_text('A', dxfattribs={'insert': (500, 0), 'height': 100})", "žádné křivky"},
  };
  for (const failCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.body);
    std::string before = query("for e in sorted(msp, key=lambda e: entity(e)): print(entity(e))\n", "in.dxf");
    std::string log = run("STAIRSLINE\nwindow -10,-10 3010,200\n\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query("for e in sorted(msp, key=lambda e: entity(e)): print(entity(e))\n"), before) << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace draftingTest
