// The bubble manager's dialog (see manager_dlg.h).
#include "bubble/manager_dlg.h"

#include <algorithm>

#include "bubble/bubble_data.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_paint.h"
#include "bubble/bubble_strings.h"
#include "bubble/manager_bubble_dlg.h"
#include "bubble/manager_renumber.h"
#include "bubble/manager_small_dlgs.h"
#include "kvzdbase/kvz_database.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/show_help.h"
#include "stores/narrow_stores.h"

namespace {

constexpr int kList = 1001;
constexpr int kActions = 1285;
constexpr int kFilterOn = 1461;
constexpr int kFilterButton = 1460;
constexpr int kFilterText = 1462;
constexpr int kEditCheck = 1465;
constexpr int kPreviewCheck = 1513;
constexpr int kEditLabel = 1477;
constexpr int kEditColumns = 1439;
constexpr int kEditBox = 1474;
constexpr int kPreview = 1464;
constexpr int kParameters = 1475;
constexpr int kSchema = 1476;
constexpr int kRenumber = 1463;
constexpr int kHelp = 3;

constexpr UINT kDialogIcon = 103;
constexpr UINT kEditIcon = 345;
constexpr UINT kPreviewIcon = 346;
constexpr UINT kFilterIcon = 347;
constexpr UINT kMixedText = 260;
constexpr UINT kCountCaption = 548;
constexpr UINT kSchemaCaption = 565;
constexpr UINT kNothingToMerge = 563;
constexpr UINT kMergeQuestion = 564;
constexpr UINT kFilterTip = 567;
constexpr UINT kFilterDialogTip = 568;
constexpr UINT kPreviewTip = 569;
constexpr UINT kEditTip = 570;
constexpr UINT kTextsQuestion = 623;
constexpr UINT kMenu = 122;
constexpr int kSubMenu = 9;

constexpr UINT kSelectAll = 40073;
constexpr UINT kDeselectAll = 40076;
constexpr UINT kEditText = 40078;
constexpr UINT kFilterCommand = 40082;
constexpr UINT kMergeByNumber = 40083;
constexpr UINT kRenumberCommand = 40084;
constexpr UINT kTextsIntoLibrary = 40113;

constexpr const char* kHelpTopic = "::/html/vllt335e.htm";
constexpr int kColumnWidth = 70;
constexpr int kGap = 5;

bubbleManagerListItem* rowOf(dbItem* item) { return dynamic_cast<bubbleManagerListItem*>(item); }

void setButtonIcon(CWnd& dialog, int id, UINT icon) {
  CWnd* control = dialog.GetDlgItem(id);
  if (!control) return;
  CButton button;
  button.Attach(control->m_hWnd);
  button.SetIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon)));
  button.Detach();
}

CRect childRect(CWnd& dialog, CWnd* control) {
  CRect rect;
  control->GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  return rect;
}

}  // namespace

BEGIN_MESSAGE_MAP(bubbleManagerDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_CBN_SELCHANGE(kActions, &bubbleManagerDlg::onActionChanged)
  ON_BN_CLICKED(kFilterOn, &bubbleManagerDlg::onFilterCheck)
  ON_BN_CLICKED(kFilterButton, &bubbleManagerDlg::onFilterDialog)
  ON_BN_CLICKED(kEditCheck, &bubbleManagerDlg::onEditCheck)
  ON_BN_CLICKED(kPreviewCheck, &bubbleManagerDlg::onPreviewCheck)
  ON_CBN_SELCHANGE(kEditColumns, &bubbleManagerDlg::onEditColumnChanged)
  ON_EN_SETFOCUS(kEditBox, &bubbleManagerDlg::onEditFocus)
  ON_EN_CHANGE(kEditBox, &bubbleManagerDlg::onEditChanged)
  ON_EN_KILLFOCUS(kEditBox, &bubbleManagerDlg::onEditKilled)
  ON_BN_CLICKED(kSchema, &bubbleManagerDlg::onSchema)
  ON_BN_CLICKED(kParameters, &bubbleManagerDlg::onParameters)
  ON_BN_CLICKED(kRenumber, &bubbleManagerDlg::onRenumber)
  ON_BN_CLICKED(kHelp, &bubbleManagerDlg::onHelp)
  ON_NOTIFY(LVN_ITEMCHANGED, kList, &bubbleManagerDlg::onListChanged)
  ON_NOTIFY(NM_RCLICK, kList, &bubbleManagerDlg::onListRightClick)
  ON_MESSAGE(WM_DBITEM_CHANGED, &bubbleManagerDlg::onItemEdited)
  ON_MESSAGE(WM_DBITEM_CLICKED, &bubbleManagerDlg::onItemClicked)
  ON_COMMAND(kSelectAll, &bubbleManagerDlg::onSelectAll)
  ON_COMMAND(kDeselectAll, &bubbleManagerDlg::onDeselectAll)
  ON_COMMAND(kEditText, &bubbleManagerDlg::onEditTextCommand)
  ON_COMMAND(kFilterCommand, &bubbleManagerDlg::onFilterDialog)
  ON_COMMAND(kMergeByNumber, &bubbleManagerDlg::mergeByNumber)
  ON_COMMAND(kRenumberCommand, &bubbleManagerDlg::onRenumber)
  ON_COMMAND(kTextsIntoLibrary, &bubbleManagerDlg::textsIntoLibrary)
END_MESSAGE_MAP()

bubbleManagerDlg::bubbleManagerDlg(CWnd* parent)
    : CDialog(IDD, parent), list_(dbItemList::optMultiSelection | dbItemList::optInPlaceEdit) {}

bubbleManagerDlg::~bubbleManagerDlg() = default;

void bubbleManagerDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, list_);
  DDX_Control(dx, kActions, actions_);
  DDX_Control(dx, kEditColumns, editColumns_);
  DDX_Control(dx, kEditBox, editBox_);
  DDX_Control(dx, kPreview, preview_);
}

