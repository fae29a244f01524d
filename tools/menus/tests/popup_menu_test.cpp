// The popup menu built from a menu file, its numbering and pictures, and
// the choice tracked in the invisible dialog, answered as the host script
// answers a popup menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menus/popup_menu.h"
#include "platform/afx/dialog_driver.h"
#include "platform/gdi.h"
#include "platform/modules.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_ids.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

// A 2 x 1 BMP of 24 bits a pixel.
std::string tinyBmp() {
  std::vector<std::uint8_t> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 255, 255, 0, 0, 0, 0};
  return std::string(b.begin(), b.end());
}

const char* const kMenu =
    "<?xml version=\"1.0\"?>\n"
    "<menu imageDLL=\"pictures.vlr\">\n"
    "  <sep separator=\"\" />\n"                                         // 0, id 111
    "  <line name=\"\xC8\xE1ra\" COMMAND=\"LINE_LAYER\" LAYER=\"K1\" image=\"#301\" />\n"  // 1
    "  <more name=\"Dal\x9A\xED\" image=\"#302\">\n"                     // 2
    "    <a name=\"A\" COMMAND=\"RECTANG_LAYER\" UID=\"MMU_1\" />\n"     // 3
    "    <b name=\"B\" />\n"                                            // 4
    "  </more>\n"
    "  <last name=\"Posledn\xED\" COMMAND=\"pline_layer\" />\n"          // 5
    "</menu>";

class PopupMenu : public vl::testing::FrameworkTest {
 protected:
  PopupMenu() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    dir = vltest::newTempFolder();
    write("menu.xml", kMenu);
    write("pic.bmp", tinyBmp());
    write("pictures.vlr", "BITMAP 301 file pic.bmp\n");
  }
  void TearDown() override {
    fs::remove_all(dir);
    FrameworkTest::TearDown();
  }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string path(const char* name) const { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(PopupMenu, ItemsAreNumberedDepthFirst) {
  xmlPtr doc(xmlLoad(path("menu.xml").c_str(), 1250));
  ASSERT_TRUE(doc);
  popupItemArray items;
  popupBitmapArray bitmaps;
  HMODULE library = xmlPopupPictureLibrary(path("menu.xml").c_str(), "pictures.vlr");
  ASSERT_NE(library, nullptr);
  HMENU menu = buildXmlPopupMenu(doc->next->child, items, bitmaps, library);
  ASSERT_EQ(items.GetSize(), 6);
  EXPECT_STREQ(xmlAttributeValue(items[3], "name"), "A");
  EXPECT_STREQ(xmlAttributeValue(items[5], "name"), "Posledn\xED");

  ASSERT_EQ(GetMenuItemCount(menu), 4);
  // A leading separator: the next item is number 1, command 112.
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &info));
  EXPECT_EQ(info.fType & MFT_SEPARATOR, MFT_SEPARATOR);
  EXPECT_EQ(info.wID, 111u);
  char text[64];
  info = MENUITEMINFOA{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_TYPE | MIIM_CHECKMARKS | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 1, TRUE, &info));
  EXPECT_EQ(info.wID, 112u);
  EXPECT_STREQ(text, "\xC8\xE1ra");
  EXPECT_NE(info.hbmpChecked, nullptr);  // the picture of bitmap 301
  EXPECT_EQ(info.hbmpChecked, info.hbmpUnchecked);
  EXPECT_EQ(info.hSubMenu, nullptr);
  // A submenu item takes n, its children n + 1 and n + 2, the next item
  // n + 3; a bitmap the library lacks leaves the picture out.
  info.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 2, TRUE, &info));
  EXPECT_EQ(info.wID, 113u);
  EXPECT_EQ(info.hbmpChecked, nullptr);
  ASSERT_NE(info.hSubMenu, nullptr);
  EXPECT_EQ(GetMenuItemID(info.hSubMenu, 0), 114u);
  EXPECT_EQ(GetMenuItemID(info.hSubMenu, 1), 115u);
  EXPECT_EQ(GetMenuItemID(menu, 3), 116u);
  EXPECT_EQ(bitmaps.GetSize(), 1);

  DestroyMenu(menu);
  for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);
  FreeLibrary(library);
}

