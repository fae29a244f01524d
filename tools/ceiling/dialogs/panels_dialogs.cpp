// The panel description settings and the new panel action dialogs.
#include "ceiling/dialogs/panels_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "ceiling/dialogs/ceiling_dlg.h"
#include "shared/controls/message_box_res.h"
#include "table/find_export2d.h"

namespace {

constexpr const char* kDescSection = "ceilingPanelsDesc";
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kPi = 3.141592653589793;
constexpr int kIconId = 103;
constexpr int kIconLowerLeft = 176;
constexpr int kIconOther = 175;

void setIcons(CWnd& dialog) {
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconId));
  dialog.SetIcon(icon, TRUE);
  dialog.SetIcon(icon, FALSE);
}

}  // namespace

bool panelMaskFromText(const char* text, std::string& mask) {
  std::string value = text ? text : "";
  const std::size_t bracket = value.find_first_of("([{");
  if (bracket != std::string::npos)
    value.erase(bracket);
  const std::size_t first = value.find_first_not_of(' ');
  if (first == std::string::npos)
    return false;
  value = value.substr(first, value.find_last_not_of(' ') - first + 1);
  if (value.empty() || value.size() > 3)
    return false;
  mask = value;
  return true;
}

// ---- ceilingPanelsDesc ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(ceilingPanelsDesc, CDialog)
  ON_BN_CLICKED(ceilingPanelsDesc::kCircleId, &ceilingPanelsDesc::onRadio)
  ON_BN_CLICKED(ceilingPanelsDesc::kPolygonId, &ceilingPanelsDesc::onRadio)
  ON_BN_CLICKED(ceilingPanelsDesc::kAlongId, &ceilingPanelsDesc::onRadio)
  ON_BN_CLICKED(ceilingPanelsDesc::kFixedAngleId, &ceilingPanelsDesc::onRadio)
  ON_BN_CLICKED(ceilingPanelsDesc::kLowerLeftId, &ceilingPanelsDesc::onRadio)
  ON_BN_CLICKED(ceilingPanelsDesc::kOtherDiagonalId, &ceilingPanelsDesc::onRadio)
  ON_BN_CLICKED(ceilingPanelsDesc::kAlignedId, &ceilingPanelsDesc::onRadio)
  ON_BN_CLICKED(ceilingPanelsDesc::kNotAlignedId, &ceilingPanelsDesc::onRadio)
  ON_CBN_KILLFOCUS(ceilingPanelsDesc::kMaskId, &ceilingPanelsDesc::onMaskKillFocus)
  ON_MESSAGE(ceilingDlg::kToolDialogMessage, &ceilingPanelsDesc::onToolDialog)
END_MESSAGE_MAP()

ceilingPanelsDesc::ceilingPanelsDesc(ceilingData& holder, CWnd* parent)
    : CDialog(IDD, parent), data(holder), working(holder.panelDesc) {
  maskBox.setValueKind(comboEditBox::kindText);
  maskBox.setLengthRange(1, 50);
  for (comboEditBox* box : {&heightBox, &factorBox}) {
    box->setValueKind(comboEditBox::kindReal);
    box->setDoubleRange(0.001, 1000);
    box->setPrecision(3);
  }
  for (comboEditBox* box : {&angleBox, &diameterBox}) {
    box->setValueKind(comboEditBox::kindReal);
    box->setDoubleRange(0, 360);
    box->setPrecision(3);
  }
  sidesBox.setValueKind(comboEditBox::kindInt);
  sidesBox.setIntRange(2, 20);
  for (comboEditBox* box : {&maskBox, &heightBox, &factorBox, &diameterBox, &sidesBox, &angleBox})
    box->setStoreKey(holder.iniPath.c_str(), kDescSection, true);
}

void ceilingPanelsDesc::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kMaskId, maskBox);
  DDX_Control(dx, kTextHeightId, heightBox);
  DDX_Control(dx, kWidthFactorId, factorBox);
  DDX_Control(dx, kAngleId, angleBox);
  DDX_Control(dx, kDiameterId, diameterBox);
  DDX_Control(dx, kSidesId, sidesBox);
  DDX_Control(dx, kColourId, colour);
  const int frameIds[] = {1532, 1538, 1541, 1540, 1542};
  for (int i = 0; i < 5; ++i)
    DDX_Control(dx, frameIds[i], frames[i]);
}

BOOL ceilingPanelsDesc::OnInitDialog() {
  CDialog::OnInitDialog();
  setIcons(*this);
  if (auto* digits = static_cast<CComboBox*>(GetDlgItem(kDigitsId))) {
    digits->ResetContent();
    for (int n = 1; n <= 4; ++n) {
      char text[16];
      std::snprintf(text, sizeof text, "%0*i", n, 1);
      digits->SetItemData(digits->AddString(text), DWORD_PTR(n));
    }
  }
  const std::pair<int, int> images[] = {{kOtherDiagonalId, kIconOther}, {kLowerLeftId, kIconLowerLeft}};
  for (auto [id, icon] : images)
    if (auto* button = static_cast<CButton*>(GetDlgItem(id)))
      button->SetIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon)));
  colour.showByLayer(true);
  colour.fill();
  toControls();
  return TRUE;
}

