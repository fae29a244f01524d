// The state shared by the bubble library's tree and list: the properties
// text, records read lazily from a schema library on the database stand-in
// (the cursor given back to the current item), the current item, and the
// text ids of new items.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bubble/bubble_data.h"
#include "bubble/library_browser.h"
#include "bubble_fixture.h"
#include "library_fixture.h"
#include "kvzdbase/kvz_database.h"
#include "platform/cp1250_literal.h"
#include "platform/system.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;
using namespace vl::literals;

namespace {

using bubbletest::LibraryBrowser;

std::vector<std::string> lines(const CStringArray& items) { return bubbletest::list(items); }

TEST(LibraryProperties, ParsingAndJoiningTheFourLines) {
  struct row {
    const char* text;
    std::vector<std::string> lines;
  } rows[] = {
      {"12.5\r\n3\r\n\r\n", {"12.5", "3", "", ""}},
      {"", {"", "", "", ""}},
      {"bez zalomeni", {"bez zalomeni", "", "", ""}},
      {"1\r2\n3\r\n4\n5\n\n", {"1", "2", "3", "4", "5"}},
      {"\n\n\n\n\n", {"", "", "", ""}},
  };
  for (const row& r : rows) {
    bubbleDbSharedData::itemCacheData record;
    record.parseProperties(r.text);
    EXPECT_EQ(lines(record.properties), r.lines) << r.text;
  }
  bubbleDbSharedData::itemCacheData record;
  for (const char* line : {"1", "2", "", ""}) record.properties.Add(line);
  EXPECT_EQ(record.joinProperties().str(), "1\n2\n\n\n");
}

std::vector<int> g_notices;

TEST_F(LibraryBrowser, RecordsAreReadOnceAndTheCursorGoesBackToTheCurrentItem) {
  bubbleDbSharedData shared(db_);
  shared.selectionNotice = [](void*, int id) { g_notices.push_back(id); };
  g_notices.clear();
  shared.setCurrentItem(sliding_);
  EXPECT_TRUE(shared.currentValid());
  EXPECT_EQ(shared.currentIdText().str(), "IHR0123-9999");
  EXPECT_EQ(g_notices, std::vector<int>{sliding_});

  bubbleDbSharedData::itemCacheData* item = shared.getEntry(single_);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name.str(), "Jednokřídlé"_cp1250);
  EXPECT_EQ(item->parent, doors_);
  EXPECT_FALSE(item->isFolder());
  EXPECT_EQ(lines(item->properties), (std::vector<std::string>{"1.2", "0.45", "Popis", ""}));
  EXPECT_EQ(item->image, bubbleDbSharedData::kPlaceholderImage);
  EXPECT_EQ(cursorIdText(), "IHR0123-9999") << "back on the current item";
  EXPECT_EQ(shared.getEntry(single_), item) << "cached";

  bubbleDbSharedData::itemCacheData* folder = shared.getEntry(doors_);
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(folder->isFolder());
  EXPECT_EQ(folder->properties.GetSize(), 0);
  EXPECT_EQ(folder->image, bubbleDbSharedData::kFolderImage);
  EXPECT_EQ(shared.cacheSize(), 2);

  // No such entry: nothing cached.
  EXPECT_EQ(shared.getEntry(-1), nullptr);
  EXPECT_EQ(shared.getEntry(9999), nullptr);
  EXPECT_EQ(shared.loadEntry(9999), 1);
  EXPECT_EQ(shared.cacheSize(), 2);

  // A record changed elsewhere is read again after it is dropped.
  ASSERT_EQ(db_->GoIndexIDI(unsigned(single_)), Database::eOk);
  db_->Edit(1);
  db_->SetIndexText("Nové");
  db_->Update(1);
  shared.setCurrentItem(sliding_);
  EXPECT_EQ(shared.getEntry(single_)->name.str(), "Jednokřídlé"_cp1250);
  shared.dropEntry(single_);
  EXPECT_EQ(shared.getEntry(single_)->name.str(), "Nové");

  kvzDatabase::resultResbuf drawing;
  EXPECT_EQ(shared.readItemGeometry(single_, drawing), 0);
  EXPECT_TRUE(drawing.empty());
  EXPECT_EQ(cursorIdText(), "IHR0123-9999");
  EXPECT_EQ(shared.readItemGeometry(9999, drawing), 1);

  g_notices.clear();
  shared.setCurrentItem(9999);
  EXPECT_FALSE(shared.currentValid());
  EXPECT_EQ(shared.currentId(), -1);
  EXPECT_TRUE(g_notices.empty()) << "a failed move tells nobody";
}

TEST_F(LibraryBrowser, TextIdsOfNewItems) {
  EXPECT_EQ(bubbleDbSharedData::idLettersOf("PC", "ab").str(), "IHR");
  EXPECT_EQ(bubbleDbSharedData::idLetters().str(), "IHR");  // from the platform's names
  EXPECT_EQ(bubbleDbSharedData::newItemId(db_, 0).str(), "IHR0000-0000");
  EXPECT_EQ(bubbleDbSharedData::newItemId(db_, 1234566).str(), "IHR0123-4566");
  // Taken ids are passed by counting on.
  EXPECT_EQ(bubbleDbSharedData::newItemId(db_, 1234567).str(), "IHR0123-4568");
  EXPECT_EQ(bubbleDbSharedData::newItemId(db_, 1239999).str(), "IHR0124-0000");

  std::tm start{};
  std::time_t now = std::time(nullptr);
  localtime_r(&now, &start);
  start.tm_mon = 0;
  start.tm_mday = 1;
  start.tm_hour = start.tm_min = start.tm_sec = 0;
  start.tm_isdst = -1;
  std::time_t yearStart = std::mktime(&start);
  EXPECT_EQ(bubbleDbSharedData::secondsIntoYear(yearStart), 0u);
  EXPECT_EQ(bubbleDbSharedData::secondsIntoYear(yearStart + 1234567), 1234567u);
  CString fresh = bubbleDbSharedData::newItemId(db_);
  EXPECT_EQ(fresh.GetLength(), 12);
  EXPECT_EQ(fresh.Left(3).str(), "IHR");

  // The platform's names answer as the system calls do.
  char name[3];
  DWORD size = sizeof name;
  EXPECT_TRUE(GetComputerNameA(name, &size));
  EXPECT_EQ(size, 2u);
  EXPECT_STREQ(name, "PC");
  vl::platform::setMachineNames("POCITAC", "ab");
  size = sizeof name;
  EXPECT_FALSE(GetComputerNameA(name, &size));
  EXPECT_EQ(size, 8u);
}

}  // namespace
