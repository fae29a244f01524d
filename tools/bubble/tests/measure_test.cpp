// Measuring through the product's commands in the headless host: a length
// along picked points, the area of a solid hatch the host makes around a
// picked point (and takes away again), nothing shown outside every closed
// area. The result box is checked by the dialog driver.
#include "bubble_host.h"

namespace {

class Measure : public bubbletest::BubbleHost {
 protected:
  void SetUp() override {
    BubbleHost::SetUp();
    if (IsSkipped()) return;
    productCommands();
  }
  bool shown(const char* dialog) const { return log_.find(dialog) != std::string::npos; }
};

TEST_F(Measure, LengthAlongPickedPoints) {
  // The drawing is prepared by the first command (its set-up sets LUPREC).
  const std::string out = run(
      "MEASURE_LENGTH\nescape\nLUPREC\n3\n"
      "dialog 360: expect 1031 text \"7000.000\"; expect 1033 text \"7.000\"; ok\n"
      "MEASURE_LENGTH\n0,0\n3000,0\n3000,4000\n\n");
  ASSERT_FALSE(out.empty()) << failure_;
  EXPECT_TRUE(shown("dialog 360")) << log_;
  // Escape before the second point shows nothing.
  ASSERT_EQ(runScript("MEASURE_LENGTH\n0,0\nescape\n"), 0) << log_;
  EXPECT_FALSE(shown("dialog 360")) << log_;
}

TEST_F(Measure, AreaOfTheClosedAreaAroundAPoint) {
  const std::string inside = run(
      "LUPREC\n2\n_RECTANG\n0,0\n3000,2000\n"
      "dialog 360: expect 1031 text \"6000000.00\"; expect 1033 text \"6.00\"; ok\n"
      "MEASURE_AREA\n1000,1000\n"
      "expect entities * 1\n");
  ASSERT_FALSE(inside.empty()) << failure_;
  EXPECT_TRUE(shown("dialog 360")) << log_;
  // Outside every closed area: no hatch, the helper point gone, no box.
  const std::string outside = run("_RECTANG\n0,0\n3000,2000\nMEASURE_AREA\n5000,5000\nexpect entities * 1\n");
  ASSERT_FALSE(outside.empty()) << failure_;
  EXPECT_FALSE(shown("dialog 360")) << log_;
}

}  // namespace
