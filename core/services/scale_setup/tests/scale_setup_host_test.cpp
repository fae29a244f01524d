// The set-up for a scale of vlcore.irx in the headless host: the first
// command in a new drawing (never saved: its file name is the template's,
// its title "Drawing1.dwg") sets the limits and zooms to them; in a drawing
// opened from its own file the limits and the view stay.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"

namespace {

TEST(ScaleSetupInHost, OnlyADrawingNotSavedUnderItsNameGetsTheLimitsAndTheZoom) {
  vl::testing::ProductLayout layout;
  auto fresh = layout.run("VLB86\n");  // number 10000: the set-up check
  ASSERT_EQ(fresh.exitCode, 0) << fresh.output << fresh.log;
  EXPECT_NE(fresh.log.find("command: ZOOM\n"), std::string::npos) << fresh.log;
  std::string saved = vl::testing::readFile(layout.folder() / "drawing.dxf");
  EXPECT_NE(saved.find("$LIMMAX\n 10\n42000"), std::string::npos);

  // The drawing the first run saved, opened again under its own name, set
  // up afresh (its marker taken away).
  std::size_t marker = saved.find("1511.2002");
  ASSERT_NE(marker, std::string::npos);
  saved.replace(marker, 9, "0.0");
  std::size_t limit = saved.find("$LIMMAX\n 10\n42000");
  saved.replace(limit, 17, "$LIMMAX\n 10\n777");
  std::ofstream(layout.folder() / "plan.dxf", std::ios::binary) << saved;
  auto opened = layout.run("VLB86\n", "--drawing plan.dxf");
  ASSERT_EQ(opened.exitCode, 0) << opened.output << opened.log;
  EXPECT_NE(opened.log.find("print: Výkres je připraven."), std::string::npos) << opened.log;
  EXPECT_EQ(opened.log.find("command: ZOOM"), std::string::npos) << opened.log;
  EXPECT_NE(vl::testing::readFile(layout.folder() / "drawing.dxf").find("$LIMMAX\n 10\n777"), std::string::npos);
}

}  // namespace
