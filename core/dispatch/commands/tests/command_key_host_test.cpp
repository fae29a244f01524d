// The command table's key in vlcore.irx in the headless host: a table
// signed with the build's key registers its commands; a table signed with a
// key of someone else's does not load, whatever config.ini says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTable = "runtool.vmx ::\n : ZAPIS : _ZAPIS : VARLEK2D : vl_test_record :\n";

TEST(CommandKeyInHost, OnlyTablesOfTheBuiltInKeyLoad) {
  vl::testing::ProductLayout layout;
  layout.addModule("runtool.vmx");
  std::string error;
  ASSERT_TRUE(layout.setCommandTable(kTable, error)) << error;
  auto signedByUs = layout.run("ZAPIS\n");
  EXPECT_EQ(signedByUs.exitCode, 0) << signedByUs.output << signedByUs.log;

  // Another key pair, its public key beside the plug-in and named where a
  // setting once could name it; the table signed with its private key.
  fs::path key = layout.folder() / "other.pem";
  fs::path table = layout.commonFolder() / "regCmds.dat";
  std::ofstream(layout.folder() / "table.txt") << kTable;
  std::string tool = "'" + std::string(VL_SIGN_TOOL) + "' ";
  for (const std::string& step :
       {tool + "genkey '" + key.string() + "'",
        tool + "pubkey '" + key.string() + "' '" + (layout.program() / "other.key").string() + "' '" +
            (layout.folder() / "other.res").string() + "'",
        tool + "sign '" + key.string() + "' '" + (layout.folder() / "table.txt").string() + "' '" +
            table.string() + "'"}) {
    auto ran = vl::testing::runCommand(step);
    ASSERT_EQ(ran.exitCode, 0) << step << "\n" << ran.output;
  }
  std::ofstream(layout.program() / "config.ini", std::ios::app) << "RegCmdsKey=other.key\n";
  auto signedByOthers = layout.run("ZAPIS\n");
  EXPECT_EQ(signedByOthers.exitCode, 1) << signedByOthers.log;
  EXPECT_NE(signedByOthers.log.find("Unknown command \"ZAPIS\""), std::string::npos) << signedByOthers.log;
}

}  // namespace
