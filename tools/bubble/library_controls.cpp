// The bubble library's tree and list controls (see library_controls.h).
#include "bubble/library_controls.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kvzdbase/kvz_database.h"

using kvzDatabase::Database;

namespace {

// The drag timer's counters: process-wide, as only one drag runs at a time
// (it holds the mouse capture).
int g_scrollTicks = 0;
int g_expandTicks = 0;
HTREEITEM g_lastTarget = nullptr;

// One buffer for the texts of the display requests of each control kind.
char g_treeText[512];
char g_listText[512];

void copyText(char* buffer, std::size_t size, const CString& text) {
  std::snprintf(buffer, size, "%s", text.GetString());
}

// "%u.%u.%u %u:%u" (day, month, year, hour, minute) as local time; false
// for anything else.
bool readListTime(const CString& text, std::time_t& out) {
  unsigned day = 0, month = 0, year = 0, hour = 0, minute = 0;
  if (std::sscanf(text.GetString(), "%u.%u.%u %u:%u", &day, &month, &year, &hour, &minute) != 5) return false;
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) return false;
  std::tm local{};
  local.tm_year = int(year) - 1900;
  local.tm_mon = int(month) - 1;
  local.tm_mday = int(day);
  local.tm_hour = int(hour);
  local.tm_min = int(minute);
  local.tm_isdst = -1;
  out = std::mktime(&local);
  return out != std::time_t(-1);
}

template <typename T>
int compareValues(T a, T b, int sign) {
  if (a < b) return -sign;
  if (a > b) return sign;
  return 0;
}

}  // namespace

// ---- the tree ----

BEGIN_MESSAGE_MAP(bubbleDbTree, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_GETDISPINFOA, &bubbleDbTree::onGetDispInfo)
  ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGA, &bubbleDbTree::onItemExpanding)
  ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, &bubbleDbTree::onSelChanged)
  ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, &bubbleDbTree::onBeginDrag)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
END_MESSAGE_MAP()

bubbleDbTree::~bubbleDbTree() { delete dragImage_; }

void bubbleDbTree::onGetDispInfo(NMHDR* header, LRESULT* result) {
  *result = 0;
  TVITEMA& item = reinterpret_cast<NMTVDISPINFOA*>(header)->item;
  bubbleDbSharedData::itemCacheData* record =
      shared_->getEntry(bubbleDbSharedData::idOfTreeData(DWORD_PTR(item.lParam)));
  if (!record) return;
  if (item.mask & TVIF_TEXT) {
    copyText(g_treeText, sizeof g_treeText, record->name);
    item.pszText = g_treeText;
  }
  if (item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
    int image = bubbleDbSharedData::kItemImage;
    if (record->isFolder())
      image = GetItemState(item.hItem, TVIS_EXPANDED) & TVIS_EXPANDED ? bubbleDbSharedData::kOpenFolderImage
                                                                      : bubbleDbSharedData::kClosedFolderImage;
    item.iImage = item.iSelectedImage = image;
  }
}

void bubbleDbTree::onItemExpanding(NMHDR* header, LRESULT* result) {
  shared_->onTreeItemExpanding(*reinterpret_cast<NMTREEVIEW*>(header));
  *result = 0;
}

void bubbleDbTree::onSelChanged(NMHDR* header, LRESULT* result) {
  shared_->onTreeSelectionChanged(*reinterpret_cast<NMTREEVIEW*>(header));
  *result = 0;
}

void bubbleDbTree::onBeginDrag(NMHDR* header, LRESULT* result) {
  *result = 0;
  const NMTREEVIEW& change = *reinterpret_cast<NMTREEVIEW*>(header);
  HTREEITEM item = change.itemNew.hItem;
  if (!item) return;
  dragImage_ = CreateDragImage(item);
  if (!dragImage_) return;
  dragged_ = item;
  // A new drag counts its ticks afresh.
  g_scrollTicks = g_expandTicks = 0;
  g_lastTarget = nullptr;
  const bubbleDbSharedData::itemCacheData* record =
      shared_->getEntry(bubbleDbSharedData::idOfTreeData(GetItemData(item)));
  copyAllowed_ = !(record && record->isFolder());
  CRect text;
  GetItemRect(item, &text, TRUE);
  IMAGEINFO info{};
  ImageList_GetImageInfo(*dragImage_, 0, &info);
  int width = info.rcImage.right - info.rcImage.left;
  CPoint at = change.ptDrag;
  ImageList_BeginDrag(*dragImage_, 0, at.x + width - text.right, at.y - text.top);
  ImageList_DragEnter(m_hWnd, at.x, at.y);
  SetCapture();
  SetTimer(kDragTimer, 100, nullptr);
  cursor_ = GetCursor();
}

