// Layer-key placeholders in vlcore.irx in the headless host: the profile's
// RemapKey.map read by the LISP function VL_KEY_NC, the search going on one
// character after each replaced placeholder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testsupport/product_layout.h"

namespace {

TEST(RemapInHost, AnEntrysLeadingPlaceholderStaysAndItsLaterOnesAreReplaced) {
  vl::testing::ProductLayout layout;
  std::ofstream(layout.profileFolder() / "DAT/RemapKey.map", std::ios::binary)
      << "[REMAP_KEYS]\r\n0=@REMAP_KEY_1@A,@remap_key_1@\r\n1=DVERE\r\n";
  auto r = layout.run("(VL_KEY_NC \"X@REMAP_KEY_1@,@REMAP_KEY_0@\")\n");
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  EXPECT_NE(r.log.find("print: => \"XDVERE,@REMAP_KEY_1@A,DVERE\""), std::string::npos) << r.log;
}

}  // namespace
