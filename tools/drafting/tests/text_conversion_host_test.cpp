// textToMtext end to end in the headless host.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using TextConversionHost = draftingHost;

// The MTEXT's raw contents, insertion point and attachment; ezdxf's plain
// text; everything else as it stands.
const char kMtexts[] = R"(
for e in msp:
    if e.dxftype() == "MTEXT": print("MTEXT", repr(e.text), p(e.dxf.insert), e.dxf.attachment_point, n(e.dxf.char_height), repr(e.plain_text()))
    else: print(entity(e))
)";

TEST_F(TextConversionHost, TextsBecomeOneMtextWithInlineCodes) {
  struct mergeCase {
    const char* what;
    const char* body;
    const char* drawn;
  } cases[] = {
      // The upper text starts; the lower one is red. The upper one's frame
      // (height 100) starts at its insertion point: anchor at its top left.
      {"a colour",
       "msp.add_text('upper', dxfattribs={'insert': (0, 200), 'height': 100})\n"
       "msp.add_text('lower', dxfattribs={'insert': (0, 0), 'height': 100, 'color': 1})",
       "MTEXT 'upper \\\\C1;lower' 0,300 1 100 'upper lower'\n"},
      {"a height",
       "msp.add_text('upper', dxfattribs={'insert': (0, 200), 'height': 100})\n"
       "msp.add_text('lower', dxfattribs={'insert': (0, 0), 'height': 50})",
       "MTEXT 'upper \\\\H50.0000;lower' 0,300 1 100 'upper lower'\n"},
      {"a style with its font",
       "doc.styles.new('NADPIS', dxfattribs={'font': 'arial.ttf'})\n"
       "msp.add_text('upper', dxfattribs={'insert': (0, 200), 'height': 100})\n"
       "msp.add_text('lower', dxfattribs={'insert': (0, 0), 'height': 100, 'style': 'NADPIS'})",
       "MTEXT 'upper \\\\Farial.ttf;lower' 0,300 1 100 'upper lower'\n"},
      // Middle-aligned and centred: attachment 5, half a frame height above
      // the frame's origin (its length taken as 3 x 100 x 0.9 about the
      // alignment point, its height 100 below it).
      {"middle centre",
       "msp.add_text('mid', dxfattribs={'height': 100, 'halign': 1, 'valign': 2, 'insert': (0, 0), 'align_point': (500, 500)})",
       "MTEXT 'mid' 365,500 5 100 'mid'\n"},
      // Formatting characters stay plain text.
      {"escapes",
       "msp.add_text('a\\\\b{c}', dxfattribs={'insert': (0, 0), 'height': 100})\n"
       "msp.add_line((0, -100), (100, -100))",
       "LINE 0 256 0,-100 100,-100\nMTEXT 'a\\\\\\\\b\\\\{c\\\\}' 0,100 1 100 'a\\\\b{c}'\n"},
  };
  for (const mergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.body);
    std::string log = run("TEXTTOMTEXT\nwindow -10000,-10000 10000,10000\n\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(kMtexts), c.drawn) << log;
  }
}

}  // namespace
}  // namespace draftingTest