void bubbleDbTree::OnMouseMove(UINT flags, CPoint point) {
  if (dragged_) {
    HTREEITEM hit = HitTest(point);
    bool hidden = false;
    if (hit != GetDropHilightItem()) {
      ImageList_DragShowNolock(FALSE);
      SelectDropTarget(hit);
      hidden = true;
    }
    CRect client;
    GetClientRect(&client);
    target_ = hit ? hit : client.PtInRect(point) ? TVI_ROOT : nullptr;
    if (target_) {
      copy_ = (flags & MK_CONTROL) && copyAllowed_;
      SetCursor(copy_ ? shared_->copyCursor : cursor_);
    } else {
      SetCursor(shared_->noDropCursor);
    }
    ImageList_DragMove(point.x, point.y);
    if (hidden) ImageList_DragShowNolock(TRUE);
  }
  DefWindowProc(WM_MOUSEMOVE, flags, pointParam(point));
}

void bubbleDbTree::repeatMove(bool control) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(&at);
  OnMouseMove(control ? MK_CONTROL : 0, CPoint(at.x, at.y));
}

void bubbleDbTree::OnLButtonUp(UINT flags, CPoint point) {
  if (dragged_ && target_) {
    bool copy = copy_;
    HTREEITEM dragged = dragged_, target = target_;
    endDrag();
    int id = bubbleDbSharedData::idOfTreeData(GetItemData(dragged));
    if (Database* database = shared_->database()) {
      if (copy) database->DragDropCopy2(m_hWnd, dragged, target, 0, 0);
      else database->DragDrop2(m_hWnd, dragged, target, 0);
    }
    shared_->dropEntry(id);
    shared_->reloadList(-1);
  }
  CTreeCtrl::OnLButtonUp(flags, point);
}

void bubbleDbTree::OnTimer(UINT_PTR id) {
  if (id == kDragTimer && dragged_) {
    if (GetAsyncKeyState(VK_LBUTTON) >= 0) {
      endDrag();
    } else {
      POINT at{};
      GetCursorPos(&at);
      ScreenToClient(&at);
      CPoint point(at.x, at.y);
      bool control = GetAsyncKeyState(VK_CONTROL) < 0 && copyAllowed_;
      if (control != copy_) OnMouseMove(control ? MK_CONTROL : 0, point);
      CRect client;
      GetClientRect(&client);
      bool across = point.x >= client.left && point.x < client.right;
      bool top = across && point.y >= client.top && point.y < client.top + kScrollBand;
      bool bottom = across && point.y < client.bottom && point.y >= client.bottom - kScrollBand;
      if (top || bottom) {
        if (g_scrollTicks++ >= 5) {
          SendMessage(WM_VSCROLL, top ? SB_LINEUP : SB_LINEDOWN, 0);
          OnMouseMove(control ? MK_CONTROL : 0, point);
        }
      } else {
        g_scrollTicks = 0;
      }
      if (target_ == g_lastTarget) {
        if (g_expandTicks++ >= 10) {
          if (target_ && target_ != TVI_ROOT) Expand(target_, TVE_TOGGLE);
          g_expandTicks = 0;
        }
      } else {
        g_lastTarget = target_;
        g_expandTicks = 0;
      }
    }
  }
  CTreeCtrl::OnTimer(id);
}

void bubbleDbTree::endDrag() {
  if (!dragged_) return;
  ImageList_EndDrag();
  ImageList_DragLeave(m_hWnd);
  dragged_ = nullptr;
  target_ = nullptr;
  cursor_ = nullptr;
  delete dragImage_;
  dragImage_ = nullptr;
  copy_ = false;
  ReleaseCapture();
  KillTimer(kDragTimer);
  SelectDropTarget(nullptr);
}