// ---- rows and columns ----

bool bubbleManagerDlg::shown(const bubbleManagerListItem& row) const {
  if (row.bubbles.empty() || row.bubbles.front() >= bubbles.GetSize()) return false;
  const bubbleDrawData* first = bubbles[row.bubbles.front()];
  if (!first->content || first->content->action != currentAction) return false;
  if (!filterOn) return true;
  const CString mask = row.value(columns.maskColumn);
  for (const CString& chosen : filterMasks)
    if (maskEqual(chosen, mask)) return true;
  return false;
}

std::vector<bubbleManagerListItem*> bubbleManagerDlg::selectedRows() const {
  std::vector<bubbleManagerListItem*> rows;
  if (!list_.m_hWnd) return rows;
  for (int row = list_.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list_.GetNextItem(row, LVNI_SELECTED))
    if (bubbleManagerListItem* item = rowOf(list_.getItem(row))) rows.push_back(item);
  return rows;
}

void bubbleManagerDlg::selectRows(const std::vector<bubbleManagerListItem*>& rows) {
  if (!list_.m_hWnd) return;
  list_.SetItemState(-1, 0, LVIS_SELECTED);
  for (bubbleManagerListItem* row : rows) {
    int index = list_.findRow(row);
    if (index >= 0) list_.SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
  }
  fillEditBox();
  refreshPreview();
  enableRowButtons();
}

void bubbleManagerDlg::redrawList() {
  if (!list_.m_hWnd) return;
  for (int row = 0; row < list_.GetItemCount(); ++row) list_.refreshRow(row);
}

void bubbleManagerDlg::refresh() {
  list_.showChildren(&root, [this](const dbItem* item) {
    const auto* row = dynamic_cast<const bubbleManagerListItem*>(item);
    return row && shown(*row);
  });
  updateColumns();
  enableRowButtons();
}

void bubbleManagerDlg::updateColumns() {
  const int n = columns.count();
  for (int i = 2; i < n; ++i) {
    if (columnShown(i)) continue;
    int before = list_.findColumn(i == 2 ? n + 1 : i - 1);
    list_.insertColumn(before < 0 ? -1 : before + 1, i, columns.captions[i], kColumnWidth);
  }
  if (!hideEmptyColumns) return;
  for (int i = 2; i < n; ++i) {
    int column = list_.findColumn(i);
    if (column < 0) continue;
    bool used = false;
    for (int row = 0; row < list_.data().rowCount() && !used; ++row) {
      dbValue value;
      const char* text = nullptr;
      used = list_.getItem(row)->getProperty(i, value) && (text = value.string()) != nullptr && *text != 0;
    }
    if (!used) list_.deleteColumn(column);
  }
}

CString bubbleManagerDlg::filterText() const {
  CString text;
  for (int i = 0; i < filterMasks.GetSize(); ++i) {
    CString mask = filterMasks[i];
    mask.Replace("&", "&&");
    if (i) text += ", ";
    text += mask;
  }
  return text;
}

// ---- opening and settings ----

