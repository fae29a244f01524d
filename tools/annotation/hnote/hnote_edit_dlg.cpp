#include "annotation/hnote/hnote_edit_dlg.h"

#include "annotation/hnote/hnote_data.h"
#include "annotation/hnote/hnote_params_dlg.h"
#include "app/tool_dialog_help.h"
#include "table/export2d_calls.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 0x67;
constexpr const char* kSection = "HNOTE_EDIT";

}  // namespace

BEGIN_MESSAGE_MAP(hnoteEditDlg, CDialog)
  ON_BN_CLICKED(hnoteEditDlg::lineId, &hnoteEditDlg::onCheck)
  ON_BN_CLICKED(hnoteEditDlg::moveId, &hnoteEditDlg::onCheck)
  ON_BN_CLICKED(hnoteEditDlg::settingsId, &hnoteEditDlg::onCheck)
  ON_BN_CLICKED(hnoteEditDlg::paramsId, &hnoteEditDlg::onParams)
  ON_BN_CLICKED(hnoteEditDlg::helpId, &hnoteEditDlg::onHelp)
  ON_MESSAGE(kQueryMessage, &hnoteEditDlg::onQuery)
END_MESSAGE_MAP()

hnoteEditDlg::hnoteEditDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), table_(table) {}

void hnoteEditDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, lineId, lineCheck_);
  DDX_Check(dx, moveId, moveCheck_);
  DDX_Check(dx, settingsId, settingsCheck_);
  DDX_Check(dx, mirrorId, mirrorCheck_);
}

BOOL hnoteEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  prf_store2 store(hnoteSettingsPath(table_).GetString(), kSection);
  for (auto [key, flag] : {std::pair<const char*, bool*>{"MOVE", &move}, {"LINE", &line},
                           {"SETTINGS", &settings}, {"MIRROR", &mirror}}) {
    int value = 0;
    if (store.getInt(key, value) == 0) *flag = value != 0;
  }
  lineCheck_ = line;
  moveCheck_ = move;
  settingsCheck_ = settings;
  mirrorCheck_ = mirror;
  UpdateData(FALSE);
  return TRUE;
}

void hnoteEditDlg::storeOptions() {
  UpdateData(TRUE);
  line = lineCheck_ != 0;
  move = moveCheck_ != 0;
  settings = settingsCheck_ != 0;
  mirror = mirrorCheck_ != 0;
  prf_store2 store(hnoteSettingsPath(table_).GetString(), kSection);
  store.setInt("MOVE", move ? 1 : 0);
  store.setInt("LINE", line ? 1 : 0);
  store.setInt("SETTINGS", settings ? 1 : 0);
  store.setInt("MIRROR", mirror ? 1 : 0);
}

void hnoteEditDlg::OnOK() {
  storeOptions();
  CDialog::OnOK();
}

void hnoteEditDlg::onCheck() { UpdateData(TRUE); }

void hnoteEditDlg::onParams() {
  storeOptions();
  EndDialog(paramsResult);
}

void hnoteEditDlg::onHelp() { toolDialogHelp(kHelpTopic, table_); }

LRESULT hnoteEditDlg::onQuery(WPARAM, LPARAM) { return 1; }

INT_PTR hnoteEditDlg::runLoop() {
  for (;;) {
    const INT_PTR result = DoModal();
    if (result == IDOK || result == IDCANCEL || result == 3) return result;
    // A showing that failed at once (no window) would fail again.
    if (result != paramsResult) return -1;
    hnoteSettings set;
    hnoteParamsDlg params(CWnd::FromHandle(export2d::getMainWindow(table_)), table_);
    params.settings = &set;
    params.underlineEditable = false;
    set.load();
    params.loadTextStyles();
    if (params.DoModal() == IDOK) set.save();
  }
}
