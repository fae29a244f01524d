// Menus and popup menus.
#include "platform/afx/menu.h"

#include "platform/afx/dialog_driver.h"
#include "platform/afx/templates.h"
#include "platform/mfc.h"

using namespace vl::afx;

namespace {

HMENU newMenuHandle() {
  static ULONG_PTR next = 0x20000;
  return reinterpret_cast<HMENU>(next++);
}

void fillFrom(CMenu& menu, const std::vector<vl::platform::MenuTemplateItem>& items) {
  for (const vl::platform::MenuTemplateItem& item : items) {
    if (item.separator) {
      menu.AppendMenu(MF_SEPARATOR);
    } else if (item.popup) {
      CMenu popup;
      popup.CreatePopupMenu();
      fillFrom(popup, item.items);
      menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&popup), TextArg(item.text));
    } else {
      UINT flags = (item.checked ? MF_CHECKED : 0) | (item.grayed ? MF_GRAYED : 0);
      menu.AppendMenu(MF_STRING | flags, item.id, TextArg(item.text));
    }
  }
}

}  // namespace

BOOL CMenu::LoadMenu(UINT id) {
  vl::platform::MenuTemplate layout;
  if (!vl::platform::loadMenuTemplate(AfxGetResourceHandle(), id, layout)) return FALSE;
  CreateMenu();
  fillFrom(*this, layout.items);
  return TRUE;
}

BOOL CMenu::CreateMenu() {
  items_.clear();
  m_hMenu = newMenuHandle();
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  items_.clear();
  m_hMenu = nullptr;
  return TRUE;
}

void CMenu::copyFrom(const CMenu& other) {
  CreateMenu();
  for (const Item& item : other.items_) {
    Item copy{item.id, item.text, item.state, nullptr};
    if (item.popup) {
      copy.popup = std::make_unique<CMenu>();
      copy.popup->copyFrom(*item.popup);
    }
    items_.push_back(std::move(copy));
  }
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, TextArg text) {
  if (!m_hMenu) return FALSE;
  Item item;
  item.text = text.wide();
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    auto source = reinterpret_cast<const CMenu*>(id);
    if (!source) return FALSE;
    item.popup = std::make_unique<CMenu>();
    item.popup->copyFrom(*source);
  } else {
    item.id = UINT(id);
  }
  items_.push_back(std::move(item));
  return TRUE;
}

CMenu::Item* CMenu::find(UINT item, UINT flags) {
  return const_cast<Item*>(static_cast<const CMenu*>(this)->find(item, flags));
}

const CMenu::Item* CMenu::find(UINT item, UINT flags) const {
  if (flags & MF_BYPOSITION) return item < items_.size() ? &items_[item] : nullptr;
  for (const Item& entry : items_) {
    if (!entry.popup && !(entry.state & MF_SEPARATOR) && entry.id == item) return &entry;
    if (entry.popup)
      if (const Item* inner = entry.popup->find(item, flags)) return inner;
  }
  return nullptr;
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) {
    if (item >= items_.size()) return FALSE;
    items_.erase(items_.begin() + item);
    return TRUE;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].popup && !(items_[i].state & MF_SEPARATOR) && items_[i].id == item) {
      items_.erase(items_.begin() + std::ptrdiff_t(i));
      return TRUE;
    }
    if (items_[i].popup && items_[i].popup->DeleteMenu(item, flags)) return TRUE;
  }
  return FALSE;
}

CMenu* CMenu::GetSubMenu(int position) const {
  if (position < 0 || std::size_t(position) >= items_.size()) return nullptr;
  return items_[std::size_t(position)].popup.get();
}

int CMenu::GetMenuItemCount() const { return m_hMenu ? int(items_.size()) : -1; }

UINT CMenu::GetMenuItemID(int position) const {
  if (position < 0 || std::size_t(position) >= items_.size()) return UINT(-1);
  const Item& item = items_[std::size_t(position)];
  if (item.popup) return UINT(-1);
  return item.state & MF_SEPARATOR ? 0 : item.id;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
  Item* found = find(item, check);
  if (!found) return UINT(-1);
  UINT previous = found->state & MF_CHECKED;
  found->state = (found->state & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  Item* found = find(item, enable);
  if (!found) return UINT(-1);
  UINT previous = found->state & (MF_GRAYED | MF_DISABLED);
  found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
  const Item* found = find(item, flags);
  if (!found) return UINT(-1);
  return found->state | (found->popup ? MF_POPUP : 0);
}

std::u16string CMenu::itemTextW(UINT item, UINT flags) const {
  const Item* found = find(item, flags);
  return found ? found->text : std::u16string();
}

bool CMenu::offers(UINT id) const {
  const Item* found = find(id, MF_BYCOMMAND);
  return found && !(found->state & (MF_GRAYED | MF_DISABLED));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int, int, CWnd* window, LPCRECT) {
  UINT chosen = 0;
  bool picked = dialogDriver().chooseMenuItem(chosen);
  if (picked && !offers(chosen)) {
    DialogRecord log;
    log.errors.push_back("menu item " + std::to_string(chosen) + " is not offered; the menu was dismissed");
    recordDialog(std::move(log));
    picked = false;
  }
  if (!picked) return 0;
  if (flags & TPM_RETURNCMD) return BOOL(chosen);
  if (window) window->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen), 0), 0);
  return TRUE;
}
