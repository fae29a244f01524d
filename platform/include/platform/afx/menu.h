// CMenu: menus from resource templates or built in code, and popup menus
// the dialog driver answers.
//
// TrackPopupMenu asks the driver for the chosen command (a queued menu
// choice); with none the menu is dismissed. A choice that is not an enabled
// item of the menu (or of its submenus) dismisses it too, and is noted in
// the dialog log. With TPM_RETURNCMD the command is the result; otherwise
// it is sent to the window as WM_COMMAND and the result is TRUE.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/wnd.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
 public:
  CMenu() = default;
  ~CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // From the current resource handle; false when the menu is missing.
  BOOL LoadMenu(UINT id);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  // A popup item (MF_POPUP) takes `id` as a CMenu* whose items it copies.
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, vl::afx::TextArg text = nullptr);
  BOOL DeleteMenu(UINT item, UINT flags);
  CMenu* GetSubMenu(int position) const;
  int GetMenuItemCount() const;
  // The command of the item at the position; -1 for a popup, 0 for a separator.
  UINT GetMenuItemID(int position) const;
  // Both answer the previous state, or (UINT)-1 when there is no such item.
  UINT CheckMenuItem(UINT item, UINT check);
  UINT EnableMenuItem(UINT item, UINT enable);
  UINT GetMenuState(UINT item, UINT flags) const;
  std::u16string itemTextW(UINT item, UINT flags) const;
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect = nullptr);

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }

 private:
  struct Item {
    UINT id = 0;
    std::u16string text;
    UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR
    std::unique_ptr<CMenu> popup;
  };
  Item* find(UINT item, UINT flags);
  const Item* find(UINT item, UINT flags) const;
  bool offers(UINT id) const;
  void copyFrom(const CMenu& other);

  std::vector<Item> items_;
};
