// The part databases of vlcore.irx in the headless host: a building-services
// command that needs the plumbing database shows the product's boxes when
// the database library is missing and when the database cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/product_layout.h"

namespace fs = std::filesystem;

namespace {

// VLB174 runs built-in number 1003, which needs the plumbing database.
constexpr const char* kPlumbingInfo = "VLB174\n";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PartDatabasesInHost, AMissingLibraryShowsItsBox) {
  vl::testing::ProductLayout layout;  // no kvzDBase.dll beside the modules
  auto r = layout.run(kPlumbingInfo);
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  EXPECT_TRUE(contains(r.log, "message box \"VARLEK 2D\": Knihovnu databází kvzDBase.dll nelze načíst."))
      << r.log;
}

TEST(PartDatabasesInHost, ADatabaseThatCannotBeMadeShowsItsPath) {
  vl::testing::ProductLayout layout;
  layout.addModule("kvzDBase.dll");
  std::ofstream(layout.profileFolder() / "DAT/VARLEKLT.DAT", std::ios::app)
      << "\n[KVZDBPATH]\nDBPATH=C:\\missing\\folder\n";
  auto r = layout.run(kPlumbingInfo + std::string(kPlumbingInfo));
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  // Once for each request: a failed open is tried again.
  std::string box = "message box \"VARLEK 2D\": Databázi C:\\missing\\folder\\Z.sqlite nelze otevřít.";
  std::size_t first = r.log.find(box);
  ASSERT_NE(first, std::string::npos) << r.log;
  EXPECT_NE(r.log.find(box, first + 1), std::string::npos) << r.log;
  EXPECT_FALSE(contains(r.log, "kvzDBase.dll nelze")) << r.log;
}

}  // namespace