// The picture library is a file of the menu's folder loaded as data: a
// name that reaches elsewhere, or a module with code, is not loaded.
TEST_F(PopupMenu, PictureLibraryIsDataFromTheMenusFolder) {
  fs::create_directories(dir / "sub");
  write("sub/pictures.vlr", "BITMAP 301 file ../pic.bmp\n");
  std::string menu = path("menu.xml");
  for (const char* name : {"sub\\pictures.vlr", "sub/pictures.vlr", "..\\pictures.vlr", "..", "C:pictures.vlr",
                           "", "missing.vlr"})
    EXPECT_EQ(xmlPopupPictureLibrary(menu.c_str(), name), nullptr) << name;
  // A module that would run code on loading, under a picture library's name.
  fs::copy_file(fs::path(VL_RUN_DIR) / "VLTEST.IRX", dir / "code.dll");
  EXPECT_EQ(xmlPopupPictureLibrary(menu.c_str(), "code.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleA("code.dll"), nullptr);
  HMODULE library = xmlPopupPictureLibrary((dir / "sub" / "m.xml").string().c_str(), "pictures.vlr");
  ASSERT_NE(library, nullptr);
  HBITMAP bitmap = LoadBitmapA(library, "#301");
  EXPECT_NE(bitmap, nullptr);
  DeleteObject(bitmap);
  FreeLibrary(library);
}

TEST_F(PopupMenu, TrackingGivesACopyOfTheChosenItem) {
  std::string menu = path("menu.xml");
  xmlSetIdCounter(xmlIdMMU, 40);
  vl::afx::scriptedDriver().queueMenuChoice(114);
  int choice = -1;
  xmlPtr item(trackXmlPopupMenu(menu.c_str(), nullptr, choice));
  ASSERT_TRUE(item);
  EXPECT_EQ(choice, 3);
  EXPECT_STREQ(xmlAttributeValue(item.get(), "COMMAND"), "RECTANG_LAYER");
  EXPECT_EQ(item->next, nullptr);
  EXPECT_EQ(item->parent, nullptr);
  EXPECT_STREQ(xmlAttributeValue(item.get(), "UID"), "MMU_40");  // a copy with a new id

  // A remembered choice is taken without a menu.
  choice = 5;
  item.reset(trackXmlPopupMenu(menu.c_str(), nullptr, choice));
  ASSERT_TRUE(item);
  EXPECT_STREQ(xmlAttributeValue(item.get(), "COMMAND"), "pline_layer");
  EXPECT_EQ(vl::afx::scriptedDriver().pendingMenuChoices(), 0u);

  // Dismissed, not offered (the separator), or past the items: no item, -1.
  for (int dismissal : {0, 111, 999}) {
    vl::afx::scriptedDriver().queueMenuChoice(UINT(dismissal));
    choice = -1;
    EXPECT_EQ(trackXmlPopupMenu(menu.c_str(), nullptr, choice), nullptr) << dismissal;
    EXPECT_EQ(choice, -1) << dismissal;
  }
  choice = 6;
  EXPECT_EQ(trackXmlPopupMenu(menu.c_str(), nullptr, choice), nullptr);
  EXPECT_EQ(choice, -1);

  // A file that does not load, or whose root is not "menu": nothing, and
  // the choice is left as it was.
  write("other.xml", "<?xml version=\"1.0\"?><Menu><i name=\"x\"/></Menu>");
  write("single.xml", "<menu><i name=\"x\"/></menu>");
  for (const char* name : {"other.xml", "single.xml", "missing.xml"}) {
    choice = 2;
    EXPECT_EQ(trackXmlPopupMenu(path(name).c_str(), nullptr, choice), nullptr) << name;
    EXPECT_EQ(choice, 2) << name;
  }
}

// The invisible dialog: off-screen, it tracks the menu on the message it
// posts itself and hands the item over.
TEST_F(PopupMenu, DialogTracksTheMenuOffScreen) {
  vl::afx::scriptedDriver().queueMenuChoice(112);
  PopupMenuDlg dialog(nullptr);
  dialog.menuPath = path("menu.xml").c_str();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.choice, 1);
  xmlPtr item(dialog.takeChosenItem());
  ASSERT_TRUE(item);
  EXPECT_STREQ(xmlAttributeValue(item.get(), "LAYER"), "K1");
  EXPECT_EQ(dialog.takeChosenItem(), nullptr);
  vl::afx::DialogRecord shown = lastDialog();
  EXPECT_EQ(shown.id, kPopupMenuDialog);
  EXPECT_EQ(shown.result, IDOK);
  EXPECT_FALSE(shown.defaulted);
}

}  // namespace
