// The plumbing cut of vlcore.irx in the headless host, without its module
// KvzPlumbingCut.VMX: the messages of a missing module, then the selection
// handed to the manager it starts, without items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"

namespace fs = std::filesystem;

namespace {

TEST(ManagerInHost, WithoutThePlumbingCutModuleTheSelectionGoesWithoutItems) {
  vl::testing::ProductLayout layout;
  layout.addModule("kvzDBase.dll");
  fs::path databases = layout.folder() / "drives/c/db";
  fs::create_directories(databases);
  auto made = vl::testing::runCommand(std::string(SQLITE3_TOOL) + " '" + (databases / "Z.sqlite").string() +
                                      "' < '" KVZ_SCHEMA "'");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  std::ofstream(layout.profileFolder() / "DAT/VARLEKLT.DAT", std::ios::app) << "\n[KVZDBPATH]\nDBPATH=C:\\db\n";

  // No manager runs: the plug-in starts the one of its folder (VL2DDir),
  // which tells what it received.
  layout.addModule("KVZMGR.EXE");
  fs::path received = layout.folder() / "manager.log";

  // VLB159 runs number 1002 (the plumbing database made current), VLB215
  // number 5007 on the line drawn.
  auto r = layout.run("_LINE\n0,0\n5,5\n\nVLB159\nVLB215\nwindow -1,-1 10,10\n\n", {},
                      "VL_KVZMGR_LOG='" + received.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  std::size_t application = r.log.find("message box \"VARLEK 2D\": Cannot load VMX aplication");
  std::size_t function = r.log.find("message box \"VARLEK 2D\": Cannot load VMX function");
  ASSERT_NE(application, std::string::npos) << r.log;
  EXPECT_GT(function, application) << r.log;
  EXPECT_EQ(vl::testing::readFile(received),
            "start C:\\db\\Z.sqlite\ndata 7E3C5001 15 C:\\db\\Z.sqlite\ndata 7E3C5010 0 \ndata 7E3C5030 0 \n")
      << r.log;
}

}  // namespace
