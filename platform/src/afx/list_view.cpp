// List views: columns, rows of texts with item data and states.
#include <algorithm>

#include "platform/afx/controls.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

namespace {

bool validRow(const WindowRecord* list, int row) { return list && row >= 0 && row < int(list->rows.size()); }

void setCell(ListRow& row, int column, std::u16string text, bool callback) {
  if (column < 0) return;
  if (row.texts.size() <= std::size_t(column)) {
    row.texts.resize(std::size_t(column) + 1);
    row.callback.resize(std::size_t(column) + 1);
  }
  row.texts[std::size_t(column)] = std::move(text);
  row.callback[std::size_t(column)] = callback;
}

// Changes a row's state and tells the parent with LVN_ITEMCHANGED.
void changeState(WindowRecord& list, int row, UINT state, UINT mask) {
  UINT before = list.rows[std::size_t(row)].state;
  UINT after = (before & ~mask) | (state & mask);
  if (after == before) return;
  // One row has the focus, and a single-selection list one selected row:
  // the row that had it loses it first.
  UINT exclusive = 0;
  if ((list.style & LVS_SINGLESEL) && (after & ~before & LVIS_SELECTED)) exclusive |= LVIS_SELECTED;
  if (after & ~before & LVIS_FOCUSED) exclusive |= LVIS_FOCUSED;
  if (exclusive)
    for (int other = 0; other < int(list.rows.size()); ++other)
      if (other != row && (list.rows[std::size_t(other)].state & exclusive))
        changeState(list, other, 0, exclusive);
  if (std::size_t(row) >= list.rows.size()) return;  // a handler removed rows
  ListRow& target = list.rows[std::size_t(row)];
  target.state = after;
  NMLISTVIEW change{};
  change.iItem = row;
  change.uNewState = after;
  change.uOldState = before;
  change.uChanged = LVIF_STATE;
  change.lParam = target.data;
  sendNotify(list, LVN_ITEMCHANGED, change.hdr);
}

template <typename Char>
int insertRow(CListCtrl& self, const LVITEMT<Char>& item) {
  WindowRecord* own = self.record();
  if (!own) return -1;
  int count = int(own->rows.size());
  int index = std::clamp(item.iItem, 0, count);
  ListRow row;
  if (item.mask & LVIF_TEXT) {
    if (item.pszText == textCallback<Char>()) setCell(row, 0, u"", true);
    else setCell(row, 0, TextArg(item.pszText).wide(), false);
  }
  if (item.mask & LVIF_PARAM) row.data = item.lParam;
  if (item.mask & LVIF_IMAGE) row.image = item.iImage;
  UINT state = item.mask & LVIF_STATE ? item.state & item.stateMask : 0;
  own->rows.insert(own->rows.begin() + index, std::move(row));
  NMLISTVIEW inserted{};
  inserted.iItem = index;
  sendNotify(*own, LVN_INSERTITEM, inserted.hdr);
  if (state) changeState(*own, index, state, item.stateMask);
  return index;
}

}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::listView, u"", style, rect, parent, id);
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  WindowRecord* own = record();
  if (!own) return 0;
  DWORD previous = own->listExStyle;
  own->listExStyle = style;
  return previous;
}

DWORD CListCtrl::GetExtendedStyle() const {
  WindowRecord* own = record();
  return own ? own->listExStyle : 0;
}

int CListCtrl::InsertColumn(int index, TextArg heading, int format, int width, int) {
  WindowRecord* own = record();
  if (!own || index < 0) return -1;
  index = std::min(index, int(own->columns.size()));
  own->columns.insert(own->columns.begin() + index, ListColumn{heading.wide(), format, width < 0 ? 0 : width});
  return index;
}

BOOL CListCtrl::DeleteColumn(int index) {
  WindowRecord* own = record();
  if (!own || index < 0 || index >= int(own->columns.size())) return FALSE;
  own->columns.erase(own->columns.begin() + index);
  for (ListRow& row : own->rows)
    if (std::size_t(index) < row.texts.size()) {
      row.texts.erase(row.texts.begin() + index);
      row.callback.erase(row.callback.begin() + index);
    }
  return TRUE;
}

int CListCtrl::GetColumnWidth(int index) const {
  WindowRecord* own = record();
  return own && index >= 0 && index < int(own->columns.size()) ? own->columns[std::size_t(index)].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int index, int width) {
  WindowRecord* own = record();
  if (!own || index < 0 || index >= int(own->columns.size())) return FALSE;
  own->columns[std::size_t(index)].width = width;
  return TRUE;
}

