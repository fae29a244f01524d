// The new action and new schema item dialogs (see new_item_dialogs.h).
#include "bubble/new_item_dialogs.h"

#include <string>

#include "shared/controls/message_box_res.h"
#include "shared/controls/show_help.h"

using kvzDatabase::Database;

namespace {

constexpr int kName = 1223;
constexpr int kDescription = 1291;
constexpr int kIdText = 1292;
constexpr int kFolderBox = 1456;
constexpr int kFolderLabel = 1457;
constexpr UINT kDialogIcon = 103;
constexpr int kHelpButton = 3;

}  // namespace

void bubbleNewActionDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kName, name);
}

BEGIN_MESSAGE_MAP(bubbleNewSchemaItemDlg, CDialog)
  ON_CBN_SELCHANGE(kFolderBox, &bubbleNewSchemaItemDlg::onFolderChosen)
  ON_CBN_SELENDOK(kFolderBox, &bubbleNewSchemaItemDlg::onFolderChosen)
  ON_BN_CLICKED(kHelpButton, &bubbleNewSchemaItemDlg::onHelp)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

void bubbleNewSchemaItemDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kDescription, description);
  DDX_Text(dx, kIdText, idText);
  DDX_Text(dx, kName, name);
}

BOOL bubbleNewSchemaItemDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  if (editing) {
    GetDlgItem(kDescription)->EnableWindow(FALSE);
    GetDlgItem(kIdText)->EnableWindow(FALSE);
  }
  openingIdText_ = idText;
  if (!title.IsEmpty()) SetWindowText(title.GetString());
  CWnd* box = GetDlgItem(kFolderBox);
  if (chooseFolder) {
    database_.UpdateTreeCombo(box->GetSafeHwnd());
    static_cast<CComboBox*>(box)->SetCurSel(0);
    return TRUE;
  }
  // Without the folder box the buttons move up into its place.
  box->ShowWindow(SW_HIDE);
  GetDlgItem(kFolderLabel)->ShowWindow(SW_HIDE);
  CRect boxRect, idRect;
  box->GetWindowRect(&boxRect);
  GetDlgItem(kIdText)->GetWindowRect(&idRect);
  ScreenToClient(&boxRect);
  ScreenToClient(&idRect);
  int distance = boxRect.bottom - idRect.bottom;
  for (int id : {IDOK, IDCANCEL, kHelpButton}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    CRect rect;
    button->GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.OffsetRect(0, -distance);
    button->MoveWindow(&rect);
  }
  CRect window;
  GetWindowRect(&window);
  window.bottom -= distance;
  MoveWindow(&window);
  return TRUE;
}

CString bubbleNewSchemaItemDlg::folderPath(Database& database, unsigned folder) {
  CString path;
  while (folder != 0) {
    kvzDatabase::vlString text;
    unsigned parent = 0;
    if (database.GoIndexIDI(folder) != Database::eOk || database.GetIndexText(text) != Database::eOk) break;
    path = CString(text.c_str()) + "\\" + path;
    if (database.GetIndexParent(parent) != Database::eOk) break;
    folder = parent;
  }
  return path;
}

void bubbleNewSchemaItemDlg::onFolderChosen() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(kFolderBox));
  int chosen = box->GetCurSel();
  if (chosen < 0) return;
  box->SetWindowText(folderPath(database_, unsigned(box->GetItemData(chosen))).GetString());
}

unsigned bubbleNewSchemaItemDlg::findOrMakeFolders(Database& database, const CString& path) {
  std::string rest = path.GetString();
  unsigned parent = 0;
  for (;;) {
    std::size_t cut = rest.find_first_of("\\/");
    std::string folderName = rest.substr(0, cut);
    if (!folderName.empty()) {
      if (database.seekNamedParent(folderName.c_str(), parent) != Database::eOk) {
        database.Append(parent, Database::kIndexRecord);
        database.SetIndexIcon(0);
        database.SetIndexText(folderName.c_str());
        database.SetIndexStatus(Database::kFolderStatus);
        database.SetIndexType(0);
        database.Update(Database::kIndexRecord);
      }
      unsigned id = 0;
      if (database.GetIndexIDI(id) == Database::eOk) parent = id;
    }
    if (cut == std::string::npos) return parent;
    rest = rest.substr(cut + 1);
  }
}

void bubbleNewSchemaItemDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  name.Trim();
  if (name.IsEmpty()) {
    GetDlgItem(kName)->SetFocus();
    return;
  }
  if (!editing) {
    if (idText.GetLength() != 12) {
      messageBoxRes(m_hWnd, kBadIdLength, MB_OK | MB_ICONWARNING);
      return;
    }
    if (database_.GoIndexID(idText.GetString()) == Database::eOk && idText != openingIdText_) {
      CString format;
      format.LoadString(kIdTaken);
      CString text;
      text.Format(format.GetString(), idText.GetString());
      messageBoxRes(m_hWnd, text.GetString(), MB_OK | MB_ICONWARNING);
      return;
    }
  }
  if (chooseFolder) {
    CString path;
    GetDlgItem(kFolderBox)->GetWindowText(path);
    folder = findOrMakeFolders(database_, path);
  }
  EndDialog(IDOK);
}

void bubbleNewSchemaItemDlg::onHelp() { showHelp(kHelpTopic, 0); }

BOOL bubbleNewSchemaItemDlg::OnHelpInfo(HELPINFO*) {
  showHelp(kHelpTopic, 0);
  return TRUE;
}
