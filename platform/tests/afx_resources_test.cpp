// Dialog templates, menus and icons in resource text; popup menus and file
// dialogs answered by the driver.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "afx_fixture.h"
#include "platform/afx/templates.h"
#include "platform/cp1250_literal.h"

namespace fs = std::filesystem;
using vl::platform::ControlKind;

namespace {

class AfxResources : public vl::test::AfxTest {
 protected:
  void SetUp() override {
    AfxTest::SetUp();
    std::string pattern = ::testing::TempDir() + "vl_afx_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::remove_all(dir_);
    AfxTest::TearDown();
  }
  HMODULE loadText(const std::string& text) {
    std::ofstream(dir_ / "t.vlr", std::ios::binary) << text;
    return LoadLibraryW(vl::text::fromUtf8((dir_ / "t.vlr").string()).c_str());
  }
  fs::path dir_;
};

TEST_F(AfxResources, DialogTemplateKeepsEveryControlLine) {
  vl::platform::DialogTemplate layout;
  ASSERT_TRUE(vl::platform::loadDialogTemplate(resources_, 360, layout));
  EXPECT_EQ(layout.caption, u"Délka");
  EXPECT_EQ(layout.rect.width, 200);
  ASSERT_EQ(layout.controls.size(), 10u);
  const vl::platform::ControlTemplate& combo = layout.controls[3];
  EXPECT_EQ(combo.kind, ControlKind::comboBox);
  EXPECT_EQ(combo.id, 1003);
  EXPECT_EQ(combo.style, 0x0002u);
  EXPECT_EQ(combo.rect.height, 60);
  EXPECT_EQ(layout.controls[0].id, -1);
  EXPECT_TRUE(layout.controls[8].isDefault);
  vl::platform::DialogTemplate other;
  ASSERT_TRUE(vl::platform::loadDialogTemplate(resources_, 361, other));
  EXPECT_TRUE(other.controls[7].disabled);
  EXPECT_FALSE(vl::platform::loadDialogTemplate(resources_, 362, other));
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  HICON icon = LoadIconW(resources_, MAKEINTRESOURCEW(128));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(resources_, MAKEINTRESOURCEA(128)), icon);
  EXPECT_EQ(LoadIconW(resources_, MAKEINTRESOURCEW(129)), nullptr);
  EXPECT_NE(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APPLICATION)), nullptr);
}

TEST_F(AfxResources, MalformedTemplatesRefuseTheModule) {
  const char* bad[] = {
      "DIALOG 1 \"a\"\n",                                       // no end
      "DIALOG 1 \"a\"\n  WIDGET 5 \"x\"\nend\n",                // unknown kind
      "DIALOG 1 \"a\"\n  EDIT 5 \"x\"\n  EDIT 5 \"y\"\nend\n",  // id twice
      "DIALOG 1 \"a\"\n  EDIT 5 \"x\" at 1 2 3\nend\n",         // short rectangle
      "DIALOG 1 \"a\"\n  EDIT 5 \"x\" bold\nend\n",             // unknown option
      "DIALOG 1 \"a\"\nend\nDIALOG 1 \"b\"\nend\n",             // dialog twice
      "DIALOG 0 \"a\"\nend\n",
      "MENU 5\n  ITEM 0 \"x\"\nend\n",
      "MENU 5\n  POPUP \"x\"\n    ITEM 1 \"y\"\nend\n",  // popup without end
      "ICON 7 file missing.ico\n",
      "ICON 7\nICON 7\n",
  };
  for (const char* text : bad) {
    EXPECT_EQ(loadText(text), nullptr) << text;
    EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT) << text;
  }
  // Strings and binaries beside templates, repeated static ids, hex numbers.
  HMODULE good = loadText(
      "STRING 1 \"x\"\nDIALOG 2 \"d\" style 0x80C80000\n  STATIC -1 \"a\"\n  STATIC -1 \"b\" hidden\n"
      "  BUTTON 1 \"OK\" exstyle 4 default\nend\nBINARY 10 3 hex\n  01\nend\n");
  ASSERT_NE(good, nullptr);
  vl::platform::DialogTemplate layout;
  ASSERT_TRUE(vl::platform::loadDialogTemplate(good, 2, layout));
  EXPECT_EQ(layout.style, 0x80C80000u);
  EXPECT_TRUE(layout.controls[1].hidden);
  EXPECT_EQ(layout.controls[2].exStyle, 4u);
  FreeLibrary(good);
}