// The header has no window of its own here: the list answers for it.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  WindowRecord* own = record();
  if (!own) return nullptr;
  if (!own->header) {
    own->header = std::make_unique<CHeaderCtrl>();
    own->header->m_hWnd = m_hWnd;
  }
  return static_cast<CHeaderCtrl*>(own->header.get());
}
int CHeaderCtrl::GetItemCount() const {
  WindowRecord* own = record();
  return own ? int(own->columns.size()) : -1;
}
int CListCtrl::columnCount() const {
  WindowRecord* own = record();
  return own ? int(own->columns.size()) : 0;
}

int CListCtrl::InsertItem(int index, TextArg text) {
  return InsertItem(LVIF_TEXT, index, std::move(text), 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int index, TextArg text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, std::move(text), 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int index, TextArg text, UINT state, UINT stateMask, int image, LPARAM data) {
  std::u16string wide = text.wide();
  char16_t* shown = text.isCallback() ? textCallback<char16_t>() : wide.data();
  LVITEMW item{mask, index, 0, state, stateMask, shown, 0, image, data};
  return insertRow(*this, item);
}

int CListCtrl::InsertItem(const LVITEMA* item) { return item ? insertRow(*this, *item) : -1; }
int CListCtrl::InsertItem(const LVITEMW* item) { return item ? insertRow(*this, *item) : -1; }

BOOL CListCtrl::SetItemText(int row, int column, TextArg text) {
  WindowRecord* own = record();
  if (!validRow(own, row) || column < 0) return FALSE;
  setCell(own->rows[std::size_t(row)], column, text.wide(), text.isCallback());
  return TRUE;
}

std::u16string CListCtrl::itemTextW(int row, int column) const {
  WindowRecord* own = record();
  if (!validRow(own, row) || column < 0) return {};
  const ListRow& target = own->rows[std::size_t(row)];
  return std::size_t(column) < target.texts.size() ? target.texts[std::size_t(column)] : std::u16string();
}

bool CListCtrl::isCallbackText(int row, int column) const {
  WindowRecord* own = record();
  if (!validRow(own, row) || column < 0) return false;
  const ListRow& target = own->rows[std::size_t(row)];
  if (std::size_t(column) < target.callback.size()) return target.callback[std::size_t(column)];
  // A sub-item never set is asked for by callback, as at home, when its
  // row's item text is.
  return column > 0 && !target.callback.empty() && target.callback[0];
}

BOOL CListCtrl::SetItemData(int row, DWORD_PTR data) {
  WindowRecord* own = record();
  if (!validRow(own, row)) return FALSE;
  own->rows[std::size_t(row)].data = LPARAM(data);
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int row) const {
  WindowRecord* own = record();
  return validRow(own, row) ? DWORD_PTR(own->rows[std::size_t(row)].data) : 0;
}

BOOL CListCtrl::SetItemState(int row, UINT state, UINT mask) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  if (row == -1) {
    for (int each = 0; each < int(own->rows.size()); ++each) changeState(*own, each, state, mask);
    return TRUE;
  }
  if (!validRow(own, row)) return FALSE;
  changeState(*own, row, state, mask);
  return TRUE;
}

UINT CListCtrl::GetItemState(int row, UINT mask) const {
  WindowRecord* own = record();
  return validRow(own, row) ? own->rows[std::size_t(row)].state & mask : 0;
}

