// Menus and popup menus.
#include "platform/afx/menu.h"

#include <map>
#include <mutex>

#include "platform/afx/dialog_driver.h"
#include "platform/afx/templates.h"
#include "platform/mfc.h"

using namespace vl::afx;

namespace {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_ flags
  UINT state = 0;          // MFS_ flags
  UINT id = 0;
  HMENU submenu = nullptr;
  HBITMAP checked = nullptr, unchecked = nullptr, bitmap = nullptr;
  ULONG_PTR data = 0;
  std::u16string text;
};

struct MenuData {
  std::vector<MenuItem> items;
  std::unique_ptr<CMenu> wrapper;  // FromHandle's object
};

// Menus are used by one thread at a time, as windows are; the table itself
// may be used from any thread.
std::recursive_mutex g_menuMutex;
std::map<HMENU, MenuData>& menus() {
  static auto* table = new std::map<HMENU, MenuData>;
  return *table;
}
ULONG_PTR g_nextMenu = 0x20000;

MenuData* menuOf(HMENU menu) {
  auto it = menus().find(menu);
  if (it == menus().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &it->second;
}

HMENU newMenu() {
  std::lock_guard lock(g_menuMutex);
  HMENU handle = reinterpret_cast<HMENU>(g_nextMenu++);
  menus()[handle];
  return handle;
}

// The item by position, or by command in the menu or its submenus (depth
// first); `owner` receives the menu holding it and `index` its position.
MenuItem* findItem(HMENU menu, UINT item, bool byPosition, HMENU* owner = nullptr, std::size_t* index = nullptr) {
  MenuData* data = menuOf(menu);
  if (!data) return nullptr;
  if (byPosition) {
    if (item >= data->items.size()) return nullptr;
    if (owner) *owner = menu;
    if (index) *index = item;
    return &data->items[item];
  }
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    MenuItem& entry = data->items[i];
    if (!entry.submenu && !(entry.type & MFT_SEPARATOR) && entry.id == item) {
      if (owner) *owner = menu;
      if (index) *index = i;
      return &entry;
    }
    if (entry.submenu)
      if (MenuItem* inner = findItem(entry.submenu, item, false, owner, index)) return inner;
  }
  return nullptr;
}

// What the user can choose: an enabled command item, not a separator nor an
// item that opens a submenu.
bool offers(HMENU menu, UINT id) {
  const MenuItem* found = findItem(menu, id, false);
  return found && !(found->state & MFS_GRAYED) && !(found->type & MFT_SEPARATOR) && !found->submenu;
}

// The item of the old AppendMenu / MF_ flags.
MenuItem itemFromFlags(UINT flags, UINT_PTR id, const std::u16string& text) {
  MenuItem item;
  item.type = flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW);
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  if (flags & MF_POPUP) item.submenu = reinterpret_cast<HMENU>(id);
  else item.id = UINT(id);
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))) item.text = text;
  return item;
}

template <typename Char>
bool takeInfo(const MENUITEMINFOT<Char>* info, MenuItem& item) {
  if (!info || info->cbSize != sizeof(MENUITEMINFOT<Char>)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  auto text = [&](const Char* value) {
    if (!value) return std::u16string();
    if constexpr (std::is_same_v<Char, char>) return toWide(value);
    else return std::u16string(value);
  };
  if (info->fMask & MIIM_TYPE) {
    item.type = info->fType;
    if (!(info->fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))) item.text = text(info->dwTypeData);
    else if (info->fType & MFT_BITMAP) item.bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
  }
  if (info->fMask & MIIM_FTYPE) item.type = info->fType;
  if (info->fMask & MIIM_STRING) item.text = text(info->dwTypeData);
  if (info->fMask & MIIM_STATE) item.state = info->fState;
  if (info->fMask & MIIM_ID) item.id = info->wID;
  if (info->fMask & MIIM_SUBMENU) {
    if (info->hSubMenu && !menuOf(info->hSubMenu)) return false;
    item.submenu = info->hSubMenu;
  }
  if (info->fMask & MIIM_CHECKMARKS) {
    item.checked = info->hbmpChecked;
    item.unchecked = info->hbmpUnchecked;
  }
  if (info->fMask & MIIM_DATA) item.data = info->dwItemData;
  if (info->fMask & MIIM_BITMAP) item.bitmap = info->hbmpItem;
  return true;
}

