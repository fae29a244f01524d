// The command runner of vlcore.irx in the headless host: a command of a
// command table signed with the product's key, whose local name is one of
// the concrete commands, regenerates the drawing after its export ran.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/product_layout.h"

namespace {

TEST(RunnerInHost, ConcreteCommandsRegenerateTheDrawing) {
  vl::testing::ProductLayout layout;
  layout.addModule("runtool.vmx");
  std::string error;
  ASSERT_TRUE(layout.setCommandTable("runtool.vmx ::\n"
                                     " : vl_concrete_area : _VL_CONCRETE_AREA : VARLEK2D : vl_test_record :\n"
                                     " : ZAPIS : _ZAPIS : VARLEK2D : vl_test_record :\n",
                                     error))
      << error;

  auto r = layout.run("ZAPIS\nVL_CONCRETE_AREA\n");
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  std::size_t plain = r.log.find("command: ZAPIS\n");
  std::size_t concrete = r.log.find("command: VL_CONCRETE_AREA\n");
  std::size_t regen = r.log.find("redraw: drawing regenerated");
  ASSERT_NE(plain, std::string::npos) << r.log;
  ASSERT_NE(concrete, std::string::npos) << r.log;
  EXPECT_GT(regen, concrete) << r.log;  // and not after ZAPIS
  EXPECT_EQ(r.log.find("redraw: drawing regenerated", regen + 1), std::string::npos) << r.log;
}

}  // namespace