// The check box is state image 2 (checked) or 1 (unchecked).
BOOL CListCtrl::SetCheck(int row, BOOL check) {
  return SetItemState(row, (check ? 2u : 1u) << 12, LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int row) const {
  return (GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE;
}

int CListCtrl::GetItemCount() const {
  WindowRecord* own = record();
  return own ? int(own->rows.size()) : 0;
}

BOOL CListCtrl::DeleteItem(int row) {
  WindowRecord* own = record();
  if (!validRow(own, row)) return FALSE;
  NMLISTVIEW removed{};
  removed.iItem = row;
  removed.lParam = own->rows[std::size_t(row)].data;
  sendNotify(*own, LVN_DELETEITEM, removed.hdr);
  own->rows.erase(own->rows.begin() + row);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  WindowRecord* own = record();
  if (!own) return FALSE;
  NMLISTVIEW all{};
  all.iItem = -1;
  // As at home: a nonzero answer to LVN_DELETEALLITEMS spares the per-row
  // LVN_DELETEITEM notifications.
  bool perRow = sendNotify(*own, LVN_DELETEALLITEMS, all.hdr) == 0;
  while (!own->rows.empty()) {
    if (perRow) {
      NMLISTVIEW removed{};
      removed.iItem = 0;
      removed.lParam = own->rows.front().data;
      sendNotify(*own, LVN_DELETEITEM, removed.hdr);
    }
    own->rows.erase(own->rows.begin());
  }
  return TRUE;
}

int CListCtrl::GetNextItem(int start, int flags) const {
  WindowRecord* own = record();
  if (!own) return -1;
  UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
  for (int row = start + 1; row < int(own->rows.size()); ++row)
    if ((own->rows[std::size_t(row)].state & wanted) == wanted) return row;
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  WindowRecord* own = record();
  if (!own) return 0;
  return UINT(std::count_if(own->rows.begin(), own->rows.end(),
                            [](const ListRow& row) { return (row.state & LVIS_SELECTED) != 0; }));
}

// A position is the selected row plus one (null when none is left).
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  int row = GetNextItem(-1, LVNI_SELECTED);
  return row < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(row + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  int row = int(reinterpret_cast<ULONG_PTR>(position)) - 1;
  int next = GetNextItem(row, LVNI_SELECTED);
  position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(next + 1));
  return row;
}

int CListCtrl::GetSelectionMark() const { return GetNextItem(-1, LVNI_FOCUSED); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData) {
  WindowRecord* own = record();
  if (!own || !compare) return FALSE;
  std::stable_sort(own->rows.begin(), own->rows.end(), [&](const ListRow& a, const ListRow& b) {
    return compare(a.data, b.data, LPARAM(sortData)) < 0;
  });
  return TRUE;
}

int CListCtrl::findRowByData(LPARAM data) const {
  WindowRecord* own = record();
  if (!own) return -1;
  for (int row = 0; row < int(own->rows.size()); ++row)
    if (own->rows[std::size_t(row)].data == data) return row;
  return -1;
}

BOOL CListCtrl::GetSubItemRect(int row, int column, int, CRect& rect) const {
  WindowRecord* own = record();
  if (!validRow(own, row) || column < 0 || (column > 0 && column >= int(own->columns.size()))) return FALSE;
  int left = 0;
  for (int i = 0; i < column; ++i) left += own->columns[std::size_t(i)].width;
  int width = own->columns.empty() ? 100 : own->columns[std::size_t(column)].width;
  int top = kHeaderHeight + row * kRowHeight;
  rect.SetRect(left, top, left + width, top + kRowHeight);
  return TRUE;
}

BOOL CListCtrl::GetItemRect(int row, LPRECT rect, UINT code) const {
  WindowRecord* own = record();
  if (!validRow(own, row) || !rect) return FALSE;
  CRect cell;
  GetSubItemRect(row, 0, int(code), cell);
  if (code == LVIR_BOUNDS) {
    int width = 0;
    for (const ListColumn& column : own->columns) width += column.width;
    cell.right = cell.left + std::max(width, cell.Width());
  }
  *rect = cell;
  return TRUE;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
  WindowRecord* own = record();
  if (!own || !info) return -1;
  info->iItem = info->iSubItem = -1;
  info->flags = LVHT_NOWHERE;
  int y = info->pt.y - kHeaderHeight;
  if (y < 0) {
    info->flags = LVHT_ABOVE;
    return -1;
  }
  int row = y / kRowHeight;
  if (row >= int(own->rows.size())) {
    info->flags = LVHT_BELOW;
    return -1;
  }
  int left = 0;
  for (int column = 0; column < std::max(1, int(own->columns.size())); ++column) {
    int width = own->columns.empty() ? 100 : own->columns[std::size_t(column)].width;
    if (info->pt.x >= left && info->pt.x < left + width) {
      info->iItem = row;
      info->iSubItem = column;
      info->flags = LVHT_ONITEMLABEL;
      return row;
    }
    left += width;
  }
  return -1;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{point, 0, -1, -1};
  int row = SubItemHitTest(&info);
  if (flags) *flags = info.flags;
  return row;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int which) {
  WindowRecord* own = record();
  if (own && which >= 0 && which < 3) own->imageLists[which] = images ? images->m_hImageList : nullptr;
  return nullptr;
}

CImageList* CListCtrl::CreateDragImage(int row, LPPOINT upperLeft) {
  WindowRecord* own = record();
  if (!validRow(own, row)) return nullptr;
  CRect bounds;
  if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) return nullptr;
  if (upperLeft) *upperLeft = bounds.TopLeft();
  const ListRow& r = own->rows[std::size_t(row)];
  std::u16string text = r.texts.empty() ? std::u16string() : r.texts[0];
  return dragPicture(text, own->imageLists[LVSIL_SMALL], r.image, bounds.Size());
}
