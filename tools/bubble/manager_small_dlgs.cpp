// The bubble manager's filter, item-list and library-save dialogs (see
// manager_small_dlgs.h).
#include "bubble/manager_small_dlgs.h"

#include "bubble/bubble_data.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_strings.h"
#include "bubble/manager_dlg.h"

namespace {

constexpr int kList = 1001;
constexpr int kHideEmpty = 1459;
constexpr int kCheckAll = 5;
constexpr int kClearAll = 4;
constexpr int kRemoveOld = 1486;
constexpr UINT kDialogIcon = 103;
constexpr UINT kMaskCaption = 534;
constexpr UINT kDescriptionCaption = 270;
constexpr const char* kEmptyText = "-";

void setDialogIcon(CWnd& dialog) {
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  dialog.SetIcon(icon, TRUE);
  dialog.SetIcon(icon, FALSE);
}

}  // namespace

// ---- filter ----

BEGIN_MESSAGE_MAP(bubbleManagerFilterDlg, CDialog)
  ON_BN_CLICKED(kCheckAll, &bubbleManagerFilterDlg::onCheckAll)
  ON_BN_CLICKED(kClearAll, &bubbleManagerFilterDlg::onClearAll)
END_MESSAGE_MAP()

bubbleManagerFilterDlg::bubbleManagerFilterDlg(bubbleManagerDlg& manager) : CDialog(IDD, &manager), manager_(manager) {}

void bubbleManagerFilterDlg::splitMask(const char* mask, CString& name, CString& description) {
  CString whole = mask;
  int open = whole.Find('(');
  if (open < 0) {
    name = whole;
    description.Empty();
    return;
  }
  name = whole.Left(open);
  name.TrimRight();
  description = whole.Mid(open);
}

BOOL bubbleManagerFilterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setDialogIcon(*this);
  list_.SubclassDlgItem(kList, this);
  CheckDlgButton(kHideEmpty, manager_.hideEmptyColumns ? BST_CHECKED : BST_UNCHECKED);
  list_.SetExtendedStyle(list_.GetExtendedStyle() | LVS_EX_CHECKBOXES);
  list_.InsertColumn(0, bubbleStrings::load(kMaskCaption), LVCFMT_LEFT, 100);
  list_.InsertColumn(1, bubbleStrings::load(kDescriptionCaption), LVCFMT_LEFT, 250);
  for (int i = 0; i < manager_.masks.GetSize(); ++i) {
    CString name, description;
    splitMask(manager_.masks[i], name, description);
    int row = list_.InsertItem(i, name);
    list_.SetItemText(row, 1, description);
    bool on = false;
    for (const CString& chosen : manager_.filterMasks) on = on || maskEqual(chosen, name);
    list_.SetCheck(row, on);
  }
  return TRUE;
}

void bubbleManagerFilterDlg::onCheckAll() {
  for (int row = 0; row < list_.GetItemCount(); ++row) list_.SetCheck(row, TRUE);
}

void bubbleManagerFilterDlg::onClearAll() {
  for (int row = 0; row < list_.GetItemCount(); ++row) list_.SetCheck(row, FALSE);
}

void bubbleManagerFilterDlg::OnOK() {
  manager_.filterMasks.RemoveAll();
  for (int row = 0; row < list_.GetItemCount(); ++row)
    if (list_.GetCheck(row)) manager_.filterMasks.Add(list_.GetItemText(row, 0));
  manager_.hideEmptyColumns = IsDlgButtonChecked(kHideEmpty) == BST_CHECKED;
  EndDialog(IDOK);
}

// ---- item list ----

BEGIN_MESSAGE_MAP(bubbleManagerItemListDlg, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, kList, &bubbleManagerItemListDlg::onSelectionChanged)
END_MESSAGE_MAP()

bubbleManagerItemListDlg::bubbleManagerItemListDlg(CWnd* parent, bubbleData& store, const char* caption_)
    : CDialog(IDD, parent), caption(caption_), store_(store) {}

BOOL bubbleManagerItemListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setDialogIcon(*this);
  list_.SubclassDlgItem(kList, this);
  CStringArray texts;
  store_.libTextsGet(caption, texts);
  bool hadEmpty = false;
  for (CString& text : texts) {
    if (!text.IsEmpty()) continue;
    text = kEmptyText;
    hadEmpty = true;
  }
  if (!hadEmpty) texts.InsertAt(0, kEmptyText);
  CRect client;
  list_.GetClientRect(&client);
  list_.InsertColumn(0, caption, LVCFMT_LEFT, client.Width() - 15);
  for (int i = 0; i < texts.GetSize(); ++i) list_.InsertItem(i, texts[i]);
  takeSelection();
  return TRUE;
}

void bubbleManagerItemListDlg::takeSelection() {
  int row = list_.GetNextItem(-1, LVNI_SELECTED);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(row >= 0);
  if (row < 0) return;
  result = list_.GetItemText(row, 0);
  if (result == kEmptyText) result.Empty();
}

void bubbleManagerItemListDlg::onSelectionChanged(NMHDR*, LRESULT* answer) {
  takeSelection();
  if (answer) *answer = 0;
}

void bubbleManagerItemListDlg::OnOK() {
  takeSelection();
  EndDialog(IDOK);
}

// ---- library question ----

BOOL bubbleManagerLibSave::OnInitDialog() {
  CDialog::OnInitDialog();
  setDialogIcon(*this);
  return TRUE;
}

void bubbleManagerLibSave::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  int check = removeOld ? 1 : 0;
  DDX_Check(dx, kRemoveOld, check);
  removeOld = check != 0;
}
