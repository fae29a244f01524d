// ceilingDatabaseModify through the shipped plug-ins in the headless host:
// the library chosen in the switch dialog, browsed and edited in the
// editor; OK writes the library, Cancel and a cancelled choice leave every
// file as it was. The files are made and read back with the library reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ceiling/library/library_files.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "testsupport/product_layout.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderKeys[] = {"CEILING_PREFA", "CEILING_STEEL", "CEILING_FILLING", "CEILING_PANELS",
                                       "CEILING_ACTION_PANELS"};

// A cell of a list (its notional grid: a header of 20 pixels, rows of 16,
// columns 150 pixels wide).
std::string cell(int column, int row) {
  return std::to_string(150 * column + 30) + " " + std::to_string(20 + 16 * row + 8);
}

std::string textOf(const dbItem* item, int property) {
  dbValue value;
  std::string text;
  if (item->getProperty(property, value))
    value.getString(&text);
  return text;
}

double realOf(const dbItem* item, int property) {
  dbValue value;
  double real = 0;
  if (item->getProperty(property, value))
    value.getReal(&real);
  return real;
}

dbItem* add(dbItem& parent, const char* type, const char* name, double width = 0) {
  dbItem* item = createItem(type);
  dbValue value;
  value.setString(name);
  item->setProperty(1, value);
  if (width > 0) {
    value.setReal(width);
    item->setProperty(2, value);
  }
  parent.appendChildren(item);
  return item;
}

class CeilingDatabaseHost : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllCeilingLibraryClasses();
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    layout_->addModule("vlhelp.dll");
    fs::path profile = layout_->profileFolder();
    fs::create_directories(profile / "DAT");
    fs::create_directories(profile / "STROPY");
    std::string ini = "[LIBRARY_PATHS]\r\n";
    for (const char* key : kFolderKeys)
      ini += std::string(key) + "=C:\\Users\\varlek\\AppData\\Roaming\\QM House\\VARLEK2D\\STROPY\\\r\n";
    std::ofstream(profile / "DAT" / "Library.ini", std::ios::binary) << ini;

    // A filling group with one filling; the other libraries with a group.
    for (int kind = 16; kind <= 20; ++kind) {
      std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
      const ceilingLibraryKind* lib = ceilingLibrary(kind);
      dbItem* group = add(*root, lib->groupClass, "G1");
      add(*group, lib->elementClass, "V1", kind == 18 ? 500 : 0);
      ASSERT_EQ(writeCeilingLibraryFile(*root, path(kind)), libraryFileStatus::ok);
    }
  }

  std::string path(int kind) const {
    return (layout_->profileFolder() / "STROPY" / ceilingLibrary(kind)->fileName).string();
  }
  std::string bytes(int kind) const {
    std::ifstream in(path(kind), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::unique_ptr<dbItemBase> read(int kind) const {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
    EXPECT_EQ(readCeilingLibraryFile(*root, path(kind)), libraryFileStatus::ok);
    return root;
  }
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script);
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    return ran.log;
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
};

TEST_F(CeilingDatabaseHost, ANewFillingEditedInPlaceIsSavedWithOk) {
  std::string log = run(
      "dialog 183: press 1101\n"
      "menu 40003\n"
      "dialog 121: expect 1114 count 1; expect 1115 count 1; expect 2 visible; expect 1028 visible; "
      "mouse 1115 " + cell(0, 0) + " right; set 32752 \"Nová V2\"; "
      "mouse 1115 " + cell(1, 1) + "; set 32752 \"625\"; expect 1115 count 2; ok\n"
      "CEILINGDATABASEMODIFY\n");
  std::unique_ptr<dbItemBase> root = read(18);
  ASSERT_EQ(root->childCount(), 1) << log;
  dbItem* group = root->firstChild();
  ASSERT_EQ(group->childCount(), 2) << log;
  dbItem* added = group->lastChild();
  EXPECT_EQ(textOf(added, 1), vl::text::utf8ToCp1250("Nová V2"));
  EXPECT_DOUBLE_EQ(realOf(added, 2), 625);
  EXPECT_EQ(textOf(group->firstChild(), 1), "V1");
}

TEST_F(CeilingDatabaseHost, CancelAndACancelledChoiceLeaveEveryLibraryAsItWas) {
  std::string before[5];
  for (int kind = 16; kind <= 20; ++kind)
    before[kind - 16] = bytes(kind);
  std::string log = run(
      "dialog 183: press 1101\n"
      "menu 40003\n"
      "dialog 121: mouse 1115 " + cell(0, 0) + " right; set 32752 \"V2\"; expect 1115 count 2; cancel\n"
      "CEILINGDATABASEMODIFY\n"
      "dialog 183: cancel\n"
      "CEILINGDATABASEMODIFY\n");
  for (int kind = 16; kind <= 20; ++kind)
    EXPECT_EQ(bytes(kind), before[kind - 16]) << kind << log;
  // The editor showed once: the cancelled choice opened nothing.
  std::size_t first = log.find("121");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("dialog 121", log.find("dialog 121") + 1), std::string::npos) << log;
}

// Another process holds the filling library's folder exclusively: the
// editor opens read-only, offers no menu and no in-place editing, Pick
// still closes it with 1002, and nothing is written.
TEST_F(CeilingDatabaseHost, ALibraryLockedByAnotherProcessIsOnlyBrowsed) {
  const std::string before = bytes(18);
  fs::path lock = layout_->profileFolder() / "STROPY" / "CEILING_FILLING.share";
  HANDLE held = CreateFileW(vl::text::fromUtf8(lock.string()).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string log = run(
      "dialog 183: press 1101\n"
      "dialog 121: mouse 1115 " + cell(0, 0) + " right; mouse 1114 " + cell(0, 0) + " right; "
      "mouse 1115 " + cell(0, 0) + "; snapshot; press 1028\n"
      "dialog 121: expect 1115 count 1; ok\n"
      "CEILINGDATABASEMODIFY\n"
      "escape\n");
  CloseHandle(held);
  EXPECT_EQ(bytes(18), before) << log;
  EXPECT_NE(log.find("\"Knihovna vložek\" -> 1002"), std::string::npos) << log;
  EXPECT_EQ(log.find("menu"), std::string::npos) << log;
  EXPECT_EQ(log.find("32752"), std::string::npos) << log;
}

}  // namespace
