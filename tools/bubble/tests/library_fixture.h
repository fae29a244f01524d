// A schema library made by the bubble store on the kvzDBase stand-in, with a
// folder "Dveře" holding the item "Jednokřídlé" (1.2 x 0.45 m) and the root
// item "Posuvné"; entries are added as the tests need them, and the rows are
// read back with the sqlite3 command-line tool.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bubble/bubble_data.h"
#include "bubble_fixture.h"
#include "kvzdbase/kvz_database.h"
#include "platform/cp1250_literal.h"
#include "platform/system.h"
#include "testsupport/stand_in_host.h"

namespace bubbletest {

using kvzDatabase::Database;
using namespace vl::literals;

inline std::string g_libraryFolder;

class LibraryBrowser : public BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    vl::platform::setMachineNames("PC", "ab");
    std::filesystem::create_symlink(std::filesystem::path(VL_RUN_DIR) / "kvzDBase.dll",
                                    host_.folder() / "kvzDBase.dll");
    g_libraryFolder = productPath("lib") + "/";
    std::filesystem::create_directories(folder_ / "lib");
    Export2D* table = host_.table();
    table->GetLibraryPath = [](int, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", g_libraryFolder.c_str());
      return true;
    };
    table->LockLibrary = [](int, int) { return 1; };
    table->GetDrawingUnits = [] { return 1000; };
    table->GetDrawingScale = [] { return 100.0; };
    store_ = std::make_unique<bubbleData>();
    ASSERT_TRUE(store_->load(true));
    db_ = store_->schemaDatabase;
    ASSERT_NE(db_, nullptr);
    doors_ = add(0, "Dveře"_cp1250, true, "");
    single_ = add(doors_, "Jednokřídlé"_cp1250, false, "IHR0123-4567", "1.2\r\n0.45\r\nPopis\r\n");
    sliding_ = add(0, "Posuvné"_cp1250, false, "IHR0123-9999", "");
  }
  void TearDown() override {
    store_.reset();
    vl::platform::setMachineNames(nullptr, nullptr);
    g_libraryFolder.clear();
    BubbleTest::TearDown();
  }
  int add(unsigned parent, const char* name, bool folder, const char* id, const char* properties = nullptr) {
    EXPECT_EQ(db_->Append(parent, folder ? 1 : 3), Database::eOk);
    db_->SetIndexText(name);
    db_->SetIndexStatus(folder ? Database::kFolderStatus : 0);
    if (*id) db_->SetIndexID(id);
    if (properties) db_->SetItemsProperties(properties);
    unsigned made = 0;
    db_->GetIndexIDI(made);
    EXPECT_EQ(db_->Update(folder ? 1 : 3), Database::eOk);
    return int(made);
  }
  std::string cursorIdText() {
    kvzDatabase::vlString text;
    db_->GetIndexID(text);
    return text.c_str();
  }

  vltest::standInHost host_;
  std::unique_ptr<bubbleData> store_;
  Database* db_ = nullptr;
  int doors_ = 0, single_ = 0, sliding_ = 0;

  // A query's rows from the library file, "|" between columns, one row a
  // line.
  std::string sql(const std::string& query) const {
    std::string command = "sqlite3 -separator '|' '" + path("lib/vl_bubble_schema.dat") + "' \"" + query + "\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  }
};

}  // namespace bubbletest