BOOL bubbleManagerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  const int n = columns.count();
  for (int i = 0; i < n; ++i) list_.addColumn(i, columns.captions[i], kColumnWidth);
  list_.insertColumn(2, n, bubbleStrings::load(kCountCaption), kColumnWidth);
  list_.insertColumn(3, n + 1, bubbleStrings::load(kSchemaCaption), kColumnWidth);

  for (const CString& action : actionNames) actions_.AddString(action);
  actions_.SetCurSel(0);
  if (actions_.GetCurSel() >= 0) actions_.GetLBText(actions_.GetCurSel(), currentAction);
  setButtonIcon(*this, kFilterOn, kFilterIcon);
  refresh();

  for (int i = 0; i < n; ++i) {
    if (columns.kinds[std::size_t(i)] != kManagerMultiLineColumn) continue;
    int entry = editColumns_.AddString(columns.captions[i]);
    editColumns_.SetItemData(entry, DWORD_PTR(i));
  }
  if (editColumns_.GetCount() > 0) {
    editColumns_.SetCurSel(0);
    fillEditBox();
    refreshPreview();
  } else {
    editColumns_.EnableWindow(FALSE);
    editBox_.EnableWindow(FALSE);
  }
  enableRowButtons();
  setButtonIcon(*this, kPreviewCheck, kPreviewIcon);
  setButtonIcon(*this, kEditCheck, kEditIcon);

  layout_.addControl(&list_, 15);
  for (int id : {kRenumber, kEditCheck, kPreviewCheck})
    if (CWnd* control = GetDlgItem(id)) layout_.addControl(control, 9);
  layout_.addControl(&preview_, 13);
  layout_.addControl(&editBox_, 14);
  for (int id : {kEditLabel, kEditColumns, kParameters, kSchema})
    if (CWnd* control = GetDlgItem(id)) layout_.addControl(control, 6);
  for (int id : {IDOK, IDCANCEL, kHelp})
    if (CWnd* control = GetDlgItem(id)) layout_.addControl(control, 12);
  layout_.addSplitter(&list_, 4, &preview_);
  layout_.addSplitter(&editBox_, 4, &preview_);
  layout_.addSplitter(&editBox_, 1, &list_);

  tips_.Create(this);
  tips_.AddTool(GetDlgItem(kFilterOn), kFilterTip);
  tips_.AddTool(GetDlgItem(kPreviewCheck), kPreviewTip);
  tips_.AddTool(GetDlgItem(kFilterButton), kFilterDialogTip);
  tips_.AddTool(GetDlgItem(kEditCheck), kEditTip);
  tips_.Activate(TRUE);
  layout_.captureInitialSize(this);
  loadSettings();
  SetDlgItemText(kFilterText, filterText());
  if (CWnd* filter = GetDlgItem(kFilterOn)) filter->EnableWindow(filterMasks.GetSize() > 0);
  return TRUE;
}

void bubbleManagerDlg::loadSettings() {
  int preview = 0, edit = 1;
  prf_store settings;
  const bool open = store && !store->profileIni.IsEmpty() && settings.open(store->profileIni, kSection);
  if (open) {
    layout_.restoreWindowSize(this, settings, "RESIZE");
    if (!settings.getInt("ENABLE_PREVIEW", &preview)) preview = 0;
    if (!settings.getInt("ENABLE_EDIT", &edit)) edit = 1;
  }
  CheckDlgButton(kPreviewCheck, preview ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kEditCheck, edit ? BST_CHECKED : BST_UNCHECKED);
  showPreview(preview != 0);
  showEditPanel(edit != 0);
  if (open) list_.headerStateAt(store->profileIni, kSection, true);
}

void bubbleManagerDlg::saveSettings() {
  if (!store || store->profileIni.IsEmpty()) return;
  prf_store settings;
  if (!settings.open(store->profileIni, kSection)) return;
  settings.setInt("ENABLE_PREVIEW", previewShown_ ? 1 : 0);
  settings.setInt("ENABLE_EDIT", editShown_ ? 1 : 0);
  // The size saved is that of the full layout.
  CheckDlgButton(kPreviewCheck, BST_CHECKED);
  CheckDlgButton(kEditCheck, BST_CHECKED);
  showPreview(true);
  showEditPanel(true);
  layout_.saveWindowSize(this, settings, "RESIZE");
  list_.headerStateAt(store->profileIni, kSection, false);
}

void bubbleManagerDlg::OnOK() {
  if (editDirty_) applyEditBox();
  editDirty_ = false;
  saveSettings();
  EndDialog(IDOK);
}

