// The point and keyword slots of vlcore.irx in the headless host, called by
// a tool module built apart (KWPROBE.VMX) with keyword lists it builds from
// the module interface's record.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/product_layout.h"

namespace {

class InputSlotsInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    layout.addModule("KWPROBE.VMX");
    std::string error;
    ASSERT_TRUE(layout.setCommandTable("KWPROBE.VMX ::\n"
                                       " : PROBEKW : _PROBEKW : VARLEK2D : vl_probe_narrow :\n"
                                       " : PROBEKWW : _PROBEKWW : VARLEK2D : vl_probe_wide :\n"
                                       " : PROBETABLE : _PROBETABLE : VARLEK2D : vl_probe_table :\n",
                                       error))
        << error;
  }
  vl::testing::ProductLayout layout;
};

TEST_F(InputSlotsInHost, NarrowListsReachThePointAndKeywordPrompts) {
  // A keyword by its local name, a free text (cut to the module's buffer),
  // Enter at the keyword prompt: the default entry.
  auto r = layout.run("PROBEKW\nNe\nvolny text\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  EXPECT_NE(r.log.find("prompt: Bod [Ano/Ne]<Ne>: \n"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("prompt: Volba [Ano/Ne]<Ne>: \n"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("probe: point -5005 1 [] 0,0"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("probe: point 5005 -1 [volny t] 0,0"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("probe: keyword 5000 1"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("probe: layer 0"), std::string::npos) << r.log;
}

TEST_F(InputSlotsInHost, WideListsReachThePointAndKeywordPrompts) {
  // A point, then the hidden keyword by its global name.
  auto r = layout.run("PROBEKWW\n3,4\n_Exit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  EXPECT_NE(r.log.find("probe: wide point 5100 -1"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("probe: wide keyword 5100 2"), std::string::npos) << r.log;
}

// The table of the shipped plug-in as a tool module finds it: every slot
// filled but the four that stay null.
TEST_F(InputSlotsInHost, TheShippedTableFillsEverySlotButTheFourUnused) {
  auto r = layout.run("PROBETABLE\n");
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  EXPECT_NE(r.log.find("probe: null slots 58 68 69 78\n"), std::string::npos) << r.log;
}

}  // namespace