class CommandWindow : public CWnd {
 public:
  UINT last = 0;

 protected:
  void onFreeze() { last = 1403; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandWindow, CWnd)
  ON_COMMAND(1403, &CommandWindow::onFreeze)
END_MESSAGE_MAP()

TEST_F(AfxResources, MenusFromTemplatesAndPopupChoices) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(200));
  CMenu* layers = menu.GetSubMenu(0);
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->GetMenuItemCount(), 4);
  EXPECT_EQ(layers->GetMenuItemID(0), 1401u);
  EXPECT_EQ(layers->GetMenuItemID(1), 0u);         // separator
  EXPECT_EQ(layers->GetMenuItemID(3), UINT(-1));  // popup
  EXPECT_EQ(layers->GetMenuState(1401, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(layers->CheckMenuItem(1401, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(layers->itemTextW(1403, MF_BYCOMMAND), u"Zmrazit");

  vl::afx::scriptedDriver().queueMenuChoice(1403);
  EXPECT_EQ(layers->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 1403);
  vl::afx::scriptedDriver().queueMenuChoice(1402);  // grayed: not offered
  EXPECT_EQ(layers->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
  EXPECT_EQ(lastDialog().errors.size(), 1u);
  EXPECT_EQ(layers->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);  // nothing queued: dismissed
  // One default item at most.
  EXPECT_EQ(layers->GetDefaultItem(0), UINT(-1));
  EXPECT_TRUE(layers->SetDefaultItem(1402));
  EXPECT_FALSE(layers->SetDefaultItem(1403)) << "in a submenu";
  EXPECT_TRUE(layers->SetDefaultItem(1401));
  EXPECT_EQ(layers->GetDefaultItem(0), 1401u);
  EXPECT_EQ(layers->GetDefaultItem(0, TRUE), 0u);
  EXPECT_EQ(layers->GetMenuState(1402, MF_BYCOMMAND) & MFS_DEFAULT, 0u);
  EXPECT_FALSE(layers->SetDefaultItem(9999));
  EXPECT_TRUE(layers->SetDefaultItem(UINT(-1)));
  EXPECT_EQ(layers->GetDefaultItem(0), UINT(-1));

  CommandWindow window;
  ASSERT_TRUE(window.CreateControl(ControlKind::custom, u"", 0, RECT{}, nullptr, 0));
  vl::afx::scriptedDriver().queueMenuChoice(1403);
  EXPECT_TRUE(layers->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &window));
  EXPECT_EQ(window.last, 1403u);
  window.DestroyWindow();

  CMenu built;
  built.CreatePopupMenu();
  built.AppendMenu(MF_STRING, 7, "Sedm");
  CMenu inner;
  inner.CreatePopupMenu();
  inner.AppendMenu(MF_STRING, 8, "Osm");
  inner.AppendMenu(MF_STRING, 9, u"Devět");
  ASSERT_TRUE(built.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner.Detach()), u"Vnořené"));
  EXPECT_EQ(built.GetSubMenu(1)->GetMenuItemCount(), 2);
  EXPECT_EQ(built.GetMenuState(1, MF_BYPOSITION), MF_POPUP | (2u << 8));
  EXPECT_TRUE(built.DeleteMenu(9, MF_BYCOMMAND));
  EXPECT_EQ(built.GetMenuState(9, MF_BYCOMMAND), UINT(-1));
  EXPECT_EQ(built.GetSubMenu(1)->GetMenuItemCount(), 1);
  HMENU submenu = ::GetSubMenu(built.m_hMenu, 1);
  built.DestroyMenu();
  EXPECT_FALSE(IsMenu(submenu));  // destroyed with its parent
}

using namespace vl::literals;

// How the product builds a popup menu item by item with pictures and
// submenus, and reads it back.
TEST_F(AfxResources, MenuItemsInsertedWithCheckMarksAndSubmenus) {
  HMENU menu = CreatePopupMenu();
  HMENU submenu = CreatePopupMenu();
  HBITMAP picture = reinterpret_cast<HBITMAP>(std::uintptr_t(0x5150));
  auto insert = [](HMENU into, UINT mask, UINT type, UINT id, const char* text, HMENU sub, HBITMAP mark) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    info.fType = type;
    info.wID = id;
    info.dwTypeData = const_cast<char*>(text);
    info.hSubMenu = sub;
    info.hbmpChecked = info.hbmpUnchecked = mark;
    return InsertMenuItemA(into, UINT(GetMenuItemCount(into)), TRUE, &info);
  };
  ASSERT_TRUE(insert(submenu, MIIM_ID | MIIM_TYPE, MFT_STRING, 113, "Potrubí"_cp1250, nullptr, nullptr));
  ASSERT_TRUE(insert(menu, MIIM_ID | MIIM_FTYPE, MFT_SEPARATOR, 111, nullptr, nullptr, nullptr));
  ASSERT_TRUE(insert(menu, MIIM_ID | MIIM_TYPE | MIIM_SUBMENU | MIIM_CHECKMARKS, MFT_STRING, 112, "Vrstvy",
                     submenu, picture));
  // Inserting by command puts the item before it, in the submenu holding it.
  MENUITEMINFOW first{};
  first.cbSize = sizeof first;
  first.fMask = MIIM_ID | MIIM_STRING;
  first.wID = 114;
  first.dwTypeData = const_cast<char16_t*>(u"Kabely");
  ASSERT_TRUE(InsertMenuItemW(menu, 113, FALSE, &first));
  MENUITEMINFOA wrongSize{};
  wrongSize.cbSize = 12;
  EXPECT_FALSE(InsertMenuItemA(menu, 0, TRUE, &wrongSize));

  EXPECT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemID(menu, 0), 0u);             // separator
  EXPECT_EQ(GetMenuItemID(menu, 1), UINT(-1));       // submenu
  EXPECT_EQ(GetSubMenu(menu, 1), submenu);
  EXPECT_EQ(GetMenuItemID(submenu, 0), 114u);
  EXPECT_EQ(GetMenuItemID(submenu, 1), 113u);
  char text[32];
  MENUITEMINFOA back{};
  back.cbSize = sizeof back;
  back.fMask = MIIM_CHECKMARKS | MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
  back.dwTypeData = text;
  back.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 1, TRUE, &back));
  EXPECT_EQ(back.hbmpChecked, picture);
  EXPECT_EQ(back.hbmpUnchecked, picture);
  EXPECT_EQ(back.hSubMenu, submenu);
  EXPECT_STREQ(text, "Vrstvy");
  EXPECT_EQ(back.cch, 6u);
  back.fMask = MIIM_STRING;
  back.cch = 4;
  ASSERT_TRUE(GetMenuItemInfoA(submenu, 113, FALSE, &back));
  EXPECT_STREQ(text, "Pot");  // cut to the buffer
  EXPECT_EQ(back.cch, 7u);

  // The choice comes from the driver; a command of a submenu is offered.
  vl::afx::scriptedDriver().queueMenuChoice(113);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 113);
  vl::afx::scriptedDriver().queueMenuChoice(111);  // the separator: not offered
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(RemoveMenu(menu, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(submenu));  // removed, not destroyed
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_TRUE(DestroyMenu(submenu));
  EXPECT_FALSE(DestroyMenu(submenu));
  EXPECT_EQ(GetMenuItemCount(submenu), -1);
}

TEST_F(AfxResources, FileDialogsTakeTheQueuedFile) {
  std::ofstream(dir_ / "body.dat") << "x";
  std::u16string existing = vl::text::fromUtf8((dir_ / "body.dat").string());
  std::u16string missing = vl::text::fromUtf8((dir_ / "none.dat").string());

  vl::afx::scriptedDriver().queueFileChoice(existing);
  CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Data (*.dat)|*.dat||");
  EXPECT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.pathW(), existing);
  EXPECT_EQ(open.GetFileName(), CString("body.dat"));
  EXPECT_EQ(open.GetFileExt(), CString("dat"));
  EXPECT_EQ(open.GetFileTitle(), CString("body"));

  vl::afx::scriptedDriver().queueFileChoice(missing);
  CFileDialog refuse(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
  EXPECT_EQ(refuse.DoModal(), IDCANCEL);
  EXPECT_EQ(lastDialog().errors.size(), 1u);

  vl::afx::scriptedDriver().queueFileChoice(u"C:\\data\\report");
  CFileDialog save(FALSE, u"txt", u"report.txt");
  EXPECT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.pathW(), u"C:\\data\\report.txt");

  CFileDialog unanswered(TRUE);
  EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
}

}  // namespace
