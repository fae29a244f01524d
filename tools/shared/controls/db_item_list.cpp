#include "shared/controls/db_item_list.h"

#include <algorithm>

#include "base/number_text.h"
#include "shared/stores/dialog_keys.h"
#include "stores/narrow_stores.h"

namespace {

constexpr UINT WM_DESTROY_EDITOR = WM_USER + 0x7F0;

class inPlaceEdit : public CEdit {
 public:
  explicit inPlaceEdit(dbItemList& list) : list_(list) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) return FALSE;
    if (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) return FALSE;
    list_.editorKey(UINT(msg->wParam));
    return TRUE;
  }

 protected:
  void onKillFocus() { list_.editorKilled(); }
  DECLARE_MESSAGE_MAP()

 private:
  dbItemList& list_;
};

BEGIN_MESSAGE_MAP(inPlaceEdit, CEdit)
  ON_CONTROL_REFLECT(EN_KILLFOCUS, &inPlaceEdit::onKillFocus)
END_MESSAGE_MAP()

class inPlaceCombo : public CComboBox {
 public:
  explicit inPlaceCombo(dbItemList& list) : list_(list) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) return FALSE;
    if (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) return FALSE;
    list_.editorKey(UINT(msg->wParam));
    return TRUE;
  }

 protected:
  void onKillFocus() { list_.editorKilled(); }
  void onPicked() { list_.editorPicked(); }
  DECLARE_MESSAGE_MAP()

 private:
  dbItemList& list_;
};

BEGIN_MESSAGE_MAP(inPlaceCombo, CComboBox)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, &inPlaceCombo::onKillFocus)
  ON_CONTROL_REFLECT(CBN_SELCHANGE, &inPlaceCombo::onPicked)
END_MESSAGE_MAP()

}  // namespace

BEGIN_MESSAGE_MAP(dbItemList, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &dbItemList::onColumnClick)
  ON_MESSAGE(WM_DESTROY_EDITOR, &dbItemList::onDestroyEditor)
END_MESSAGE_MAP()

dbItemList::dbItemList(int options) : options_(options) {}

dbItemList::~dbItemList() {
  if (editor_ && editor_->m_hWnd) editor_->DestroyWindow();
  destroyEditorWindows();
}

int dbItemList::addColumn(int property, const char* caption, int width, int format) {
  int column = data_.addColumn(property, caption ? caption : "", width);
  if (m_hWnd) InsertColumn(column, caption, format, width, column);
  return column;
}

int dbItemList::insertColumn(int column, int property, const char* caption, int width, int format) {
  cancelEdit();
  column = data_.insertColumn(column, property, caption ? caption : "", width);
  if (m_hWnd) {
    InsertColumn(column, caption, format, width, column);
    fillRows();
  }
  return column;
}

bool dbItemList::deleteColumn(int column) {
  cancelEdit();
  if (!data_.removeColumn(column)) return false;
  if (m_hWnd) {
    DeleteColumn(column);
    fillRows();
  }
  return true;
}

void dbItemList::fillRows() {
  if (!m_hWnd) return;
  DeleteAllItems();
  for (int row = 0; row < data_.rowCount(); ++row) {
    int property = data_.getColumnSubItem(0);
    InsertItem(row, property >= 0 ? data_.cellText(row, property).c_str() : "");
    SetItemData(row, reinterpret_cast<DWORD_PTR>(data_.getItem(row)));
    for (int column = 1; column < data_.columnCount(); ++column)
      SetItemText(row, column, data_.cellText(row, data_.getColumnSubItem(column)).c_str());
  }
}

void dbItemList::refreshRow(int row) {
  if (!m_hWnd || row < 0 || row >= GetItemCount()) return;
  for (int column = 0; column < data_.columnCount(); ++column)
    SetItemText(row, column, data_.cellText(row, data_.getColumnSubItem(column)).c_str());
}

void dbItemList::showChildren(dbItem* parent, propEditList::rowFilter filter) {
  cancelEdit();
  data_.showChildren(parent, std::move(filter));
  fillRows();
}

int dbItemList::insertItem(dbItem* item, int index) {
  int row = data_.insertItem(item, index);
  fillRows();
  return row;
}

bool dbItemList::addIfShown(dbItem* item) {
  if (!data_.addIfShown(item)) return false;
  fillRows();
  return true;
}