template <typename Char>
BOOL insertItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOT<Char>* info) {
  std::lock_guard lock(g_menuMutex);
  MenuData* data = menuOf(menu);
  if (!data) return FALSE;
  MenuItem entry;
  if (!takeInfo(info, entry)) return FALSE;
  HMENU owner = menu;
  std::size_t at = data->items.size();
  if (byPosition) {
    at = std::min<std::size_t>(item, data->items.size());
  } else if (!findItem(menu, item, false, &owner, &at)) {
    at = data->items.size();  // no such command: appended, as at home
    owner = menu;
  }
  std::vector<MenuItem>& items = menuOf(owner)->items;
  items.insert(items.begin() + std::ptrdiff_t(at), std::move(entry));
  return TRUE;
}

template <typename Char>
BOOL getItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOT<Char>* info) {
  std::lock_guard lock(g_menuMutex);
  if (!info || info->cbSize != sizeof(MENUITEMINFOT<Char>)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const MenuItem* found = findItem(menu, item, byPosition != FALSE);
  if (!found) return FALSE;
  auto giveText = [&] {
    std::basic_string<Char> text;
    if constexpr (std::is_same_v<Char, char>) text = toNarrow(found->text);
    else text = found->text;
    if (info->dwTypeData && info->cch > 0) {
      std::size_t n = std::min<std::size_t>(text.size(), info->cch - 1);
      std::copy(text.begin(), text.begin() + std::ptrdiff_t(n), info->dwTypeData);
      info->dwTypeData[n] = 0;
    }
    info->cch = UINT(text.size());
  };
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = found->type;
  if (info->fMask & (MIIM_TYPE | MIIM_STRING)) giveText();
  if (info->fMask & MIIM_STATE) info->fState = found->state;
  if (info->fMask & MIIM_ID) info->wID = found->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = found->submenu;
  if (info->fMask & MIIM_CHECKMARKS) {
    info->hbmpChecked = found->checked;
    info->hbmpUnchecked = found->unchecked;
  }
  if (info->fMask & MIIM_DATA) info->dwItemData = found->data;
  if (info->fMask & MIIM_BITMAP) info->hbmpItem = found->bitmap;
  return TRUE;
}

template <typename Char>
BOOL setItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOT<Char>* info) {
  std::lock_guard lock(g_menuMutex);
  MenuItem* found = findItem(menu, item, byPosition != FALSE);
  if (!found) return FALSE;
  MenuItem changed = *found;
  if (!takeInfo(info, changed)) return FALSE;
  *found = std::move(changed);
  return TRUE;
}

BOOL removeItem(HMENU menu, UINT item, UINT flags, bool destroySubmenu) {
  std::lock_guard lock(g_menuMutex);
  HMENU owner = nullptr;
  std::size_t at = 0;
  MenuItem* found = findItem(menu, item, (flags & MF_BYPOSITION) != 0, &owner, &at);
  if (!found) return FALSE;
  HMENU submenu = found->submenu;
  std::vector<MenuItem>& items = menuOf(owner)->items;
  items.erase(items.begin() + std::ptrdiff_t(at));
  if (destroySubmenu && submenu) DestroyMenu(submenu);
  return TRUE;
}

void fillFrom(HMENU menu, const std::vector<vl::platform::MenuTemplateItem>& items) {
  for (const vl::platform::MenuTemplateItem& item : items) {
    if (item.separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (item.popup) {
      HMENU popup = CreatePopupMenu();
      fillFrom(popup, item.items);
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
    } else {
      UINT flags = (item.checked ? MF_CHECKED : 0) | (item.grayed ? MF_GRAYED : 0);
      AppendMenuW(menu, MF_STRING | flags, item.id, item.text.c_str());
    }
  }
}

}  // namespace

HMENU CreateMenu() { return newMenu(); }
HMENU CreatePopupMenu() { return newMenu(); }

