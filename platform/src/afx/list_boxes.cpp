// Combo boxes, list boxes, check list boxes and tab controls: lists of
// entries with item data and a selection.
#include "platform/afx/controls.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

namespace {

bool validIndex(const WindowRecord* list, int index) {
  return list && index >= 0 && index < int(list->entries.size());
}

int insertEntry(WindowRecord* list, int index, const std::u16string& text, bool sorted) {
  if (!list) return -1;
  int count = int(list->entries.size());
  if (sorted) {
    index = 0;
    while (index < count && compareNoCase(list->entries[std::size_t(index)].text, text) <= 0) ++index;
  } else if (index < 0 || index > count) {
    if (index >= 0) return -1;
    index = count;
  }
  list->entries.insert(list->entries.begin() + index, ListEntry{text});
  if (list->selection >= index) ++list->selection;
  return index;
}

int deleteEntry(WindowRecord* list, UINT index) {
  if (!validIndex(list, int(index))) return -1;
  list->entries.erase(list->entries.begin() + int(index));
  if (list->selection == int(index)) list->selection = -1;
  else if (list->selection > int(index)) --list->selection;
  return int(list->entries.size());
}

// The first entry after `after` that starts with (or equals) the text,
// without case, going round to the start.
int findEntry(const WindowRecord* list, int after, const std::u16string& text, bool exact) {
  if (!list) return -1;
  int count = int(list->entries.size());
  for (int step = 1; step <= count; ++step) {
    int index = ((after < 0 ? -1 : after) + step) % count;
    const std::u16string& entry = list->entries[std::size_t(index)].text;
    std::u16string_view head = exact ? std::u16string_view(entry) : std::u16string_view(entry).substr(0, text.size());
    if (head.size() == text.size() && compareNoCase(head, text) == 0) return index;
  }
  return -1;
}

template <typename String>
int entryText(const WindowRecord* list, int index, String& text) {
  if (!validIndex(list, index)) {
    text = String();
    return -1;
  }
  text = fromWide<typename String::XCHAR>(list->entries[std::size_t(index)].text);
  return text.GetLength();
}

int setSelection(WindowRecord* list, int index) {
  if (!list) return -1;
  bool valid = validIndex(list, index);
  list->selection = valid ? index : -1;
  if (list->kind == ControlKind::comboBox) list->text = valid ? list->entries[std::size_t(index)].text : u"";
  return valid ? index : -1;
}

}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::comboBox, u"", style, rect, parent, id);
}
int CComboBox::AddString(TextArg text) { return InsertString(-1, std::move(text)); }
int CComboBox::InsertString(int index, TextArg text) {
  return insertEntry(record(), index, text.wide(), index == -1 && (GetStyle() & CBS_SORT));
}
int CComboBox::DeleteString(UINT index) { return deleteEntry(record(), index); }
void CComboBox::ResetContent() {
  if (WindowRecord* own = record()) own->entries.clear(), own->selection = -1, own->text.clear();
}
int CComboBox::GetCount() const {
  WindowRecord* own = record();
  return own ? int(own->entries.size()) : -1;
}
int CComboBox::GetCurSel() const {
  WindowRecord* own = record();
  return own ? own->selection : -1;
}
int CComboBox::SetCurSel(int index) { return setSelection(record(), index); }
int CComboBox::GetLBText(int index, CStringA& text) const { return entryText(record(), index, text); }
int CComboBox::GetLBText(int index, CStringW& text) const { return entryText(record(), index, text); }
int CComboBox::GetLBTextLen(int index) const {
  WindowRecord* own = record();
  return validIndex(own, index) ? int(toNarrow(own->entries[std::size_t(index)].text).size()) : -1;
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  WindowRecord* own = record();
  if (!validIndex(own, index)) return -1;
  own->entries[std::size_t(index)].data = data;
  return 0;
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  WindowRecord* own = record();
  return validIndex(own, index) ? own->entries[std::size_t(index)].data : DWORD_PTR(-1);
}
int CComboBox::FindString(int after, TextArg text) const { return findEntry(record(), after, text.wide(), false); }
int CComboBox::FindStringExact(int after, TextArg text) const { return findEntry(record(), after, text.wide(), true); }
int CComboBox::SelectString(int after, TextArg text) {
  int found = FindString(after, std::move(text));
  return found < 0 ? -1 : SetCurSel(found);
}
BOOL CComboBox::LimitText(int limit) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  own->limit = limit;
  return TRUE;
}
BOOL CComboBox::SetEditSel(int start, int end) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  own->selectionStart = start;
  own->selectionEnd = end;
  return TRUE;
}
void CComboBox::ShowDropDown(BOOL show) {
  if (WindowRecord* own = record()) own->droppedDown = show != FALSE;
}
BOOL CComboBox::GetDroppedState() const {
  WindowRecord* own = record();
  return own && own->droppedDown ? TRUE : FALSE;
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::listBox, u"", style, rect, parent, id);
}
int CListBox::AddString(TextArg text) { return InsertString(-1, std::move(text)); }
int CListBox::InsertString(int index, TextArg text) {
  return insertEntry(record(), index, text.wide(), index == -1 && (GetStyle() & LBS_SORT));
}
int CListBox::DeleteString(UINT index) { return deleteEntry(record(), index); }
void CListBox::ResetContent() {
  if (WindowRecord* own = record()) own->entries.clear(), own->selection = -1, own->topIndex = 0;
}
int CListBox::GetCount() const {
  WindowRecord* own = record();
  return own ? int(own->entries.size()) : -1;
}
int CListBox::GetCurSel() const {
  WindowRecord* own = record();
  return own ? own->selection : -1;
}
int CListBox::SetCurSel(int index) {
  WindowRecord* own = record();
  if (own && own->multipleSelection()) return -1;  // as at home: single-selection boxes only
  return setSelection(own, index);
}
int CListBox::GetText(int index, CStringA& text) const { return entryText(record(), index, text); }
int CListBox::GetText(int index, CStringW& text) const { return entryText(record(), index, text); }
int CListBox::GetTextLen(int index) const {
  WindowRecord* own = record();
  return validIndex(own, index) ? int(toNarrow(own->entries[std::size_t(index)].text).size()) : -1;
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
  WindowRecord* own = record();
  if (!validIndex(own, index)) return -1;
  own->entries[std::size_t(index)].data = data;
  return 0;
}
DWORD_PTR CListBox::GetItemData(int index) const {
  WindowRecord* own = record();
  return validIndex(own, index) ? own->entries[std::size_t(index)].data : DWORD_PTR(-1);
}
void CListBox::SetColumnWidth(int width) {
  if (WindowRecord* own = record()) own->columnWidth = width;
}
int CListBox::columnWidth() const {
  const WindowRecord* own = record();
  return own ? own->columnWidth : 0;
}
int CListBox::FindString(int after, TextArg text) const { return findEntry(record(), after, text.wide(), false); }
int CListBox::FindStringExact(int after, TextArg text) const { return findEntry(record(), after, text.wide(), true); }
int CListBox::SelectString(int after, TextArg text) {
  int found = FindString(after, std::move(text));
  return found < 0 ? -1 : setSelection(record(), found);
}
int CListBox::GetSel(int index) const {
  WindowRecord* own = record();
  if (!validIndex(own, index)) return -1;
  return own->multipleSelection() ? own->entries[std::size_t(index)].selected : own->selection == index;
}
int CListBox::SetSel(int index, BOOL select) {
  WindowRecord* own = record();
  if (!own || !own->multipleSelection()) return -1;
  if (index == -1) {
    for (ListEntry& entry : own->entries) entry.selected = select != FALSE;
    return 0;
  }
  if (!validIndex(own, index)) return -1;
  own->entries[std::size_t(index)].selected = select != FALSE;
  return 0;
}
int CListBox::GetSelCount() const {
  WindowRecord* own = record();
  if (!own || !own->multipleSelection()) return -1;
  return int(std::count_if(own->entries.begin(), own->entries.end(), [](const ListEntry& e) { return e.selected; }));
}
int CListBox::GetSelItems(int maxItems, int* items) const {
  WindowRecord* own = record();
  if (!own || !own->multipleSelection()) return -1;
  int count = 0;
  for (int i = 0; i < int(own->entries.size()) && count < maxItems; ++i)
    if (own->entries[std::size_t(i)].selected) items[count++] = i;
  return count;
}
int CListBox::GetItemRect(int index, LPRECT rect) const {
  WindowRecord* own = record();
  if (!validIndex(own, index) || !rect) return LB_ERR;
  const int top = GetTopIndex();
  int y = 0;
  for (int i = top; i < index; ++i) y += GetItemHeight(i);
  for (int i = index; i < top; ++i) y -= GetItemHeight(i);
  RECT client{};
  GetClientRect(&client);
  *rect = RECT{0, y, client.right - client.left, y + GetItemHeight(index)};
  return 0;
}

