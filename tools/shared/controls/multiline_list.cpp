#include "shared/controls/multiline_list.h"

namespace {

constexpr UINT WM_DESTROY_EDITOR = WM_USER + 0x7F1;

class listEditor : public CEdit {
 public:
  explicit listEditor(multilineList& list) : list_(list) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
    list_.editorDone(msg->wParam == VK_RETURN);
    return TRUE;
  }

 protected:
  void onKillFocus() { list_.editorDone(true); }
  DECLARE_MESSAGE_MAP()

 private:
  multilineList& list_;
};

BEGIN_MESSAGE_MAP(listEditor, CEdit)
  ON_CONTROL_REFLECT(EN_KILLFOCUS, &listEditor::onKillFocus)
END_MESSAGE_MAP()

class listCombo : public CComboBox {
 public:
  explicit listCombo(multilineList& list) : list_(list) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
    list_.editorDone(msg->wParam == VK_RETURN);
    return TRUE;
  }

 protected:
  void onDone() { list_.editorDone(true); }
  DECLARE_MESSAGE_MAP()

 private:
  multilineList& list_;
};

BEGIN_MESSAGE_MAP(listCombo, CComboBox)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, &listCombo::onDone)
  ON_CONTROL_REFLECT(CBN_SELCHANGE, &listCombo::onDone)
END_MESSAGE_MAP()

// "Název" or "Název (m)" against the name.
bool namedLike(const CString& row, const CString& name) {
  if (name.IsEmpty()) return false;
  if (row == name) return true;
  if (row.GetLength() <= name.GetLength() || row.Left(name.GetLength()) != name) return false;
  CString rest = row.Mid(name.GetLength());
  rest.TrimLeft();
  return rest.GetLength() >= 2 && rest[0] == '(' && rest[rest.GetLength() - 1] == ')';
}

}  // namespace

BEGIN_MESSAGE_MAP(multilineList, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_DESTROY_EDITOR, &multilineList::onDestroyEditor)
END_MESSAGE_MAP()

multilineList::~multilineList() {
  for (auto* editor : {editor_.get(), retired_.get()})
    if (editor && editor->m_hWnd) editor->DestroyWindow();
}

void multilineList::setArrays(CStringArray* names, CStringArray* values, CArray<int>* checks) {
  names_ = names;
  values_ = values;
  checks_ = checks;
  reloadRows();
}

void multilineList::setCaptions(const char* nameCaption, const char* valueCaption) {
  captions_[0] = nameCaption ? nameCaption : "";
  captions_[1] = valueCaption ? valueCaption : "";
  captionsSet_ = true;
}

CString multilineList::caption(int column) const {
  if (column < 0 || column > 1) return CString();
  if (captionsSet_) return captions_[column];
  CString text;
  text.LoadString(column == 0 ? 510 : 511);
  return text;
}

int multilineList::dataRowCount() const {
  if (!names_ || !values_) return 0;
  return int(std::min(names_->GetSize(), values_->GetSize()));
}

int multilineList::rowCount() const { return dataRowCount() + (emptyRow_ ? 1 : 0); }

void multilineList::reloadRows() {
  if (names_ && values_) {
    // The arrays go together: the shorter one is filled up with empty texts.
    while (names_->GetSize() < values_->GetSize()) names_->Add(CString());
    while (values_->GetSize() < names_->GetSize()) values_->Add(CString());
    if (checks_) checks_->SetSize(names_->GetSize());
  }
  if (currentRow_ >= rowCount()) currentRow_ = rowCount() - 1;
  if (m_hWnd) Invalidate();
}

void multilineList::removeEmptyLines() {
  if (!names_ || !values_) return;
  for (int row = dataRowCount() - 1; row >= 0; --row) {
    if (names_->GetAt(row).IsEmpty() && values_->GetAt(row).IsEmpty()) {
      names_->RemoveAt(row);
      values_->RemoveAt(row);
      if (checks_ && row < checks_->GetSize()) checks_->RemoveAt(row);
    }
  }
  reloadRows();
}

CString multilineList::getCellText(int column, int row) const {
  if (column < 0 || column > 1 || row < 0 || row >= dataRowCount()) return CString(" ");
  return column == 0 ? names_->GetAt(row) : values_->GetAt(row);
}

void multilineList::getCurrentCell(int& column, int& row) const {
  column = currentRow_ >= 0 ? currentColumn_ : -1;
  row = currentRow_;
}

void multilineList::setCurrentRow(int row) {
  currentRow_ = row >= 0 && row < rowCount() ? row : -1;
  if (currentRow_ >= 0 && currentColumn_ < 0) currentColumn_ = 0;
  if (m_hWnd) Invalidate();
}

const multilineList::valueSuggestion* multilineList::suggestionFor(int row) const {
  if (row < 0 || row >= dataRowCount()) return nullptr;
  for (const valueSuggestion& suggestion : suggestions_)
    if (suggestion.name == names_->GetAt(row)) return &suggestion;
  return nullptr;
}

bool multilineList::isHighlighted(int row) const {
  if (!highlight_ || row < 0 || row >= dataRowCount()) return false;
  const CString& name = names_->GetAt(row);
  for (UINT id : {270u, 512u, 576u}) {
    CString named;
    if (!named.LoadString(id)) continue;
    if (id == 270 ? namedLike(name, named) : name == named) return true;
  }
  return false;
}

bool multilineList::hitCell(CPoint point, int& column, int& row, bool& inCheckBox) const {
  if (point.y < headerHeight) return false;
  row = (point.y - headerHeight) / rowHeight;
  if (row >= rowCount()) return false;
  int x = point.x;
  inCheckBox = checkBoxes_ && x < checkBoxSize && (point.y - headerHeight) % rowHeight < checkBoxSize;
  column = x < nameWidth_ ? 0 : 1;
  return true;
}