void ceilingPanelsDesc::toControls() {
  // 1. The mask: the first list entry that begins with it, else the text.
  int entry = -1;
  for (int i = 0; i < maskBox.GetCount() && entry < 0; ++i) {
    CString text;
    maskBox.GetLBText(i, text);
    if (std::string(text.GetString()).compare(0, working.maskText.size(), working.maskText) == 0)
      entry = i;
  }
  if (entry >= 0) {
    CString text;
    maskBox.GetLBText(entry, text);
    maskBox.setText(text.GetString());
  } else {
    maskBox.setText(working.maskText.c_str());
  }
  // 2. Colour and numbers.
  colour.setByLayerText(working.textLayer.c_str());
  colour.setColor(working.textColour);
  heightBox.setDouble(working.textHeight);
  factorBox.setDouble(working.widthFactor);
  diameterBox.setDouble(working.circleDiameter);
  angleBox.setDouble(working.rotAngle * 180 / kPi);
  sidesBox.setInt(std::abs(working.circleSides));
  // 3. The digits.
  if (auto* digits = static_cast<CComboBox*>(GetDlgItem(kDigitsId))) {
    digits->SetCurSel(0);
    for (int i = 0; i < digits->GetCount(); ++i)
      if (int(digits->GetItemData(i)) == working.maskDigits)
        digits->SetCurSel(i);
  }
  // 4. The radio pairs.
  const bool polygon = working.circleSides > 0;
  CheckDlgButton(kCircleId, polygon ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kPolygonId, polygon ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAlongId, working.rotMode ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kFixedAngleId, working.rotMode ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kLowerLeftId, working.llToUr ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kOtherDiagonalId, working.llToUr ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kAlignedId, working.txtAlign ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kNotAlignedId, working.txtAlign ? BST_UNCHECKED : BST_CHECKED);
  if (CWnd* sides = GetDlgItem(kSidesId))
    sides->EnableWindow(polygon);
  if (CWnd* angle = GetDlgItem(kAngleId))
    angle->EnableWindow(!working.rotMode);
}

void ceilingPanelsDesc::fromControls() {
  CString text = maskBox.shownText();
  panelMaskFromText(text.GetString(), working.maskText);
  working.textColour = colour.getColor();
  double value = 0;
  if (heightBox.getDouble(value))
    working.textHeight = value;
  if (factorBox.getDouble(value))
    working.widthFactor = value;
  if (diameterBox.getDouble(value))
    working.circleDiameter = value;
  if (angleBox.getDouble(value))
    working.rotAngle = value * kDegreesToRadians;
  int sides = 0;
  if (sidesBox.getInt(sides))
    working.circleSides = IsDlgButtonChecked(kCircleId) ? -sides : sides;
  else if (IsDlgButtonChecked(kCircleId) && working.circleSides > 0)
    working.circleSides = -working.circleSides;
  else if (IsDlgButtonChecked(kPolygonId) && working.circleSides < 0)
    working.circleSides = -working.circleSides;
  if (auto* digits = static_cast<CComboBox*>(GetDlgItem(kDigitsId))) {
    const int index = digits->GetCurSel();
    if (index >= 0)
      working.maskDigits = int(digits->GetItemData(index));
  }
  working.rotMode = IsDlgButtonChecked(kAlongId) != 0;
  working.llToUr = IsDlgButtonChecked(kLowerLeftId) != 0;
  working.txtAlign = IsDlgButtonChecked(kAlignedId) != 0;
}

void ceilingPanelsDesc::onRadio() {
  fromControls();
  toControls();
}

void ceilingPanelsDesc::onMaskKillFocus() {
  std::string mask;
  CString text = maskBox.shownText();
  if (!panelMaskFromText(text.GetString(), mask))
    maskBox.setText(working.maskText.c_str());
}

void ceilingPanelsDesc::OnOK() {
  fromControls();
  data.panelDesc = working;
  CDialog::OnOK();
}

// ---- ceilingPanelsNewActionDlg ------------------------------------------------------------

BEGIN_MESSAGE_MAP(ceilingPanelsNewActionDlg, CDialog)
  ON_MESSAGE(ceilingDlg::kToolDialogMessage, &ceilingPanelsNewActionDlg::onToolDialog)
END_MESSAGE_MAP()

ceilingPanelsNewActionDlg::ceilingPanelsNewActionDlg(ceilingData& holder, CWnd* parent)
    : CDialog(IDD, parent), data(holder) {
  const Export2D* table = findExport2D();
  const char* drawing = table && table->GetVarString ? table->GetVarString("DWGNAME") : nullptr;
  name = proposedName(drawing ? drawing : "");
}

std::string ceilingPanelsNewActionDlg::proposedName(const std::string& drawingName) {
  if (drawingName.size() > 4) {
    const char* tail = drawingName.c_str() + drawingName.size() - 4;
    if (strcasecmp(tail, ".DWG") == 0 || strcasecmp(tail, ".DXF") == 0)
      return drawingName.substr(0, drawingName.size() - 4);
  }
  return drawingName;
}

BOOL ceilingPanelsNewActionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setIcons(*this);
  SetDlgItemText(kNameId, name.c_str());
  return TRUE;
}

void ceilingPanelsNewActionDlg::OnOK() {
  CString text;
  GetDlgItemText(kNameId, text);
  name = text.GetString();
  if (!name.empty()) {
    auto* action = static_cast<panelsTypeItem*>(panelsTypeItem::create());
    dbValue value;
    value.setString(name.c_str());
    bool accepted = action && action->setProperty(1, value);
    for (dbItem* child = data.panelActionsRoot.firstChild(); accepted && child; child = child->next())
      accepted = child->acceptsSibling(action);
    if (accepted && data.panelActionsRoot.appendChildren(action)) {
      newAction = action;
      EndDialog(IDOK);
      return;
    }
    delete action;
  }
  CString caption;
  GetWindowText(caption);
  messageBoxRes(m_hWnd, MAKEINTRESOURCEA(kRefused), MB_OK | MB_ICONINFORMATION, caption.GetString());
}
