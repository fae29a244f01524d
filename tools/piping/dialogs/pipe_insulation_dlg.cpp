#include "piping/dialogs/pipe_insulation_dlg.h"

#include "app/vmx_app.h"
#include "shared/controls/show_help.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 103;
constexpr char kHelpTopic[] = "::/zdroje\\potrubi-izolace.htm";
constexpr char kSettingsFile[] = "DAT\\VLTOOLS.INI";

// The store of the dialog's section, open when the user data root is known.
bool openStore(prf_store& store) {
  CString file = CVMXApp::getUserFile(kSettingsFile);
  return !file.IsEmpty() && store.open(file, pipeInsulationDlg::kSection);
}

}  // namespace

BEGIN_MESSAGE_MAP(pipeInsulationDlg, CDialog)
  ON_BN_CLICKED(pipeInsulationDlg::helpId, &pipeInsulationDlg::onHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(kQueryMessage, &pipeInsulationDlg::onQuery)
END_MESSAGE_MAP()

pipeInsulationDlg::pipeInsulationDlg(CWnd* parent)
    : CDialog(IDD, parent), layers_(50, 374, 99) {
  box1046_.setValueKind(comboEditBox::kindText);
  box1047_.setValueKind(comboEditBox::kindText);
  thickness_.setValueKind(comboEditBox::kindReal);
  thickness_.clearDoubleRange();
  box1048_.setValueKind(comboEditBox::kindText);
  CString file = CVMXApp::getUserFile(kSettingsFile);
  if (!file.IsEmpty())
    for (comboEditBox* box : {&box1046_, &box1047_, &thickness_, &box1048_})
      box->setStoreKey(file, kSection);
}

void pipeInsulationDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, layerListId, layers_);
  DDX_Control(dx, box1046Id, box1046_);
  DDX_Control(dx, box1047Id, box1047_);
  DDX_Control(dx, thicknessBoxId, thickness_);
  DDX_Control(dx, box1048Id, box1048_);
}

BOOL pipeInsulationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  prf_store store;
  if (openStore(store))
    layers_.loadHistory(store);
  return TRUE;
}

void pipeInsulationDlg::OnOK() {
  box1046_.GetWindowText(text1046);
  box1047_.GetWindowText(text1047);
  thickness_.GetWindowText(thicknessText);
  box1048_.GetWindowText(text1048);
  short key = 0;
  if (!layers_.getSelection(&layerText, &key)) {
    GotoDlgCtrl(&layers_);
    return;
  }
  // A typed layer joins the history, which would stay empty otherwise.
  if (key == 0)
    layers_.addHistoryItem(layerText);
  // The current-layer entry names the drawing's current layer.
  if (WORD(key) == currentLayerKey) {
    const char* current = export2d::getVarString(findExport2D(), "CLAYER");
    layerText = current && *current ? current : "0";
  }
  prf_store store;
  if (openStore(store))
    layers_.saveHistory(store);
  CDialog::OnOK();
}

void pipeInsulationDlg::onHelp() {
  showHelp(kHelpTopic);
}

BOOL pipeInsulationDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

LRESULT pipeInsulationDlg::onQuery(WPARAM, LPARAM) {
  return 1;
}