void dbItemList::selectRowOrFirst(int row) {
  if (!m_hWnd || GetItemCount() == 0) return;
  if (row < 0 || row >= GetItemCount()) row = 0;
  SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

std::vector<int> dbItemList::selectedRows() const {
  std::vector<int> rows;
  if (!m_hWnd) return rows;
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) rows.push_back(row);
  return rows;
}

int dbItemList::deleteSelectedRows() {
  cancelEdit();
  std::vector<dbItem*> doomed;
  for (int row : selectedRows())
    if (dbItem* item = data_.getItem(row); item && item->canDelete()) doomed.push_back(item);
  for (dbItem* item : doomed) {
    data_.removeRow(data_.findRow(item));
    item->unlink(true);
  }
  fillRows();
  return int(doomed.size());
}

void dbItemList::addSpecialChoice(const char* text, int property) {
  if (text) specialChoices_.emplace_back(text, property);
}

bool dbItemList::editCell(dbItem* item, int property) {
  if (!m_hWnd || !(options_ & optInPlaceEdit)) return false;
  int row = data_.findRow(item);
  int column = data_.findColumn(property);
  if (row < 0 || column < 0 || !data_.isCellEditable(row, property)) return false;
  if (isEditing()) commitEdit();
  row = data_.findRow(item);  // the commit may have changed the rows
  if (row < 0) return false;
  CWnd* parent = GetParent();
  if (!parent) return false;

  CRect cell;
  GetSubItemRect(row, column, LVIR_BOUNDS, cell);
  RECT listRect{};
  GetWindowRect(&listRect);
  cell.OffsetRect(listRect.left, listRect.top);

  dbValue current;
  item->getProperty(property, current);
  std::vector<std::string> entries =
      current.type() == dbValue::typeIntRange ? data_.valueCaptions(row, property) : data_.choices(row, property);
  bool hasSpecial = std::any_of(specialChoices_.begin(), specialChoices_.end(),
                                [&](const auto& choice) { return choice.second < 0 || choice.second == property; });
  std::string text = data_.cellText(row, property);
  if (!entries.empty() || hasSpecial) {
    auto combo = std::make_unique<inPlaceCombo>(*this);
    bool fixedList = current.type() == dbValue::typeIntRange && !entries.empty();
    combo->Create(WS_VISIBLE | (fixedList ? CBS_DROPDOWNLIST : CBS_DROPDOWN), cell, parent, editorId);
    for (const std::string& entry : entries) combo->AddString(entry.c_str());
    for (const auto& choice : specialChoices_)
      if (choice.second < 0 || choice.second == property) combo->AddString(choice.first.c_str());
    int chosen = combo->FindStringExact(-1, text.c_str());
    if (chosen >= 0) combo->SetCurSel(chosen);
    else if (!fixedList) combo->SetWindowText(text.c_str());
    editor_ = std::move(combo);
  } else {
    auto edit = std::make_unique<inPlaceEdit>(*this);
    edit->Create(WS_VISIBLE, cell, parent, editorId);
    edit->SetWindowText(text.c_str());
    edit->SetSel(0, -1);
    editor_ = std::move(edit);
  }
  editRow_ = row;
  editProperty_ = property;
  currentColumn_ = column;
  editStartText_ = text.c_str();
  editor_->SetFocus();
  return true;
}

bool dbItemList::valueFromText(const CString& text, const dbValue& current, int row, dbValue& out) const {
  out = current;
  switch (current.family()) {
    case dbValueFamily::text:
      out.setString(text.GetString());
      return true;
    case dbValueFamily::integer: {
      if (current.type() == dbValue::typeIntRange) {
        std::vector<std::string> captions = data_.valueCaptions(row, editProperty_);
        for (std::size_t i = 0; i < captions.size(); ++i) {
          if (captions[i] == text.GetString()) {
            out.setInt(int(i), current.type());
            return true;
          }
        }
      }
      CString trimmed = text;
      trimmed.Trim();
      int value = 0;
      if (vl::readInt(trimmed.view(), &value) != vl::number_read::ok) return false;
      out.setInt(value, current.type());
      return true;
    }
    case dbValueFamily::real: {
      CString trimmed = text;
      trimmed.Trim();
      trimmed.Replace(',', '.');
      double value = 0;
      if (vl::readReal(trimmed.view(), &value) != vl::number_read::ok) return false;
      out.setReal(value, current.type());
      return true;
    }
    default:
      return false;
  }
}

