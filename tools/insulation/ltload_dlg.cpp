#include "insulation/ltload_dlg.h"

#include "app/vmx_app.h"
#include "insulation/insulation_dlg.h"
#include "platform/text.h"

namespace {

constexpr char kPositionKey[] = "LTLOAD_POSITION";
constexpr UINT kNameCaption = 607;
constexpr UINT kDescriptionCaption = 270;

bool openStore(prf_store& store) {
  CString file = CVMXApp::getUserFile(insulation::kSettingsFile);
  return !file.IsEmpty() && store.open(file, insulation::kSectionLtLoad);
}

CString loadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

int ltloadDlg::sortColumn = 0;
bool ltloadDlg::sortDescending[2] = {true, true};

BEGIN_MESSAGE_MAP(ltloadDlg, CDialog)
  ON_NOTIFY(NM_DBLCLK, ltloadDlg::listId, &ltloadDlg::onDoubleClick)
  ON_NOTIFY(LVN_COLUMNCLICK, ltloadDlg::listId, &ltloadDlg::onColumnClick)
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_MESSAGE(0x8064, &ltloadDlg::onQuery)
END_MESSAGE_MAP()

void ltloadDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, listId, list_); }

BOOL ltloadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  layout_.addControl(&list_, 15);
  layout_.addControl(GetDlgItem(IDOK), 12);
  layout_.addControl(GetDlgItem(IDCANCEL), 12);
  layout_.captureInitialSize(this);
  prf_store store;
  if (openStore(store)) layout_.restoreWindowSize(this, store, kPositionKey);
  list_.InsertColumn(0, loadText(kNameCaption), LVCFMT_LEFT, 200);
  list_.InsertColumn(1, loadText(kDescriptionCaption), LVCFMT_LEFT, 300);
  for (int i = 0; i < names.GetSize(); ++i) {
    int row = list_.InsertItem(i, names[i]);
    list_.SetItemText(row, 1, i < descriptions.GetSize() ? descriptions[i] : CString());
    list_.SetItemData(row, DWORD_PTR(i));
  }
  sort();
  return TRUE;
}

int ltloadDlg::compareItems(LPARAM first, LPARAM second, LPARAM dialog) {
  const auto* self = reinterpret_cast<const ltloadDlg*>(dialog);
  const CStringArray& texts = sortColumn == 1 ? self->descriptions : self->names;
  auto text = [&texts](LPARAM index) {
    return index >= 0 && index < texts.GetSize() ? texts[int(index)] : CString();
  };
  int order = text(second).CompareNoCase(text(first));
  return sortDescending[sortColumn] ? order : -order;
}

void ltloadDlg::sort() { list_.SortItems(&ltloadDlg::compareItems, reinterpret_cast<DWORD_PTR>(this)); }

void ltloadDlg::onColumnClick(NMHDR* header, LRESULT* result) {
  auto* view = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  if (view->iItem != -1 || view->iSubItem < 0 || view->iSubItem > 1) return;
  int column = view->iSubItem;
  sortDescending[column] = !sortDescending[column];
  sortColumn = column;
  sortDescending[1 - column] = true;
  sort();
}

void ltloadDlg::onDoubleClick(NMHDR*, LRESULT* result) {
  OnOK();
  *result = 0;
}

void ltloadDlg::OnOK() {
  CStringArray chosen;
  for (int row = 0; row < list_.GetItemCount(); ++row)
    if (list_.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) chosen.Add(list_.GetItemText(row, 0));
  names.Copy(chosen);
  prf_store store;
  if (openStore(store)) layout_.saveWindowSize(this, store, kPositionKey);
  CDialog::OnOK();
}

void ltloadDlg::OnGetMinMaxInfo(MINMAXINFO* info) { layout_.applyMinTrackSize(info); }

void ltloadDlg::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  layout_.onSize(this, width, height);
}

LRESULT ltloadDlg::onQuery(WPARAM, LPARAM) { return 0; }