BOOL DestroyMenu(HMENU menu) {
  std::unique_lock lock(g_menuMutex);
  auto it = menus().find(menu);
  if (it == menus().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::vector<HMENU> submenus;
  for (const MenuItem& item : it->second.items)
    if (item.submenu) submenus.push_back(item.submenu);
  std::unique_ptr<CMenu> wrapper = std::move(it->second.wrapper);
  if (wrapper) wrapper->m_hMenu = nullptr;
  menus().erase(it);
  for (HMENU submenu : submenus)
    if (menus().count(submenu)) DestroyMenu(submenu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(g_menuMutex);
  return menus().count(menu) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text) {
  std::lock_guard lock(g_menuMutex);
  MenuData* data = menuOf(menu);
  if (!data) return FALSE;
  if ((flags & MF_POPUP) && !menuOf(reinterpret_cast<HMENU>(id))) return FALSE;
  data = menuOf(menu);
  data->items.push_back(itemFromFlags(flags, id, text ? std::u16string(text) : std::u16string()));
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  std::u16string wide = text && !(flags & (MF_BITMAP | MF_OWNERDRAW)) ? toWide(text) : std::u16string();
  return AppendMenuW(menu, flags, id, wide.c_str());
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
  return insertItem(menu, item, byPosition, info);
}
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  return insertItem(menu, item, byPosition, info);
}
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
  return getItemInfo(menu, item, byPosition, info);
}
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
  return getItemInfo(menu, item, byPosition, info);
}
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
  return setItemInfo(menu, item, byPosition, info);
}
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  return setItemInfo(menu, item, byPosition, info);
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  std::lock_guard lock(g_menuMutex);
  MenuItem* found = findItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return FALSE;
  found->unchecked = unchecked;
  found->checked = checked;
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(g_menuMutex);
  MenuData* data = menuOf(menu);
  return data ? int(data->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(g_menuMutex);
  const MenuItem* found = position < 0 ? nullptr : findItem(menu, UINT(position), true);
  if (!found || found->submenu) return UINT(-1);
  return found->type & MFT_SEPARATOR ? 0 : found->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(g_menuMutex);
  const MenuItem* found = position < 0 ? nullptr : findItem(menu, UINT(position), true);
  return found ? found->submenu : nullptr;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard lock(g_menuMutex);
  MenuItem* found = findItem(menu, item, (check & MF_BYPOSITION) != 0);
  if (!found) return DWORD(-1);
  DWORD previous = found->state & MF_CHECKED;
  found->state = (found->state & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard lock(g_menuMutex);
  MenuItem* found = findItem(menu, item, (enable & MF_BYPOSITION) != 0);
  if (!found) return -1;
  UINT previous = found->state & (MF_GRAYED | MF_DISABLED);
  found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return BOOL(previous);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(g_menuMutex);
  const MenuItem* found = findItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return UINT(-1);
  UINT state = found->state | found->type;
  if (found->submenu) {
    MenuData* sub = menuOf(found->submenu);
    state |= MF_POPUP | (sub ? UINT(sub->items.size() & 0xFF) << 8 : 0);
  }
  return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int size, UINT flags) {
  std::lock_guard lock(g_menuMutex);
  const MenuItem* found = findItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return 0;
  if (!text || size <= 0) return int(found->text.size());
  std::size_t n = std::min<std::size_t>(found->text.size(), std::size_t(size - 1));
  std::copy(found->text.begin(), found->text.begin() + std::ptrdiff_t(n), text);
  text[n] = 0;
  return int(n);
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags) {
  std::lock_guard lock(g_menuMutex);
  const MenuItem* found = findItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return 0;
  std::string narrow = toNarrow(found->text);
  if (!text || size <= 0) return int(narrow.size());
  std::size_t n = std::min<std::size_t>(narrow.size(), std::size_t(size - 1));
  std::copy(narrow.begin(), narrow.begin() + std::ptrdiff_t(n), text);
  text[n] = 0;
  return int(n);
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return removeItem(menu, item, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return removeItem(menu, item, flags, false); }

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  std::lock_guard lock(g_menuMutex);
  MenuData* data = menuOf(menu);
  if (!data) return FALSE;
  MenuItem* found = nullptr;
  if (item != UINT(-1)) {
    if (byPosition) found = item < data->items.size() ? &data->items[item] : nullptr;
    else
      for (MenuItem& entry : data->items)
        if (!entry.submenu && !(entry.type & MFT_SEPARATOR) && entry.id == item) found = &entry;
    if (!found) return FALSE;
  }
  for (MenuItem& entry : data->items) entry.state &= ~MFS_DEFAULT;
  if (found) found->state |= MFS_DEFAULT;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
  std::lock_guard lock(g_menuMutex);
  MenuData* data = menuOf(menu);
  if (!data) return UINT(-1);
  for (std::size_t i = 0; i < data->items.size(); ++i)
    if (data->items[i].state & MFS_DEFAULT) return byPosition ? UINT(i) : data->items[i].id;
  return UINT(-1);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, const RECT*) {
  if (!IsMenu(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  UINT chosen = 0;
  bool picked = dialogDriver().chooseMenuItem(chosen);
  bool offered = false;
  {
    std::lock_guard lock(g_menuMutex);
    offered = picked && offers(menu, chosen);
  }
  if (picked && chosen != 0 && !offered) {
    DialogRecord log;
    std::string origin = dialogDriver().lastChoiceOrigin();
    log.errors.push_back((origin.empty() ? "" : origin + ": ") + "menu item " + std::to_string(chosen) +
                         " is not offered; the menu was dismissed");
    recordDialog(std::move(log));
  }
  if (!picked || !offered) return 0;
  if (flags & TPM_RETURNCMD) return BOOL(chosen);
  if (CWnd* window = CWnd::FromHandle(owner)) window->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen), 0), 0);
  return TRUE;
}