void bubbleManagerDlg::OnCancel() {
  saveSettings();
  EndDialog(IDCANCEL);
}

void bubbleManagerDlg::OnSize(UINT, int cx, int cy) { layout_.onSize(this, cx, cy); }

void bubbleManagerDlg::OnGetMinMaxInfo(MINMAXINFO* info) { layout_.applyMinTrackSize(info); }

// ---- panels ----

void bubbleManagerDlg::showEditPanel(bool on) {
  if (on == editShown_ || !list_.m_hWnd) return;
  CRect list = childRect(*this, &list_), edit = childRect(*this, &editBox_);
  list.bottom = on ? edit.top - kGap : edit.bottom;
  list_.MoveWindow(&list);
  for (int id : {kEditLabel, kEditColumns, kEditBox}) {
    if (CWnd* control = GetDlgItem(id)) {
      control->ShowWindow(on ? SW_SHOW : SW_HIDE);
      control->EnableWindow(on && (id == kEditLabel || editColumns_.GetCount() > 0));
    }
  }
  layout_.addControl(&list_, 15, true);
  editShown_ = on;
}

void bubbleManagerDlg::showPreview(bool on) {
  if (on == previewShown_ || !preview_.m_hWnd) return;
  CRect picture = childRect(*this, &preview_);
  for (CWnd* control : {static_cast<CWnd*>(&list_), static_cast<CWnd*>(&editBox_)}) {
    CRect rect = childRect(*this, control);
    rect.right = on ? picture.left - kGap : picture.right;
    control->MoveWindow(&rect);
    layout_.addControl(control, control == &list_ ? 15 : 14, true);
  }
  preview_.ShowWindow(on ? SW_SHOW : SW_HIDE);
  preview_.EnableWindow(on);
  previewShown_ = on;
}

void bubbleManagerDlg::onEditCheck() { showEditPanel(IsDlgButtonChecked(kEditCheck) == BST_CHECKED); }

void bubbleManagerDlg::onPreviewCheck() {
  showPreview(IsDlgButtonChecked(kPreviewCheck) == BST_CHECKED);
  refreshPreview();
}

// ---- the edit box ----

int bubbleManagerDlg::editColumn() const {
  int entry = editColumns_.GetCurSel();
  return entry < 0 ? -1 : int(editColumns_.GetItemData(entry));
}

void bubbleManagerDlg::fillEditBox() {
  const int column = editColumn();
  if (column < 0) return;
  editRows_ = selectedRows();
  const bool any = !editRows_.empty();
  editColumns_.EnableWindow(any && editShown_);
  editBox_.EnableWindow(any && editShown_);
  CString text;
  if (any) {
    text = editRows_.front()->value(column);
    for (const bubbleManagerListItem* row : editRows_)
      if (row->value(column) != text) text = bubbleStrings::load(kMixedText);
  }
  filling_ = true;
  editBox_.SetWindowText(text);
  filling_ = false;
}

void bubbleManagerDlg::applyEditBox() {
  const int column = editColumn();
  if (column < 0) return;
  CString text;
  editBox_.GetWindowText(text);
  if (text == bubbleStrings::load(kMixedText)) return;
  for (bubbleManagerListItem* row : editRows_) row->setValue(column, text);
  redrawList();
}

void bubbleManagerDlg::onEditColumnChanged() { fillEditBox(); }

void bubbleManagerDlg::onEditFocus() {
  fillEditBox();
  editDirty_ = true;
}

void bubbleManagerDlg::onEditChanged() {
  if (!filling_) editDirty_ = true;
}

void bubbleManagerDlg::onEditKilled() {
  if (editDirty_) applyEditBox();
  editDirty_ = false;
}

// ---- preview ----

void bubbleManagerDlg::refreshPreview() {
  if (!preview_.m_hWnd) return;
  preview_.scene.clearEntities();
  std::vector<bubbleManagerListItem*> rows = selectedRows();
  CString schema = rows.empty() ? CString() : rows.front()->schemaId;
  for (const bubbleManagerListItem* row : rows)
    if (row->schemaId != schema) schema.Empty();
  kvzDatabase::Database* database = store ? store->schemaDatabase : nullptr;
  if (!schema.IsEmpty() && schema != kSelectNewSchemaId && database) {
    kvzDatabase::resultResbuf drawing;
    if (database->GoIndexID(schema) == kvzDatabase::Database::eOk &&
        database->GetItemsDxfA(drawing) == kvzDatabase::Database::eOk) {
      GcArray<T_rb_container> none;
      paintBubbleEntities(preview_.scene, drawing.chain(), none, true, store, GetSysColor(COLOR_WINDOW));
      preview_.zoomExtents(0.05);
    }
  }
  preview_.redraw();
}

