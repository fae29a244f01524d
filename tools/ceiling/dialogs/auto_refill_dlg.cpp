// The panel refill dialog.
#include "ceiling/dialogs/auto_refill_dlg.h"

BEGIN_MESSAGE_MAP(ceilingAutoRefillDlg, CDialog)
  ON_CBN_SELCHANGE(ceilingAutoRefillDlg::kGroupsId, &ceilingAutoRefillDlg::onGroupChange)
  ON_CBN_SELCHANGE(ceilingAutoRefillDlg::kPanelsId, &ceilingAutoRefillDlg::onPanelChange)
  ON_BN_CLICKED(ceilingAutoRefillDlg::kLibraryChoiceId, &ceilingAutoRefillDlg::onLibraryChoice)
  ON_BN_CLICKED(ceilingAutoRefillDlg::kNewChoiceId, &ceilingAutoRefillDlg::onNewChoice)
END_MESSAGE_MAP()

ceilingAutoRefillDlg::ceilingAutoRefillDlg(ceilingData& ceiling, double width, double length,
                                           double suggested, CWnd* parent)
    : CDialog(IDD, parent),
      data(ceiling),
      requiredWidth(width),
      requiredLength(length),
      suggestedThickness(suggested),
      thickness(suggested),
      thicknessBox(20),
      nameBox(20) {
  thicknessBox.setValueKind(comboEditBox::kindReal);
  thicknessBox.setDoubleRange(0.001, 100000);
  thicknessBox.setPrecision(3);
  nameBox.setValueKind(comboEditBox::kindText);
}

bool ceilingAutoRefillDlg::newPanel(std::string& outName, double& outThickness) const {
  if (choice != kChoiceNew)
    return false;
  outName = name;
  outThickness = thickness;
  return true;
}

void ceilingAutoRefillDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kThicknessId, thicknessBox);
  DDX_Control(dx, kNameId, nameBox);
  DDX_Control(dx, kGroupsId, groups);
  DDX_Control(dx, kPanelsId, panels);
}

bool ceilingAutoRefillDlg::fits(const panelsItem& panel) const {
  const double w = panel.width(), l = panel.length();
  return w > requiredWidth - 1 && w < requiredWidth + 1 && l > requiredLength - 1 &&
         l < requiredLength + data.panelLengthTolerance + 1;
}

int ceilingAutoRefillDlg::listPanels() {
  panels.ResetContent();
  const int selected = groups.GetCurSel();
  auto* group = selected >= 0 ? static_cast<dbItem*>(groups.GetItemDataPtr(selected)) : nullptr;
  int added = 0;
  if (group) {
    for (dbItem* child = group->firstChild(); child; child = child->next()) {
      auto* panel = dynamic_cast<panelsItem*>(child);
      if (!panel || !fits(*panel))
        continue;
      const int index = panels.AddString(panel->name().c_str());
      panels.SetItemDataPtr(index, panel);
      ++added;
    }
  }
  if (added > 0) {
    panels.SetCurSel(0);
    chosenPanel = static_cast<panelsItem*>(panels.GetItemDataPtr(0));
  }
  return added;
}

void ceilingAutoRefillDlg::onPanelChange() {
  const int selected = panels.GetCurSel();
  chosenPanel = selected >= 0 ? static_cast<panelsItem*>(panels.GetItemDataPtr(selected)) : nullptr;
}

BOOL ceilingAutoRefillDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconId));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  // Every group of the library in its order; one without a fitting panel
  // goes again.
  for (dbItem* group = data.panelsRoot.firstChild(); group; group = group->next()) {
    auto* library = dynamic_cast<ceilingLibItem*>(group);
    if (!library)
      continue;
    const int index = groups.AddString(library->name().c_str());
    groups.SetItemDataPtr(index, group);
    groups.SetCurSel(index);
    if (listPanels() == 0)
      groups.DeleteString(UINT(index));
  }
  chosenPanel = nullptr;
  if (groups.GetCount() > 0) {
    groups.SetCurSel(0);
    listPanels();
    activate(kChoiceLibrary);
  } else {
    panels.ResetContent();
    activate(kChoiceNew);
    if (CWnd* radio = GetDlgItem(kLibraryChoiceId))
      radio->EnableWindow(FALSE);
  }

  thicknessBox.setDouble(suggestedThickness);
  if (m_hWnd) {
    if (prf_store2* store = data.openSettingsStore(kSection)) {
      thicknessBox.loadState(*store, nullptr, true);
      nameBox.loadState(*store, nullptr, true);
    }
  }
  double stored = 0;
  if (thicknessBox.getDouble(stored))
    thickness = stored;
  return TRUE;
}

void ceilingAutoRefillDlg::activate(int which) {
  const bool library = which == kChoiceLibrary;
  for (int id : {int(kThicknessLabelId), int(kNameLabelId), int(kThicknessId), int(kNameId)})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(!library);
  for (int id : {int(kGroupLabelId), int(kPanelLabelId), int(kGroupsId), int(kPanelsId)})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(library);
  CheckDlgButton(kLibraryChoiceId, library ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kNewChoiceId, library ? BST_UNCHECKED : BST_CHECKED);
  choice = which;
}

void ceilingAutoRefillDlg::saveBoxes() {
  if (prf_store2* store = data.openSettingsStore(kSection)) {
    thicknessBox.saveState(*store, nullptr, true);
    nameBox.saveState(*store, nullptr, true);
  }
}

void ceilingAutoRefillDlg::OnOK() {
  saveBoxes();
  CString text;
  if (nameBox.getText(text))
    name = text.GetString();
  double value = 0;
  if (thicknessBox.getDouble(value))
    thickness = value;
  EndDialog(IDOK);
}

void ceilingAutoRefillDlg::OnCancel() {
  saveBoxes();
  choice = kChoiceNone;
  EndDialog(IDCANCEL);
}
