// Layer states of picked layers end to end in the headless host: the
// host's -LAYER takes the name lists and the "*" the command sends, and
// asks before it turns the current layer off.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using LayerStateHost = draftingHost;

const char kLayers[] = R"(
for l in sorted(doc.layers, key=lambda l: l.dxf.name):
    print(l.dxf.name, "off" if l.is_off() else "on", "locked" if l.is_locked() else "free")
)";

// SEL_OFF on entities of A, b and the current layer turns all three off
// (the current one after the host's question); OTHER_LOCK on an entity of
// C locks every layer but C.
TEST_F(LayerStateHost, PickedLayersOffThenOthersLocked) {
  drawing("for name in ('A', 'b', 'C', 'D', 'CUR'): doc.layers.add(name)\n"
          "doc.header['$CLAYER'] = 'CUR'\n"
          "msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'A'})\n"
          "msp.add_line((0, 5), (10, 5), dxfattribs={'layer': 'b'})\n"
          "msp.add_line((0, 8), (10, 8), dxfattribs={'layer': 'CUR'})\n"
          "msp.add_line((100, 0), (110, 0), dxfattribs={'layer': 'C'})\n"
          "msp.add_line((200, 0), (210, 0), dxfattribs={'layer': 'D'})\n");
  std::string log = run("LAYER_SEL_OFF\nwindow -1,-1 11,9\n\nLAYER_OTHER_LOCK\nwindow 99,-1 111,1\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kLayers),
            "0 on locked\nA off locked\nC on free\nCUR off locked\nD on locked\nDefpoints on locked\nb off locked\n")
      << log;
}

}  // namespace
}  // namespace draftingTest