// ---- selection and buttons ----

void bubbleManagerDlg::enableRowButtons() {
  const bool any = !selectedRows().empty();
  for (int id : {kSchema, kParameters, kRenumber})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(any);
}

void bubbleManagerDlg::onListChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (result) *result = 0;
  if (!(change->uChanged & LVIF_STATE) || !((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) return;
  if (editDirty_) applyEditBox();
  editDirty_ = false;
  fillEditBox();
  refreshPreview();
  enableRowButtons();
}

void bubbleManagerDlg::selectAll(bool select) {
  if (!list_.m_hWnd) return;
  list_.SetItemState(-1, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void bubbleManagerDlg::onSelectAll() { selectAll(true); }
void bubbleManagerDlg::onDeselectAll() { selectAll(false); }

void bubbleManagerDlg::onEditTextCommand() {
  if (dbItem* item = list_.getItem(hitRow_)) list_.editCell(item, columns.textColumn);
}

// ---- edits in place ----

LRESULT bubbleManagerDlg::onItemEdited(WPARAM wParam, LPARAM lParam) {
  const int property = int(wParam);
  bubbleManagerListItem* edited = rowOf(reinterpret_cast<dbItem*>(lParam));
  const int n = columns.count();
  if (property == n + 1) {
    pendingRows_ = selectedRows();
    bool placeholder = false;
    for (bubbleManagerListItem* row : pendingRows_) {
      if (row->schemaId != kSelectNewSchemaId) continue;
      row->schemaId.Empty();
      placeholder = true;
    }
    if (placeholder) chooseSchema();
    pendingRows_.clear();
    redrawList();
  } else if (property == columns.maskColumn && edited) {
    const CString mask = edited->value(columns.maskColumn);
    bool found = false;
    for (CString& entry : masks) {
      if (!maskEqual(entry, mask)) continue;
      entry = mask;
      found = true;
    }
    if (!found) masks.Add(mask);
  } else if (property >= 0 && property < n && property != columns.textColumn) {
    const CString fromList = bubbleStrings::load(bubbleManagerListItem::kFromListText);
    std::vector<bubbleManagerListItem*> chosen, rows = selectedRows();
    if (edited && std::find(rows.begin(), rows.end(), edited) == rows.end()) rows.push_back(edited);
    for (bubbleManagerListItem* row : rows) {
      if (row->value(property) != fromList) continue;
      row->setValue(property, row->previousValue);
      chosen.push_back(row);
    }
    if (!chosen.empty() && store) {
      bubbleManagerItemListDlg items(this, *store, columns.captions[property]);
      if (items.DoModal() == IDOK)
        for (bubbleManagerListItem* row : chosen) row->setValue(property, items.result);
    }
    redrawList();
  }
  return 0;
}

LRESULT bubbleManagerDlg::onItemClicked(WPARAM wParam, LPARAM) {
  const int property = int(wParam);
  if (property < 0 || property >= columns.count()) return 0;
  if (!editShown_ && editColumns_.GetCount() > 0) {
    CheckDlgButton(kEditCheck, BST_CHECKED);
    showEditPanel(true);
  }
  int entry = editColumns_.FindStringExact(-1, columns.captions[property]);
  if (entry < 0) return 0;
  editColumns_.SetCurSel(entry);
  fillEditBox();
  editBox_.SetFocus();
  return 0;
}

// ---- schema and parameters ----

void bubbleManagerDlg::chooseSchema() {
  std::vector<bubbleManagerListItem*> rows = pendingRows_.empty() ? selectedRows() : pendingRows_;
  if (rows.empty() || !store) return;
  CString schema = rows.front()->schemaId;
  // An OK without a schema picked (the placeholder still chosen) is no choice.
  if (managerChooseSchema(this, *store, schema) == IDOK && !schema.IsEmpty() && schema != kSelectNewSchemaId) {
    for (bubbleManagerListItem* row : rows) row->schemaId = schema;
  } else {
    for (bubbleManagerListItem* row : pendingRows_)
      if (row->schemaId == kSelectNewSchemaId) row->schemaId.Empty();
  }
  refreshPreview();
  redrawList();
}

void bubbleManagerDlg::onSchema() { chooseSchema(); }

void bubbleManagerDlg::onParameters() {
  std::vector<bubbleManagerListItem*> rows = selectedRows();
  if (rows.empty() || !store || rows.front()->bubbles.empty()) return;
  const bubbleDrawData* first = bubbles[rows.front()->bubbles.front()];
  if (first->parameters) store->current = *first->parameters;
  if (managerEditParameters(this, *store) != IDOK) return;
  for (const bubbleManagerListItem* row : rows)
    for (int index : row->bubbles) {
      bubbleDrawData* bubble = bubbles[index];
      if (bubble->parameters) *bubble->parameters = store->current;
      else bubble->parameters = std::make_unique<bubbleTemplate>(store->current);
    }
}

// ---- filter, renumbering, merging, texts ----

void bubbleManagerDlg::onActionChanged() {
  int entry = actions_.GetCurSel();
  currentAction.Empty();
  if (entry >= 0) actions_.GetLBText(entry, currentAction);
  refresh();
}

void bubbleManagerDlg::onFilterCheck() {
  filterOn = IsDlgButtonChecked(kFilterOn) == BST_CHECKED;
  refresh();
}

void bubbleManagerDlg::onFilterDialog() {
  bubbleManagerFilterDlg filter(*this);
  if (filter.DoModal() != IDOK) return;
  if (filterOn) refresh();
  SetDlgItemText(kFilterText, filterText());
  if (CWnd* check = GetDlgItem(kFilterOn)) check->EnableWindow(filterMasks.GetSize() > 0);
}

void bubbleManagerDlg::onRenumber() {
  bubbleManagerReorderDlg renumbering(*this);
  renumbering.DoModal();
}

void bubbleManagerDlg::mergeByNumber() {
  bubbleManagerListItem* hit = rowOf(list_.getItem(hitRow_));
  if (!hit) return;
  const CString text = hit->value(columns.textColumn);
  std::vector<bubbleManagerListItem*> same;
  for (int row = 0; row < list_.data().rowCount(); ++row) {
    bubbleManagerListItem* other = rowOf(list_.getItem(row));
    if (other && other != hit && other->value(columns.textColumn) == text) same.push_back(other);
  }
  if (same.empty()) {
    messageBoxRes(GetSafeHwnd(), kNothingToMerge, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CString question;
  question.Format(bubbleStrings::load(kMergeQuestion).GetString(), int(same.size()), text.GetString());
  if (messageBoxRes(GetSafeHwnd(), question.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (bubbleManagerListItem* other : same) {
    hit->bubbles.insert(hit->bubbles.end(), other->bubbles.begin(), other->bubbles.end());
    other->unlink(true);
    refresh();
  }
}

void bubbleManagerDlg::textsIntoLibrary() {
  if (!store || messageBoxRes(GetSafeHwnd(), kTextsQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (const bubbleManagerListItem* row : selectedRows()) {
    for (int i = 2; i < columns.count(); ++i) {
      const CString text = row->value(i);
      if (text.IsEmpty()) continue;
      CStringArray add;
      add.Add(text);
      store->libTextsAdd(columns.captions[i], add);
    }
  }
}

// ---- mouse and keys ----

void bubbleManagerDlg::onListRightClick(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  CPoint cursor;
  GetCursorPos(&cursor);
  CPoint inList = cursor;
  list_.ScreenToClient(&inList);
  hitRow_ = list_.HitTest(inList);
  if (hitRow_ < 0) return;
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  if (CMenu* popup = menu.GetSubMenu(kSubMenu)) popup->TrackPopupMenu(TPM_LEFTBUTTON, cursor.x, cursor.y, this);
}

BOOL bubbleManagerDlg::PreTranslateMessage(MSG* msg) {
  tips_.RelayEvent(msg);
  if (msg && msg->message == WM_KEYDOWN) {
    if ((msg->wParam == 65 || msg->wParam == 97) && GetKeyState(VK_CONTROL) < 0) {
      selectAll(true);
      return TRUE;
    }
    if (msg->wParam == VK_F2) {
      int row = list_.GetNextItem(-1, LVNI_SELECTED);
      if (row < 0) row = list_.GetNextItem(-1, LVNI_FOCUSED);
      if (dbItem* item = list_.getItem(row)) list_.editCell(item, columns.textColumn);
      return TRUE;
    }
    if (msg->wParam == VK_F1) {
      onHelp();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void bubbleManagerDlg::onHelp() { showHelp(kHelpTopic); }