CMenu::~CMenu() {
  if (m_hMenu) ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu) {
  std::lock_guard lock(g_menuMutex);
  auto it = menus().find(menu);
  if (it == menus().end()) return nullptr;
  if (!it->second.wrapper) {
    it->second.wrapper = std::make_unique<CMenu>();
    it->second.wrapper->m_hMenu = menu;
  }
  return it->second.wrapper.get();
}

BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu || !IsMenu(menu)) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::LoadMenu(UINT id) {
  vl::platform::MenuTemplate layout;
  if (!vl::platform::loadMenuTemplate(AfxGetResourceHandle(), id, layout)) return FALSE;
  CreateMenu();
  fillFrom(m_hMenu, layout.items);
  return TRUE;
}

BOOL CMenu::CreateMenu() {
  DestroyMenu();
  m_hMenu = ::CreateMenu();
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  m_hMenu = ::CreatePopupMenu();
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  HMENU menu = Detach();
  return ::DestroyMenu(menu);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, TextArg text) {
  return AppendMenuW(m_hMenu, flags, id, text.isNull() ? nullptr : text.wide().c_str());
}

BOOL CMenu::InsertMenuItem(UINT item, LPCMENUITEMINFOA info, BOOL byPosition) {
  return InsertMenuItemA(m_hMenu, item, byPosition, info);
}
BOOL CMenu::InsertMenuItem(UINT item, LPCMENUITEMINFOW info, BOOL byPosition) {
  return InsertMenuItemW(m_hMenu, item, byPosition, info);
}
BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFOA info, BOOL byPosition) {
  return GetMenuItemInfoA(m_hMenu, item, byPosition, info);
}
BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFOW info, BOOL byPosition) {
  return GetMenuItemInfoW(m_hMenu, item, byPosition, info);
}
BOOL CMenu::DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(m_hMenu, item, flags); }
BOOL CMenu::RemoveMenu(UINT item, UINT flags) { return ::RemoveMenu(m_hMenu, item, flags); }
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
UINT CMenu::CheckMenuItem(UINT item, UINT check) { return UINT(::CheckMenuItem(m_hMenu, item, check)); }
UINT CMenu::EnableMenuItem(UINT item, UINT enable) { return UINT(::EnableMenuItem(m_hMenu, item, enable)); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
BOOL CMenu::SetMenuItemBitmaps(UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  return ::SetMenuItemBitmaps(m_hMenu, item, flags, unchecked, checked);
}

std::u16string CMenu::itemTextW(UINT item, UINT flags) const {
  std::lock_guard lock(g_menuMutex);
  const MenuItem* found = findItem(m_hMenu, item, (flags & MF_BYPOSITION) != 0);
  return found ? found->text : std::u16string();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, window ? window->m_hWnd : nullptr, rect);
}