void dbItemList::closeEditor() {
  if (editor_) {
    if (editor_->m_hWnd) editor_->ShowWindow(SW_HIDE);
    retired_.push_back(std::move(editor_));
    // Inside the editor's own notification its window must outlive the
    // call; it goes with the next message pump.
    if (inEditorNotification_) {
      if (m_hWnd) PostMessage(WM_DESTROY_EDITOR);
    } else {
      destroyEditorWindows();
    }
  }
  editRow_ = -1;
  editProperty_ = -1;
}

void dbItemList::destroyEditorWindows() {
  for (auto& window : retired_)
    if (window->m_hWnd) window->DestroyWindow();
  retired_.clear();
}

LRESULT dbItemList::onDestroyEditor(WPARAM, LPARAM) {
  destroyEditorWindows();
  return 0;
}

void dbItemList::cancelEdit() {
  if (isEditing()) closeEditor();
}

bool dbItemList::commitEdit() {
  if (!isEditing() || committing_) return false;
  committing_ = true;
  CString text;
  // A drop-down list gives its chosen entry; a combo with an edit field
  // what stands in the field (typed, or put there by picking an entry).
  auto* combo = dynamic_cast<CComboBox*>(editor_.get());
  if (combo && (combo->GetStyle() & 3) == CBS_DROPDOWNLIST && combo->GetCurSel() >= 0)
    combo->GetLBText(combo->GetCurSel(), text);
  else
    editor_->GetWindowText(text);
  int row = editRow_;
  int property = editProperty_;
  dbItem* item = data_.getItem(row);
  dbValue current, value;
  // An unchanged text changes nothing.
  bool readable = item && text != editStartText_ && item->getProperty(property, current) &&
                  valueFromText(text, current, row, value);
  closeEditor();
  std::vector<dbItem*> changed;
  if (readable) {
    std::vector<int> rows = selectedRows();
    if (std::find(rows.begin(), rows.end(), row) == rows.end() || !(options_ & optMultiSelection)) rows = {row};
    changed = data_.applyEdit(rows, property, value);
    for (dbItem* done : changed) refreshRow(data_.findRow(done));
  }
  committing_ = false;
  notifyChanged(changed, property);
  return !changed.empty();
}

void dbItemList::editorKilled() {
  if (committing_) return;
  inEditorNotification_ = true;
  commitEdit();
  inEditorNotification_ = false;
}

void dbItemList::editorPicked() { editorKilled(); }

void dbItemList::editorKey(UINT key) {
  if (committing_) return;
  inEditorNotification_ = true;
  if (key == VK_RETURN) commitEdit();
  else cancelEdit();
  inEditorNotification_ = false;
}

void dbItemList::notifyChanged(const std::vector<dbItem*>& items, int property) {
  CWnd* parent = GetParent();
  if (!parent || items.empty()) return;
  if (items.size() == 1) {
    parent->SendMessage(WM_DBITEM_CHANGED, WPARAM(property), reinterpret_cast<LPARAM>(items[0]));
    return;
  }
  for (dbItem* item : items) parent->PostMessage(WM_DBITEM_CHANGED, WPARAM(property), reinterpret_cast<LPARAM>(item));
}

CString dbItemList::columnSummary(int column) const {
  int property = data_.getColumnSubItem(column);
  std::vector<int> rows = selectedRows();
  if (property < 0 || rows.empty()) return CString();
  std::string first = data_.cellText(rows[0], property);
  for (int row : rows) {
    if (data_.cellText(row, property) != first) {
      CString prompt;
      if (multiPromptId_) prompt.LoadString(multiPromptId_);
      return prompt;
    }
  }
  return CString(first.c_str());
}

void dbItemList::updateMultiSelection() {
  summaries_.clear();
  for (int column = 0; column < data_.columnCount(); ++column) summaries_.push_back(columnSummary(column));
}

void dbItemList::sortBy(int property, bool ascending) {
  cancelEdit();
  std::vector<int> rows = selectedRows();
  std::vector<dbItem*> chosen;
  for (int row : rows) chosen.push_back(data_.getItem(row));
  int focused = m_hWnd ? GetNextItem(-1, LVNI_FOCUSED) : -1;
  dbItem* focusedItem = data_.getItem(focused);
  data_.sortBy(property, ascending);
  sortProperty_ = property;
  sortAscending_ = ascending;
  fillRows();
  if (!m_hWnd) return;
  for (dbItem* item : chosen) SetItemState(data_.findRow(item), LVIS_SELECTED, LVIS_SELECTED);
  if (focusedItem) SetItemState(data_.findRow(focusedItem), LVIS_FOCUSED, LVIS_FOCUSED);
}