int CListBox::GetTopIndex() const {
  WindowRecord* own = record();
  return own ? own->topIndex : 0;
}
int CListBox::SetTopIndex(int index) {
  WindowRecord* own = record();
  if (!validIndex(own, index)) return -1;
  own->topIndex = index;
  return 0;
}

void CCheckListBox::SetCheck(int index, int check) {
  WindowRecord* own = record();
  if (validIndex(own, index)) own->entries[std::size_t(index)].check = check;
}
int CCheckListBox::GetCheck(int index) const {
  WindowRecord* own = record();
  return validIndex(own, index) ? own->entries[std::size_t(index)].check : -1;
}
void CCheckListBox::Enable(int index, BOOL enable) {
  WindowRecord* own = record();
  if (validIndex(own, index)) own->entries[std::size_t(index)].enabled = enable != FALSE;
}
BOOL CCheckListBox::IsEnabled(int index) const {
  WindowRecord* own = record();
  return validIndex(own, index) && own->entries[std::size_t(index)].enabled ? TRUE : FALSE;
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::tab, u"", style, rect, parent, id);
}
LONG CTabCtrl::InsertItem(int index, TextArg text) {
  WindowRecord* own = record();
  if (!own) return -1;
  int count = int(own->entries.size());
  if (index < 0 || index > count) index = count;
  int at = insertEntry(own, index, text.wide(), false);
  if (own->selection < 0) own->selection = 0;  // the first tab starts selected
  return at;
}
BOOL CTabCtrl::DeleteItem(int index) { return deleteEntry(record(), UINT(index)) >= 0 ? TRUE : FALSE; }
BOOL CTabCtrl::DeleteAllItems() {
  WindowRecord* own = record();
  if (!own) return FALSE;
  own->entries.clear();
  own->selection = -1;
  return TRUE;
}
int CTabCtrl::GetItemCount() const {
  WindowRecord* own = record();
  return own ? int(own->entries.size()) : 0;
}
int CTabCtrl::GetCurSel() const {
  WindowRecord* own = record();
  return own ? own->selection : -1;
}
int CTabCtrl::SetCurSel(int index) {
  WindowRecord* own = record();
  if (!validIndex(own, index)) return -1;
  int previous = own->selection;
  own->selection = index;
  return previous;
}
std::u16string CTabCtrl::itemTextW(int index) const {
  WindowRecord* own = record();
  return validIndex(own, index) ? own->entries[std::size_t(index)].text : std::u16string();
}
CImageList* CTabCtrl::SetImageList(CImageList* images) {
  WindowRecord* own = record();
  if (own) own->imageLists[0] = images ? images->m_hImageList : nullptr;
  return nullptr;
}
