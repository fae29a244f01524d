// The load-data dialog (see load_data_dlg.h).
#include "bubble/load_data_dlg.h"

#include "bubble/bubble_data.h"
#include "bubble/bubble_mask_data.h"
#include "bubble/bubble_masks.h"
#include "shared/controls/message_box_res.h"

namespace {

constexpr int kLabels[] = {1484, 1453, 1485};
constexpr int kMasks = 1516;
constexpr int kDescriptions = 1447;
constexpr int kActions = 1446;
constexpr int kList = 1001;
constexpr UINT kDialogIcon = 103;
constexpr UINT kNameCaption = 510;
constexpr UINT kValueCaption = 511;

void fill(CComboBox& box, const CStringArray& entries) {
  box.ResetContent();
  for (const CString& entry : entries) box.AddString(entry.GetString());
  box.SetCurSel(0);
}

}  // namespace

BEGIN_MESSAGE_MAP(bubbleLoadDataDlg, CDialog)
  ON_CBN_SELCHANGE(kActions, &bubbleLoadDataDlg::onActionChanged)
  ON_CBN_SELCHANGE(kMasks, &bubbleLoadDataDlg::onMaskChanged)
  ON_CBN_SELCHANGE(kDescriptions, &bubbleLoadDataDlg::onDescriptionChanged)
END_MESSAGE_MAP()

void bubbleLoadDataDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kMasks, masks_);
  DDX_Control(dx, kDescriptions, descriptions_);
  DDX_Control(dx, kActions, actions_);
  DDX_Control(dx, kList, list_);
}

CString bubbleLoadDataDlg::selected(CComboBox& box) {
  CString text;
  int index = box.GetCurSel();
  if (index >= 0) box.GetLBText(index, text);
  return text;
}

BOOL bubbleLoadDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  CString nameCaption, valueCaption;
  nameCaption.LoadString(kNameCaption);
  valueCaption.LoadString(kValueCaption);
  list_.setCaptions(nameCaption.GetString(), valueCaption.GetString());
  list_.setShowCheckBoxes(true);
  list_.setEmptyRow(false);
  list_.setArrays(&rowNames_, &rowValues_, &rowChecks_);
  if (store) {
    CStringArray actions;
    store->libMasksGetActions(actions, true);
    fill(actions_, actions);
    if (actions_.GetCurSel() < 0) {
      CWnd* parent = GetParent();
      messageBoxRes(parent ? parent->GetSafeHwnd() : nullptr, kNothingToLoad, MB_OK | MB_ICONINFORMATION);
      EndDialog(IDCANCEL);
      return TRUE;
    }
    onActionChanged();
    return TRUE;
  }
  // The caller's rows: the lists give their place to the rows.
  CRect actionsRect, listRect;
  actions_.GetWindowRect(&actionsRect);
  list_.GetWindowRect(&listRect);
  ScreenToClient(&actionsRect);
  ScreenToClient(&listRect);
  for (int id : kLabels) GetDlgItem(id)->ShowWindow(SW_HIDE);
  for (CComboBox* box : {&masks_, &descriptions_, &actions_}) box->ShowWindow(SW_HIDE);
  listRect.top = actionsRect.top;
  list_.MoveWindow(&listRect);
  rowNames_.Copy(names);
  rowValues_.Copy(values);
  rowChecks_.RemoveAll();
  for (int i = 0; i < rowNames_.GetSize(); ++i) rowChecks_.Add(0);
  list_.reloadRows();
  CString title;
  title.LoadString(kAttributesTitle);
  SetWindowText(title.GetString());
  return TRUE;
}

void bubbleLoadDataDlg::onActionChanged() {
  CStringArray masks;
  store->libMasksGetMasks(masks, true, selected(actions_).GetString());
  fill(masks_, masks);
  onMaskChanged();
}

void bubbleLoadDataDlg::onMaskChanged() {
  CStringArray descriptions;
  store->libMasksGetDescs(selected(actions_).GetString(), selected(masks_).GetString(), descriptions, true, true);
  fill(descriptions_, descriptions);
  onDescriptionChanged();
}

void bubbleLoadDataDlg::onDescriptionChanged() {
  CString action = selected(actions_), mask = selected(masks_), description = selected(descriptions_);
  maskConvert(mask.GetString(), description, true);
  bubbleMaskData entry;
  store->libMasksGetData(action.GetString(), mask.GetString(), description.GetString(), entry);
  entry.padValues();
  rowNames_.Copy(entry.names);
  rowValues_.Copy(entry.values);
  rowChecks_.RemoveAll();
  for (const CString& name : rowNames_) {
    bool known = false;
    for (const CString& have : names) known = known || have == name;
    rowChecks_.Add(known ? 0 : 1);
  }
  list_.reloadRows();
}

void bubbleLoadDataDlg::OnOK() {
  names.RemoveAll();
  values.RemoveAll();
  for (int row = 0; row < rowNames_.GetSize(); ++row) {
    if (row >= rowChecks_.GetSize() || !rowChecks_[row]) continue;
    names.Add(rowNames_[row]);
    values.Add(row < rowValues_.GetSize() ? rowValues_[row] : CString());
  }
  EndDialog(IDOK);
}