void multilineList::OnLButtonDown(UINT, CPoint point) {
  int column = 0, row = 0;
  bool inCheckBox = false;
  if (isEditing()) endEdit();
  if (!hitCell(point, column, row, inCheckBox)) return;
  SetFocus();
  if (inCheckBox && row < dataRowCount() && checks_) {
    checks_->SetAt(row, checks_->GetAt(row) ? 0 : 1);
    currentRow_ = row;
    Invalidate();
    return;
  }
  bool wasCurrent = row == currentRow_ && column == currentColumn_;
  currentRow_ = row;
  currentColumn_ = column;
  Invalidate();
  if (wasCurrent) editCell(column, row);
}

void multilineList::OnLButtonDblClk(UINT, CPoint point) {
  int column = 0, row = 0;
  bool inCheckBox = false;
  if (hitCell(point, column, row, inCheckBox) && !inCheckBox) editCell(column, row);
}

void multilineList::OnKeyDown(UINT key, UINT, UINT) {
  if (key == VK_DELETE && currentRow_ >= 0 && currentRow_ < dataRowCount()) deleteRow(currentRow_);
}

BOOL multilineList::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && (msg->wParam == VK_RETURN || msg->wParam == VK_F2) &&
      currentRow_ >= 0) {
    editCell(currentColumn_ < 0 ? 0 : currentColumn_, currentRow_);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}

bool multilineList::editCell(int column, int row) {
  if (!m_hWnd || !names_ || !values_ || column < 0 || column > 1 || row < 0 || row >= rowCount()) return false;
  if (isEditing()) endEdit();
  CWnd* parent = GetParent();
  if (!parent) return false;
  RECT own{};
  GetWindowRect(&own);
  int left = column == 0 ? (checkBoxes_ ? checkBoxSize : 0) : nameWidth_;
  int right = column == 0 ? nameWidth_ : own.right - own.left;
  int top = headerHeight + row * rowHeight;
  RECT cell{own.left + left, own.top + top, own.left + right, own.top + top + rowHeight};
  CString text = row < dataRowCount() ? getCellText(column, row) : CString();
  const valueSuggestion* offered = column == 1 ? suggestionFor(row) : nullptr;
  if (offered) {
    auto combo = std::make_unique<listCombo>(*this);
    combo->Create(WS_VISIBLE | CBS_DROPDOWN, cell, parent, editorId);
    for (const CString& value : offered->values) combo->AddString(value);
    int chosen = combo->FindStringExact(-1, text);
    if (chosen >= 0) combo->SetCurSel(chosen);
    else combo->SetWindowText(text);
    editor_ = std::move(combo);
  } else {
    auto editor = std::make_unique<listEditor>(*this);
    editor->Create(WS_VISIBLE, cell, parent, editorId);
    editor->SetWindowText(text);
    editor->SetSel(0, -1);
    editor_ = std::move(editor);
  }
  editColumn_ = column;
  editRow_ = row;
  currentRow_ = row;
  currentColumn_ = column;
  editor_->SetFocus();
  return true;
}

void multilineList::retireEditor(bool deferred) {
  if (!editor_) return;
  if (editor_->m_hWnd) editor_->ShowWindow(SW_HIDE);
  if (retired_ && retired_->m_hWnd) retired_->DestroyWindow();
  retired_ = std::move(editor_);
  if (!deferred) {
    if (retired_->m_hWnd) retired_->DestroyWindow();
    retired_.reset();
  } else if (m_hWnd) {
    PostMessage(WM_DESTROY_EDITOR);
  }
}

LRESULT multilineList::onDestroyEditor(WPARAM, LPARAM) {
  if (retired_ && retired_->m_hWnd) retired_->DestroyWindow();
  retired_.reset();
  return 0;
}

void multilineList::editorDone(bool commit) {
  if (!isEditing() || inEditor_) return;
  inEditor_ = true;
  CString text;
  auto* combo = dynamic_cast<CComboBox*>(editor_.get());
  if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  else editor_->GetWindowText(text);
  int column = editColumn_, row = editRow_;
  editColumn_ = editRow_ = -1;
  retireEditor(true);
  inEditor_ = false;
  if (!commit) return;
  bool newRow = row >= dataRowCount();
  if (newRow) {
    if (text.IsEmpty()) return;  // the empty row stays empty
    names_->Add(column == 0 ? text : CString());
    values_->Add(column == 1 ? text : CString());
    if (checks_) checks_->Add(0);
  } else {
    if ((column == 0 ? names_->GetAt(row) : values_->GetAt(row)) == text) return;  // unchanged
    (column == 0 ? *names_ : *values_).SetAt(row, text);
  }
  Invalidate();
  notify(column, row);
  if (!newRow && names_->GetAt(row).IsEmpty() && values_->GetAt(row).IsEmpty()) {
    names_->RemoveAt(row);
    values_->RemoveAt(row);
    if (checks_ && row < checks_->GetSize()) checks_->RemoveAt(row);
    reloadRows();
    notify(-1, -1);
  }
}

void multilineList::endEdit() {
  if (!isEditing()) return;
  editorDone(true);
  // Called from outside the editor: its window can go at once.
  onDestroyEditor(0, 0);
  Invalidate();
  SetFocus();
}

void multilineList::deleteRow(int row) {
  names_->RemoveAt(row);
  values_->RemoveAt(row);
  if (checks_ && row < checks_->GetSize()) checks_->RemoveAt(row);
  reloadRows();
  notify(-1, row);
}

void multilineList::notify(int column, int row) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_ROWS_CHANGED, WPARAM(column), LPARAM(row));
}