BOOL dbItemList::onColumnClick(NMHDR* header, LRESULT*) {
  int property = data_.getColumnSubItem(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  if (property >= 0) sortBy(property, property == sortProperty_ ? !sortAscending_ : true);
  return FALSE;
}

void dbItemList::OnLButtonDown(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  int row = hit.iItem;
  const UINT active = LVIS_SELECTED | LVIS_FOCUSED;
  bool wasActive = row >= 0 && GetItemState(row, active) == active;
  if (isEditing()) commitEdit();
  if (row >= 0 && hit.iSubItem >= 0) currentColumn_ = hit.iSubItem;
  // A click on the active row keeps the selection, so that the edit goes
  // to every selected row.
  if (!wasActive || !(options_ & optInPlaceEdit)) {
    CListCtrl::OnLButtonDown(flags, point);
    return;
  }
  int property = data_.getColumnSubItem(hit.iSubItem);
  dbItem* item = data_.getItem(row);
  if (property < 0 || !item) return;
  if (data_.isCellEditable(row, property)) {
    editCell(item, property);
  } else if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_DBITEM_CLICKED, WPARAM(property), reinterpret_cast<LPARAM>(item));
  }
}

BOOL dbItemList::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == m_hWnd && (options_ & optInPlaceEdit)) {
    int row = GetNextItem(-1, LVNI_FOCUSED);
    dbItem* item = data_.getItem(row);
    if (!item) return FALSE;
    int property = data_.getColumnSubItem(currentColumn_);
    if (property < 0 || !data_.isCellEditable(row, property)) {
      property = -1;
      for (int column = 0; column < data_.columnCount() && property < 0; ++column)
        if (data_.isCellEditable(row, data_.getColumnSubItem(column))) property = data_.getColumnSubItem(column);
    }
    if (property < 0) return FALSE;
    editCell(item, property);
    return TRUE;
  }
  return CListCtrl::PreTranslateMessage(msg);
}

void dbItemList::loadHeaderState(const char* file, const char* section) {
  stateFile_ = file ? file : "";
  stateSection_ = section ? section : "";
  headerState(true);
}

bool dbItemList::headerStateAt(const char* file, const char* section, bool load, int) {
  stateFile_ = file ? file : "";
  stateSection_ = section ? section : "";
  return headerState(load);
}

bool dbItemList::headerState(bool load) {
  if (stateFile_.empty() || stateSection_.empty() || !data_.shownParent()) return false;
  prf_store2 store(stateFile_.c_str(), stateSection_.c_str());
  std::string className = data_.shownParent()->typeName();
  auto key = [&](int which) { return vl::headerStateKey(vl::headerStateNames[which], className); };
  int columns = data_.columnCount();
  std::vector<std::string> names;
  std::vector<int> sizes, order;
  for (int column = 0; column < columns; ++column) {
    names.push_back(data_.columnCaption(column));
    sizes.push_back(m_hWnd ? GetColumnWidth(column) : data_.columnWidth(column));
    order.push_back(column);
  }
  if (!load) {
    int status = store.setStringList(key(0).c_str(), &names);
    status = std::max(status, store.setIntArray(key(1).c_str(), &order));
    status = std::max(status, store.setIntArray(key(2).c_str(), &sizes));
    status = std::max(status, store.setInt(key(3).c_str(), sortProperty_));
    status = std::max(status, store.setInt(key(4).c_str(), sortAscending_ ? 1 : 0));
    return status == vl::store_ok;
  }
  std::vector<std::string> storedNames;
  std::vector<int> storedSizes;
  if (store.getStringList(key(0).c_str(), &storedNames) != vl::store_ok || storedNames != names) return false;
  if (store.getIntArray(key(2).c_str(), &storedSizes) == vl::store_ok && int(storedSizes.size()) == columns) {
    for (int column = 0; column < columns; ++column) {
      data_.setColumnWidth(column, storedSizes[std::size_t(column)]);
      if (m_hWnd) SetColumnWidth(column, storedSizes[std::size_t(column)]);
    }
  }
  int property = -1, ascending = 1;
  if (store.getInt(key(3).c_str(), &property) == vl::store_ok && property >= 0 && data_.findColumn(property) >= 0) {
    store.getInt(key(4).c_str(), &ascending);
    sortBy(property, ascending != 0);
  }
  return true;
}