BOOL bubbleDbTree::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_RETURN:
        return TRUE;
      case VK_CONTROL:
        repeatMove(true);
        return TRUE;
      case VK_ESCAPE:
        endDrag();
        return TRUE;
      case VK_DELETE:
        if (HTREEITEM caret = GetSelectedItem())
          shared_->deleteItem(bubbleDbSharedData::idOfTreeData(GetItemData(caret)));
        return TRUE;
      default:
        break;
    }
  } else if (msg->message == WM_KEYUP && msg->wParam == VK_CONTROL) {
    repeatMove(false);
    return TRUE;
  }
  return CTreeCtrl::PreTranslateMessage(msg);
}

// ---- the list ----

BEGIN_MESSAGE_MAP(bubbleDbList, CListCtrl)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, &bubbleDbList::onGetDispInfo)
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &bubbleDbList::onItemChanged)
  ON_NOTIFY_REFLECT_EX(NM_DBLCLK, &bubbleDbList::onDoubleClick)
  ON_NOTIFY(HDN_ITEMCLICKA, 0, &bubbleDbList::onHeaderClick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, &bubbleDbList::onHeaderClick)
END_MESSAGE_MAP()

void bubbleDbList::onGetDispInfo(NMHDR* header, LRESULT* result) {
  *result = 0;
  LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
  int id = bubbleDbSharedData::idOfTreeData(DWORD_PTR(item.lParam));
  if (item.mask & LVIF_TEXT) {
    copyText(g_listText, sizeof g_listText, shared_->listText(id, item.iSubItem));
    item.pszText = g_listText;
  }
  if (item.mask & LVIF_IMAGE) item.iImage = shared_->listImage(id);
}

void bubbleDbList::onItemChanged(NMHDR* header, LRESULT* result) {
  shared_->onListItemChanged(*reinterpret_cast<NMLISTVIEW*>(header));
  *result = 0;
}

int bubbleDbList::chosenRow() const {
  int row = GetNextItem(-1, LVNI_SELECTED);
  return row >= 0 ? row : GetNextItem(-1, LVNI_FOCUSED);
}

BOOL bubbleDbList::onDoubleClick(NMHDR*, LRESULT* result) {
  *result = 0;
  int row = chosenRow();
  if (row < 0) return FALSE;
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(&at);
  CRect bounds;
  if (!GetItemRect(row, &bounds, LVIR_BOUNDS) || !bounds.PtInRect(at)) return FALSE;
  int id = int(GetItemData(row));
  const bubbleDbSharedData::itemCacheData* record = shared_->getEntry(id);
  bool folder = record && record->isFolder();
  shared_->selectItem(true, id);
  return folder ? TRUE : FALSE;
}

void bubbleDbList::onHeaderClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  int column = reinterpret_cast<NMHEADERA*>(header)->iItem;
  int& state = shared_->sortState;
  if (state >= 0 && (state & 0xFF) == column) state ^= bubbleDbSharedData::kSortDescending;
  else state = column & 0xFF;
  SortItems(&bubbleDbList::compareListItems, DWORD_PTR(shared_));
}

int bubbleDbList::compareListItems(LPARAM id1, LPARAM id2, LPARAM data) {
  auto* shared = reinterpret_cast<bubbleDbSharedData*>(data);
  int state = shared->sortState < 0 ? 0 : shared->sortState;
  int sign = state & bubbleDbSharedData::kSortDescending ? -1 : 1;
  int column = state & 0xFF;
  int kind = column < shared->columnKinds.GetSize() ? shared->columnKinds[column] : 0;
  CString first = shared->listText(int(id1), column);
  CString second = shared->listText(int(id2), column);
  if (kind == 1 || kind == 2)
    return compareValues(std::strtod(first.GetString(), nullptr), std::strtod(second.GetString(), nullptr), sign);
  if (kind == 6) {
    std::time_t a = 0, b = 0;
    bool readA = readListTime(first, a), readB = readListTime(second, b);
    if (readA && readB) return compareValues(a, b, sign);
    if (readA) return 1;
    if (readB) return -1;
  }
  return first.CompareNoCase(second.GetString()) * sign;
}

BOOL bubbleDbList::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_RETURN: {
        int row = chosenRow();
        if (row >= 0) {
          int id = int(GetItemData(row));
          if (shared_->getEntry(id)) shared_->selectItem(true, id);
        }
        return TRUE;
      }
      case VK_ESCAPE:
        return TRUE;
      case VK_DELETE: {
        int row = chosenRow();
        if (row >= 0) shared_->deleteItem(int(GetItemData(row)));
        return TRUE;
      }
      default:
        break;
    }
  }
  return CListCtrl::PreTranslateMessage(msg);
}
