// attribToTextExplode and kvzExplode end to end in the headless host.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using ExplodeHost = draftingHost;

const char kSorted[] = R"(
for line in sorted(entity(e) + (" attribs %d" % len(e.attribs) if e.dxftype() == "INSERT" else "") for e in msp): print(line)
)";

// Block KRUH: a circle and an attribute definition; block KRIVKA: a
// circle and a spline, which the lightweight entities do not cover.
const char kBlocks[] = R"(
b = doc.blocks.new("KRUH")
b.add_circle((0, 0), 10)
b.add_attdef("CISLO", (0, -20), dxfattribs={"height": 5})
k = doc.blocks.new("KRIVKA")
k.add_circle((0, 0), 10)
k.add_spline([(0, 0), (5, 5), (10, 0), (15, 5)])
def tagged(at, scale=(1, 1, 1)):
    r = msp.add_blockref("KRUH", at, dxfattribs={"xscale": scale[0], "yscale": scale[1]})
    r.add_attrib("CISLO", "7", (at[0], at[1] - 20), dxfattribs={"height": 5})
    r.add_attrib("SKRYTY", "x", (at[0], at[1] - 30), dxfattribs={"height": 5, "flags": 1})
    return r
)";

TEST_F(ExplodeHost, AttributesBecomeTextsAndReferencesExplode) {
  struct explodeCase {
    const char* what;
    const char* body;
    const char* command;
    const char* drawn;
  } cases[] = {
      {"without attributes: stays", "msp.add_blockref('KRUH', (100, 0))", "ATTRIBTOTEXTEXPLODE",
       "INSERT 0 256  attribs 0\n"},
      {"without attributes: explodes", "msp.add_blockref('KRUH', (100, 0))", "KVZEXPLODE",
       "CIRCLE 0 256 100,0 10\n"},
      // The visible attribute becomes a text, the invisible one goes; the
      // definition's ATTDEF asks nothing.
      {"with attributes", "tagged((100, 0))", "ATTRIBTOTEXTEXPLODE",
       "CIRCLE 0 256 100,0 10\nTEXT 0 256 '7' 100,-20 5\n"},
      {"scaled unevenly", "tagged((100, 0), (2, 1, 1))", "ATTRIBTOTEXTEXPLODE",
       "INSERT 0 256  attribs 0\nTEXT 0 256 '7' 100,-20 5\n"},
  };
  for (const explodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(std::string(kBlocks) + c.body);
    std::string log = run(std::string(c.command) + "\nwindow -1000,-1000 1000,1000\n\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(kSorted), c.drawn) << log;
    EXPECT_EQ(log.find("message box"), std::string::npos) << log;
  }
}

TEST_F(ExplodeHost, LostPiecesAskOnceAndCancelPutsEverythingBack) {
  const std::string body = std::string(kBlocks) +
                           "msp.add_blockref('KRIVKA', (0, 0)); msp.add_blockref('KRIVKA', (100, 0))\n"
                           "msp.add_line((0, 200), (100, 200))";
  // Yes: both explode without their splines; one question.
  drawing(body);
  std::string log = run("KVZEXPLODE\nwindow -1000,-1000 1000,1000\nmsgbox yes\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kSorted), "CIRCLE 0 256 0,0 10\nCIRCLE 0 256 100,0 10\nLINE 0 256 0,200 100,200\n") << log;
  std::size_t first = log.find("message box");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("message box", first + 1), std::string::npos) << log;

  // No: both stay.
  drawing(body);
  std::string before = query(kSorted, "in.dxf");
  log = run("KVZEXPLODE\nwindow -1000,-1000 1000,1000\nmsgbox no\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kSorted), before) << log;

  // Cancel: the whole selection comes back.
  drawing(body);
  log = run("KVZEXPLODE\nwindow -1000,-1000 1000,1000\nmsgbox cancel\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kSorted), before) << log;
}

}  // namespace
}  // namespace draftingTest
